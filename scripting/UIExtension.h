#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace eng {
class Camera;
class CanvasGroup;
class Slider;
}  // namespace eng

namespace fw {
class UIForm;
class UIModule;
}  // namespace fw

namespace GameMain::Runtime {

class UGuiForm;

// Interface operations for scripts and the form classes, on the registry's UI component
// (GameEntry.UI) unless one is passed. A form counts as open while its logic is a UGuiForm
// with the show flag set. The closing walks close only forms that are still open when their
// turn comes (an earlier close may have closed them); forms opened by scripts go through the
// UI component itself.
class UIExtension {
public:
    // Closes the form whose logic is uiForm; a missing component or form is logged.
    static void CloseUIForm(fw::UIModule* uiComponent, UGuiForm* uiForm);
    static void CloseUIForm(int serialId);
    static void CloseUIForm(UGuiForm* uiForm);
    static void RefocusUIForm(UGuiForm* uiForm);

    // Every form in the groups, open or not; empty without a UI component.
    static std::vector<fw::UIForm*> GetAllLoadedUIForms();
    // Those that count as open, in the same order.
    static std::vector<fw::UIForm*> GetAllOpenUIForms();
    static void CloseAllOpenUIForm();
    // Closes each open form whose logic's name differs from uiForm's; a null uiForm is logged
    // and closes nothing.
    static void CloseAllOpenUIFormExcept(UGuiForm* uiForm);
    // Nullopt for an unknown group.
    static std::optional<std::vector<fw::UIForm*>> GetGroupAllOpenUIForms(std::string_view groupName);
    static void CloseGroupAllOpenUIForm(std::string_view groupName);
    // Whether the group has a form on top; false for an unknown group.
    static bool IsGroupHaveOpenUIForm(std::string_view groupName);
    static eng::Camera* GetUICamera();

    // Tasks resumed at the end of each frame: the value goes linearly from where it stands to
    // the target over `duration` seconds of game time, then lands exactly on it (at once for a
    // duration of 0 or less). A target destroyed meanwhile ends the task; stopping the task
    // leaves the value where it stood.
    static eng::Task FadeToAlpha(eng::Ref<eng::CanvasGroup> canvasGroup, float alpha, double duration);
    static eng::Task SmoothValue(eng::Ref<eng::Slider> slider, float value, double duration);

    // The operations by form id: kept for scripts, they find and open nothing.
    static bool HasUIForm(int) { return false; }
    static fw::UIForm* GetUIForm(int) { return nullptr; }
    static UGuiForm* GetLuaFormLogic(int) { return nullptr; }
    static int OpenUIForm(int) { return 0; }

    // Whether the form's logic is a UGuiForm with its show flag set.
    static bool IsShown(const fw::UIForm* form);
};

}  // namespace GameMain::Runtime
