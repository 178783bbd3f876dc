/*
 * Handles the two language menu items with one handler. The constructor ticks the item for the
 * language in use; a choice is stored at once, and a notice follows only if it differs from that
 * language.
 */
#include "LanguageControl.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "LanguageChoice.h"
#include "MainIds.h"
#include "core/text/Translation.h"

LanguageControl::LanguageControl(wxFrame& frame) : frame(frame)
{
    notice = [this](const wxString& text, const wxString& title) {
        // The constructor's parameter hides the member and is not captured, hence this->frame.
        wxMessageBox(text, title, wxOK | wxICON_INFORMATION, &this->frame);
    };
    // The language the window was made in is ticked.
    if (wxMenuBar* bar = frame.GetMenuBar())
        bar->Check(LanguageInUse() == Language::English ? MainId::LanguageEnglish : MainId::LanguagePolish, true);
    // Binds a range of ids, so LanguagePolish must not be above LanguageEnglish.
    frame.Bind(wxEVT_MENU, &LanguageControl::OnChoose, this, MainId::LanguagePolish, MainId::LanguageEnglish);
}

LanguageControl::~LanguageControl()
{
    frame.Unbind(wxEVT_MENU, &LanguageControl::OnChoose, this, MainId::LanguagePolish, MainId::LanguageEnglish);
}

void LanguageControl::SetNotice(Notice newNotice)
{
    notice = std::move(newNotice);
}

void LanguageControl::OnChoose(wxCommandEvent& event)
{
    event.Skip(false);
    const Language chosen = event.GetId() == MainId::LanguageEnglish ? Language::English : Language::Polish;
    RememberLanguage(chosen);
    // Going back to the language in use is stored too, but needs no restart.
    if (chosen != LanguageInUse())
        notice(TranslatedIn(chosen, TrMark("Język zostanie zmieniony po ponownym uruchomieniu programu.")),
               TranslatedIn(chosen, TrMark("Język")));
}
