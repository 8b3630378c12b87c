/*
 * Draws one button per offered language. A press sets the language, saves it and raises a flag,
 * which the next OnUpdate turns into a framework restart. Keeping the restart out of OnDraw lets
 * the drawing pass finish its paired Begin and End calls.
 */
#include "shell/ChangeLanguageDebuggerWindow.h"

#include <string>

#include "platform/engine/ImmediateGui.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/SettingModule.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

void ChangeLanguageDebuggerWindow::OnUpdate(float, float) {
    if (!m_NeedRestart) return;
    // Cleared before the shutdown call, so one press asks for one restart.
    m_NeedRestart = false;
    fw::Modules::Shutdown(fw::ShutdownType::Restart);
}

void ChangeLanguageDebuggerWindow::OnDraw() {
    using eng::ImmediateGui;
    // The position returned by one pass is handed back in the next; without storing it the view
    // could not stay scrolled.
    m_ScrollPosition = ImmediateGui::BeginScrollView(m_ScrollPosition);
    ImmediateGui::Label("<b>Change Language</b>");
    ImmediateGui::BeginHorizontal("box");
    // Korean has no button, on purpose.
    struct Choice {
        const char* text;
        fw::Language language;
    };
    for (Choice c : {Choice{"Chinese Simplified", fw::Language::ChineseSimplified},
                     Choice{"Chinese Traditional", fw::Language::ChineseTraditional},
                     Choice{"English", fw::Language::English}}) {
        if (!ImmediateGui::Button(c.text, 30)) continue;
        fw::LocalizationModule* localization = GameEntry::Localization();
        fw::SettingModule* settings = GameEntry::Setting();
        // Both components are checked before either is used, so the language is not switched
        // without also being stored.
        if (!localization || !settings) {
            fw::Log::Error("Change Language: no localization or settings component.");
            // Goes on instead of returning, so the remaining buttons are drawn and the layout
            // groups below are closed.
            continue;
        }
        localization->SetLanguage(c.language);
        settings->SetString(Constant::Setting::Language, std::string(fw::LanguageName(c.language)));
        // Saved before the flag is raised, because the restart follows on the next update and the
        // new start depends on the stored value.
        settings->Save();
        m_NeedRestart = true;
    }
    ImmediateGui::EndHorizontal();
    ImmediateGui::EndScrollView();
}

}  // namespace GameMain::Runtime
