/*
 * Holds the Polish help texts for the controls of the two settings pages and finds the one that
 * belongs to a control id. Each page has its own table, searched from the top by a shared helper,
 * and a lookup yields a pointer into that table, or null when the id has no entry. The texts are
 * handed out as they stand in the tables, so translating them is left to the caller. The titles
 * serve a second purpose: SettingLabels.cpp uses them as names of block fields, so rewording one
 * can also change what SettingLabelText returns.
 */
#include "SettingDescriptions.h"

#include <algorithm>
#include <iterator>

#include "SettingsIds.h"
#include "core/text/Translation.h"

// Stands outside both tables, so neither lookup returns it and a caller has to name it directly.
// In C++ a const object at namespace level is private to its file by default; the extern
// declarations in the header, seen first, are what let other files link to the ones defined here,
// so that include must stay. Neighbouring string literals are joined with nothing between them,
// which is why each piece that continues ends with its own space.
const SettingDescription DescriptionHint = {
    0, TrMark("Opis ustawień"),
    TrMark("Wskaż ustawienie myszą lub przejdź do niego klawiszem Tab, a pojawi się tu jego opis: do czego służy, "
    "w jakich jednostkach i zakresie się je ustawia i kiedy warto je zmienić.")};

// The ranges and factory values quoted in these texts are plain words, not computed, so a change
// in Encodings.h or FactorySets.cpp has to be repeated here. The warm-up limit of 30:00 min is the
// control value 180 times 10 s, or 1800 s. The factory 0.25 sek of the high state is the stored
// 150: 150 · 0.1664 = 24.96, which rounds to 25 hundredths. The order of the rows has no effect on
// a lookup as long as no id appears twice.
const SettingDescription BasicDescriptions[] = {
    {BasicId::FromSwitches, TrMark("Ustawienia z mikroprzełączników"),
     TrMark("Sterownik pracuje według nastaw wybranych mikroprzełącznikami na swojej płytce. Typ TPS, bezwładność TPS, "
     "punkt neutralny sondy oraz zakresy i prędkości aktuatora na stronie zaawansowanej są wtedy nieaktywne. "
     "Program odczytuje ustawienia ponownie po każdym przejściu sterownika na gaz.")},
    {BasicId::FromComputer, TrMark("Ustawienia z komputera"),
     TrMark("Sterownik pracuje według nastaw ustawionych w tym programie; dostępne są wszystkie pola obu stron. "
     "Każda zmiana trafia do sterownika od razu, ale po odłączeniu zasilania przepada, jeśli nie zostanie "
     "zapisana przyciskiem „Zapamiętanie ustawień w sterowniku”.")},
    {BasicId::Save, TrMark("Zapamiętanie ustawień w sterowniku"),
     TrMark("Zapisuje bieżące nastawy w pamięci nieulotnej sterownika, tak aby przetrwały wyłączenie zapłonu "
     "i odłączenie akumulatora. Użyj po zakończeniu regulacji; bez zapisu sterownik po ponownym "
     "uruchomieniu wraca do poprzednio zapamiętanych ustawień.")},
    {BasicId::RestoreStandard, TrMark("Ustawienia fabryczne standardowe"),
     TrMark("Zastępuje bieżącą konfigurację zestawem standardowym: próg sondy 0.45 V we wszystkich zakresach, "
     "pozycja wyjściowa aktuatora 80 kr, przy obciążeniu prędkości 5 kr/s, zakres pełnego obciążenia wyłączony. "
     "Typ TPS pozostaje bez zmian. Dobry punkt wyjścia dla nowej instalacji.")},
    {BasicId::RestoreEconomy, TrMark("Ustawienia fabryczne ekonomiczne"),
     TrMark("Zastępuje bieżącą konfigurację zestawem ekonomicznym: przy obciążeniu próg sondy 0.30 V, aktuator "
     "otwiera wolniej (3 kr/s) i zamyka szybciej (8 kr/s), więc mieszanka jest utrzymywana uboższa. "
     "Zakres pełnego obciążenia wyłączony, typ TPS bez zmian.")},
    {BasicId::EmulationType, TrMark("Typ emulacji"),
     TrMark("Sygnał sondy lambda podawany komputerowi benzynowemu podczas jazdy na gazie, by nie zgłaszał błędu "
     "sondy ani nie korygował dawek. „Przebieg prostokątny” udaje pracującą sondę (czasy ustawia się niżej), "
     "„Obwód otwarty” odłącza sygnał, „Masa” zwiera go do masy. Wybierz to, na co dany komputer reaguje bez błędu.")},
    {BasicId::EmulationHigh, TrMark("Czas trwania stanu wysokiego"),
     TrMark("Jak długo emulowany sygnał pozostaje w stanie wysokim (mieszanka „bogata”) w jednym okresie przebiegu "
     "prostokątnego. Zakres 0.00–5.00 sek, fabrycznie 0.25 sek. Zmieniaj, gdy komputer benzynowy mimo "
     "emulacji zgłasza błąd sondy lub przestawia korekty.")},
    {BasicId::EmulationLow, TrMark("Czas trwania stanu niskiego"),
     TrMark("Jak długo emulowany sygnał pozostaje w stanie niskim (mieszanka „uboga”) w jednym okresie przebiegu "
     "prostokątnego. Zakres 0.00–5.00 sek, fabrycznie 0.35 sek. Dobierany razem z czasem stanu wysokiego.")},
    {BasicId::NeutralPoint, TrMark("Punkt neutralny sondy"),
     TrMark("Napięcie sondy lambda, które sterownik uznaje za granicę między mieszanką bogatą i ubogą. Zakres "
     "0.00–1.00 V, fabrycznie 0.45 V. Niższa wartość zubaża mieszankę, wyższa ją wzbogaca. To ta sama nastawa "
     "co próg sondy dla obciążenia standardowego na stronie zaawansowanej.")},
    {BasicId::WarmUpTime, TrMark("Czas nagrzewania sondy"),
     TrMark("Przez ten czas po przejściu na gaz sterownik nie reguluje mieszanki, czekając, aż sonda lambda się "
     "nagrzeje i zacznie dawać wiarygodny sygnał. Zakres 00:00–30:00 min, co 10 s. Wydłuż przy sondzie "
     "nieogrzewanej lub daleko od silnika.")},
    {BasicId::TpsType, TrMark("Typ TPS"),
     TrMark("Rodzaj czujnika położenia przepustnicy, po którym sterownik rozpoznaje bieg jałowy i pełne obciążenie. "
     "Liniowe dają napięcie 0–5 V (lub 5–0 V), skokowe tylko dwa stany 0/12 V i przy nich zakres pełnego "
     "obciążenia jest niedostępny. Wybór „Bosch mono” ustawia bezwładność 0.80 V.")},
    {BasicId::TpsInertia, TrMark("Bezwładność TPS dla biegu jałowego"),
     TrMark("Margines napięcia TPS na biegu jałowym: wahania czujnika mniejsze niż ta wartość nie są brane za "
     "otwarcie przepustnicy. Zakres 0.00–5.00 V, zwykle 0.20 V, dla Bosch mono 0.80 V. Zwiększ, gdy sterownik "
     "wychodzi z biegu jałowego przy nieruszanym pedale.")},
    {BasicId::BasePosition, TrMark("Pozycja wyjściowa aktuatora (PWA)"),
     TrMark("Położenie silnika krokowego, od którego sterownik zaczyna regulację na biegu jałowym i przy obciążeniu "
     "standardowym. Zakres 0–255 kr, fabrycznie 80 kr. Ustaw tak, by silnik pracował równo zaraz po przejściu "
     "na gaz; od tej pozycji liczone są zakresy pracy aktuatora.")},
    {BasicId::EnrichOn, TrMark("Funkcja wzbogacania"),
     TrMark("Po wyjściu z biegu jałowego sterownik na chwilę otwiera aktuator ponad pozycję wyjściową, aby silnik "
     "nie dławił się przy gwałtownym dodaniu gazu. Włącz, gdy samochód szarpie lub gaśnie przy ruszaniu.")},
    {BasicId::EnrichSteps, TrMark("Wzbogacanie: ilość kroków od PWA"),
     TrMark("O ile kroków ponad pozycję wyjściową aktuator otwiera się podczas wzbogacania. Zakres 0–255 kr, "
     "fabrycznie 4 kr. Zwiększaj po kilka kroków, aż zniknie zapad przy ruszaniu.")},
    {BasicId::EnrichTime, TrMark("Wzbogacanie: czas trwania"),
     TrMark("Jak długo aktuator pozostaje otwarty ponad pozycję wyjściową po wyjściu z biegu jałowego. Zakres "
     "0.00–60.00 sek. Zbyt długie wzbogacanie podnosi zużycie gazu i może dławić silnik.")},
    {BasicId::CutoffOn, TrMark("Funkcja odcięcia"),
     TrMark("Podczas hamowania silnikiem, gdy komputer benzynowy odcina paliwo, sterownik przymyka aktuator poniżej "
     "pozycji wyjściowej. Ogranicza to zużycie gazu i zbyt bogatą mieszankę przy zamkniętej przepustnicy.")},
    {BasicId::CutoffSteps, TrMark("Odcięcie: ilość kroków od PWA"),
     TrMark("O ile kroków poniżej pozycji wyjściowej aktuator zamyka się podczas odcięcia. Zakres 0–255 kr, "
     "fabrycznie 12 kr. Za duża wartość może dać szarpnięcie lub zgaśnięcie przy ponownym dodaniu gazu.")},
    {BasicId::CutoffDelay, TrMark("Odcięcie: czas do zadziałania"),
     TrMark("Jak długo po zamknięciu przepustnicy sterownik czeka, zanim zacznie odcięcie. Zakres 0.00–60.00 sek, "
     "fabrycznie 1.00 sek. Wydłuż, gdy odcięcie włącza się już przy zwykłej zmianie biegów.")},
    {BasicId::CutoffTime, TrMark("Odcięcie: czas trwania"),
     TrMark("Jak długo aktuator pozostaje przymknięty podczas odcięcia. Zakres 0.00–60.00 sek, fabrycznie 1.00 sek.")},
};
// std::size needs the full array type. The header declares the table without a bound, so a file
// that sees only the header cannot work out the length and must read this count. It follows the
// table by itself when a row is added or removed.
const size_t BasicDescriptionCount = std::size(BasicDescriptions);

// The normal-load threshold is described here and again as the neutral point in the basic table,
// because both pages edit the one setting; the two texts have to agree. The quoted speeds are
// rounded from stored periods: 325 gives 1 / (325 · 0.001024) = 3.005, shown as 3 kr/s, while 195
// gives 5 and 122 gives 8. The entry position needs no such conversion: 96 kr, or 80 kr in the
// economy set, is the stored number itself.
const SettingDescription AdvancedDescriptions[] = {
    {AdvancedId::IdleLambda, TrMark("Bieg jałowy: próg sondy LAMBDA"),
     TrMark("Napięcie sondy lambda, powyżej którego sterownik uznaje mieszankę na biegu jałowym za bogatą i przymyka "
     "aktuator. Zakres 0.00–1.00 V, fabrycznie 0.45 V. Obniż, by zubożyć mieszankę na wolnych obrotach; "
     "podwyższ, gdy silnik pracuje nierówno z powodu zbyt ubogiej mieszanki.")},
    {AdvancedId::IdleTps, TrMark("Bieg jałowy: próg TPS"),
     TrMark("Napięcie TPS wyznaczające granicę biegu jałowego. Zakres 0.00–5.00 V. Ustaw nieco ponad napięcie "
     "odczytane przy puszczonym pedale, tak by sterownik pewnie rozpoznawał jałowy, ale nie brał za niego "
     "lekkiego dodania gazu. Ten próg działa także przy ustawieniach z mikroprzełączników.")},
    {AdvancedId::IdleOpen, TrMark("Bieg jałowy: zakres otwarcia"),
     TrMark("O ile kroków ponad pozycję wyjściową aktuator może się otworzyć na biegu jałowym. Zakres 0–255 kr, "
     "fabrycznie +20 kr. Ogranicza wzbogacanie, np. przy uszkodzonej lub zimnej sondzie.")},
    {AdvancedId::IdleClose, TrMark("Bieg jałowy: zakres zamknięcia"),
     TrMark("O ile kroków poniżej pozycji wyjściowej aktuator może się zamknąć na biegu jałowym. Zakres 0–255 kr, "
     "fabrycznie -20 kr. Za duży zakres grozi zgaśnięciem silnika przy zbyt ubogiej mieszance.")},
    {AdvancedId::IdleOpenSpeed, TrMark("Bieg jałowy: prędkość otwierania"),
     TrMark("Z jaką prędkością aktuator otwiera się na biegu jałowym, w krokach na sekundę. Zakres 0–20 kr/s, "
     "fabrycznie 3 kr/s. Za szybki powoduje falowanie obrotów, za wolny długie dochodzenie do właściwej mieszanki.")},
    {AdvancedId::IdleCloseSpeed, TrMark("Bieg jałowy: prędkość zamykania"),
     TrMark("Z jaką prędkością aktuator zamyka się na biegu jałowym, w krokach na sekundę. Zakres 0–20 kr/s, "
     "fabrycznie 3 kr/s. Dobierana razem z prędkością otwierania, aby obroty nie falowały.")},
    {AdvancedId::NormalLambda, TrMark("Obciążenie standardowe: próg sondy LAMBDA"),
     TrMark("Próg sondy lambda podczas zwykłej jazdy; ta sama nastawa co punkt neutralny sondy na stronie "
     "podstawowej. Zakres 0.00–1.00 V, fabrycznie 0.45 V (ekonomicznie 0.30 V). Niższy próg daje uboższą "
     "mieszankę i mniejsze zużycie gazu.")},
    {AdvancedId::NormalOpen, TrMark("Obciążenie standardowe: zakres otwarcia"),
     TrMark("O ile kroków ponad pozycję wyjściową aktuator może się otworzyć podczas jazdy. Zakres 0–255 kr, "
     "fabrycznie +40 kr. Poza strojeniem ta sama wartość trafia też do zakresu pełnego obciążenia.")},
    {AdvancedId::NormalClose, TrMark("Obciążenie standardowe: zakres zamknięcia"),
     TrMark("O ile kroków poniżej pozycji wyjściowej aktuator może się zamknąć podczas jazdy. Zakres 0–255 kr, "
     "fabrycznie -40 kr. Poza strojeniem ta sama wartość trafia też do zakresu pełnego obciążenia.")},
    {AdvancedId::NormalOpenSpeed, TrMark("Obciążenie standardowe: prędkość otwierania"),
     TrMark("Prędkość otwierania aktuatora podczas jazdy, w krokach na sekundę. Zakres 0–20 kr/s, fabrycznie "
     "5 kr/s (ekonomicznie 3 kr/s). Szybsze otwieranie lepiej zapobiega zubożeniu przy przyspieszaniu. Poza "
     "strojeniem zmiana obejmuje też pełne obciążenie.")},
    {AdvancedId::NormalCloseSpeed, TrMark("Obciążenie standardowe: prędkość zamykania"),
     TrMark("Prędkość zamykania aktuatora podczas jazdy, w krokach na sekundę. Zakres 0–20 kr/s, fabrycznie "
     "5 kr/s (ekonomicznie 8 kr/s). Szybsze zamykanie szybciej usuwa nadmiar gazu. Poza strojeniem zmiana "
     "obejmuje też pełne obciążenie.")},
    {AdvancedId::FullLoadOn, TrMark("Obciążenie maksymalne: załączone"),
     TrMark("Włącza osobny zakres pełnego obciążenia z własnym progiem sondy i pozycją wejścia aktuatora. Włączenie "
     "ustawia próg TPS na 4.00 V, jeśli był 0 V; wyłączenie zeruje próg. Niedostępne przy TPS skokowym "
     "i przy ustawieniach z mikroprzełączników.")},
    {AdvancedId::FullLambda, TrMark("Obciążenie maksymalne: próg sondy LAMBDA"),
     TrMark("Próg sondy lambda przy mocno wciśniętym pedale. Zakres 0.00–1.00 V, fabrycznie 0.45 V (ekonomicznie "
     "0.30 V). Wyższy próg daje bogatszą mieszankę przy pełnej mocy, co chroni zawory i katalizator przed "
     "przegrzaniem.")},
    {AdvancedId::FullTps, TrMark("Obciążenie maksymalne: próg TPS"),
     TrMark("Napięcie TPS, od którego zaczyna się zakres pełnego obciążenia; 0 V wyłącza ten zakres. Zakres "
     "0.00–5.00 V. Ustaw nieco poniżej napięcia przy pedale wciśniętym do oporu, np. 4.00 V.")},
    {AdvancedId::FullPosition, TrMark("Obciążenie maksymalne: pozycja wejścia"),
     TrMark("Pozycja, na którą sterownik ustawia aktuator po wejściu w zakres pełnego obciążenia. Zakres 0–255 kr, "
     "fabrycznie 96 kr (ekonomicznie 80 kr). Większa wartość to więcej gazu od pierwszej chwili pełnego obciążenia.")},
};
// Must stay below the table, because the array's length is known only once its initializer has
// been read. The value is a compile-time constant, so it is already set when the start-up code of
// other files runs.
const size_t AdvancedDescriptionCount = std::size(AdvancedDescriptions);

namespace {

// Walks the rows in order and returns the first one with a matching id, so a duplicate further
// down would never be seen. The count must be the table's true length, since a larger one would
// run past the end; a count of zero gives null without reading a row. The result points at a row
// of a static table: it stays valid for the whole run and is not the caller's to free.
const SettingDescription* Find(const SettingDescription* first, size_t count, int id)
{
    // One past the final row, as the standard algorithms expect; it may be compared with but not
    // dereferenced.
    const SettingDescription* last = first + count;
    const SettingDescription* found =
        std::find_if(first, last, [id](const SettingDescription& d) { return d.id == id; });
    // find_if reports a miss by returning the end position, which points at no row. It is turned
    // into null so that callers have one plain test, as SettingLabelText makes before it reads the
    // title.
    return found == last ? nullptr : found;
}

} // namespace

// An id means something only together with its page. Pass one from BasicId: a number from the
// other page would find nothing or, if the two sets share numbers, another control's text.
const SettingDescription* BasicDescription(int id)
{
    return Find(BasicDescriptions, BasicDescriptionCount, id);
}

// SettingLabelText comes here for a field without a label of its own whose page is not Basic. For
// tpsFullThreshold, the id FullTps leads to the title "Obciążenie maksymalne: próg TPS".
const SettingDescription* AdvancedDescription(int id)
{
    return Find(AdvancedDescriptions, AdvancedDescriptionCount, id);
}
