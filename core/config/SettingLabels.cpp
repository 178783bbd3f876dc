/*
 * Ties the named fields of the configuration block to the page and control that load them, and
 * works out the name shown for each. FindSettingLabel searches the table by field name;
 * SettingLabelText takes the row's own label if there is one and otherwise asks
 * SettingDescriptions for the control's title. The table is constant and the lookups change no
 * state, so calls may come in any order. ParseSettingValue also relies on the page and control id
 * to choose how a value is read.
 */
#include "SettingLabels.h"

#include <iterator>

#include "SettingDescriptions.h"
#include "SettingsIds.h"
#include "core/text/Translation.h"

namespace {

constexpr SettingsPage None = SettingsPage::None;
constexpr SettingsPage Basic = SettingsPage::Basic;
constexpr SettingsPage Advanced = SettingsPage::Advanced;

} // namespace

// A row has either a page with a control and no label, or None with control 0 and a label.
// SettingLabelText depends on this: a None row without a label would be looked up among the
// advanced controls with id 0. Names are matched character for character, index included, so they
// must agree with those of DescribeConfig.
const SettingLabel SettingLabels[] = {
    // The other bits of the options byte mean nothing to the tool; the three
    // it knows are check boxes of their own.
    {"options", None, 0, TrMark("Pozostałe bity opcji")},
    {"fromSwitches", Basic, BasicId::FromSwitches, nullptr},
    {"enrichOn", Basic, BasicId::EnrichOn, nullptr},
    {"cutoffOn", Basic, BasicId::CutoffOn, nullptr},
    {"emulationType", Basic, BasicId::EmulationType, nullptr},
    {"emulationHigh", Basic, BasicId::EmulationHigh, nullptr},
    {"emulationLow", Basic, BasicId::EmulationLow, nullptr},
    {"warmUpTime", Basic, BasicId::WarmUpTime, nullptr},
    {"cutoffSteps", Basic, BasicId::CutoffSteps, nullptr},
    {"cutoffDelay", Basic, BasicId::CutoffDelay, nullptr},
    {"cutoffTime", Basic, BasicId::CutoffTime, nullptr},
    {"enrichSteps", Basic, BasicId::EnrichSteps, nullptr},
    {"enrichTime", Basic, BasicId::EnrichTime, nullptr},
    {"tpsType", Basic, BasicId::TpsType, nullptr},
    {"tpsIdleInertia", Basic, BasicId::TpsInertia, nullptr},
    {"tpsIdleThreshold", Advanced, AdvancedId::IdleTps, nullptr},
    {"tpsFullThreshold", Advanced, AdvancedId::FullTps, nullptr},
    // A threshold is stored as a pair bracketing it; the pages load the high
    // byte and store both.
    {"lambdaLow[0]", None, 0, TrMark("Bieg jałowy: próg sondy LAMBDA, dolna granica")},
    {"lambdaHigh[0]", Advanced, AdvancedId::IdleLambda, nullptr},
    {"lambdaLow[1]", None, 0, TrMark("Punkt neutralny sondy, dolna granica")},
    {"lambdaHigh[1]", Basic, BasicId::NeutralPoint, nullptr},
    {"lambdaLow[2]", None, 0, TrMark("Obciążenie maksymalne: próg sondy LAMBDA, dolna granica")},
    {"lambdaHigh[2]", Advanced, AdvancedId::FullLambda, nullptr},
    // The base position control stores both idle and normal load and loads
    // the normal-load one.
    {"actuator[0].position", None, 0, TrMark("Bieg jałowy: pozycja wyjściowa aktuatora (PWA)")},
    {"actuator[0].openSteps", Advanced, AdvancedId::IdleOpen, nullptr},
    {"actuator[0].closeSteps", Advanced, AdvancedId::IdleClose, nullptr},
    {"actuator[0].openPeriod", Advanced, AdvancedId::IdleOpenSpeed, nullptr},
    {"actuator[0].closePeriod", Advanced, AdvancedId::IdleCloseSpeed, nullptr},
    {"actuator[1].position", Basic, BasicId::BasePosition, nullptr},
    {"actuator[1].openSteps", Advanced, AdvancedId::NormalOpen, nullptr},
    {"actuator[1].closeSteps", Advanced, AdvancedId::NormalClose, nullptr},
    {"actuator[1].openPeriod", Advanced, AdvancedId::NormalOpenSpeed, nullptr},
    {"actuator[1].closePeriod", Advanced, AdvancedId::NormalCloseSpeed, nullptr},
    {"actuator[2].position", Advanced, AdvancedId::FullPosition, nullptr},
    // Written only as copies of the normal-load values.
    {"actuator[2].openSteps", None, 0, TrMark("Obciążenie maksymalne: zakres otwarcia")},
    {"actuator[2].closeSteps", None, 0, TrMark("Obciążenie maksymalne: zakres zamknięcia")},
    {"actuator[2].openPeriod", None, 0, TrMark("Obciążenie maksymalne: prędkość otwierania")},
    {"actuator[2].closePeriod", None, 0, TrMark("Obciążenie maksymalne: prędkość zamykania")},
};
const size_t SettingLabelCount = std::size(SettingLabels);

const SettingLabel* FindSettingLabel(const std::string& field)
{
    for (const SettingLabel& entry : SettingLabels)
        if (field == entry.field)
            return &entry;
    return nullptr;
}

std::string SettingLabelText(const std::string& field)
{
    const SettingLabel* entry = FindSettingLabel(field);
    // An unknown name is shown as it came, so the caller still has something to print.
    if (!entry)
        return field;
    if (entry->label)
        return entry->label;
    // Rows with page None have returned by now. lambdaHigh[1] goes to the basic page and is called
    // "Punkt neutralny sondy", not by the title that the advanced page gives the same threshold.
    const SettingDescription* description = entry->page == SettingsPage::Basic ? BasicDescription(entry->control)
                                                                               : AdvancedDescription(entry->control);
    // The two branches differ in type, so the title is converted to a std::string; a control
    // without a description falls back to the field's name.
    return description ? description->title : field;
}
