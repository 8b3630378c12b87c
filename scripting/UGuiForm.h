#pragma once
#include <any>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/framework/UIFormLogic.h"

namespace eng {
class Canvas;
class CanvasGroup;
class Font;
}  // namespace eng

namespace GameMain::Runtime {

class AdaptRecover;
class TweenProxy;

// Base of every form's logic: the form's canvas sorting, its canvas group (the show flag
// decides whether its controls take input), its small tweens and notch adaptation, and the
// fading close. A form at depth d of a group of depth g sorts at 100·g + 20·d plus its
// template canvas's order; its nested canvases keep their offsets from it.
//
// The fading close (Close(userData, false)) fades the canvas group to 0 over FadeTime of
// game time and closes the form; once it is closed (this way or by another close meanwhile)
// the alpha is 1 again, so that the pooled form opens visible. The show flag stays set during the fade, and under a time scale of 0 the
// fade (and so the close) waits.
class UGuiForm : public fw::UIFormLogic {
public:
    static constexpr int DepthFactor = 20;
    static constexpr double FadeTime = 0.3;

    eng::CanvasGroup* CanvasGroup() const { return m_CanvasGroup.Get(); }
    int OriginalDepth() const { return m_OriginalDepth; }
    void SetOriginalDepth(int depth) { m_OriginalDepth = depth; }
    // The sorting order of the form's canvas now.
    int Depth() const;
    TweenProxy* Tween() const { return m_TweenProxy.Get(); }
    bool IsShow() const { return isShow; }
    // Also makes the form's controls interactable, or not.
    void SetIsShow(bool show);

    // Closes at once.
    virtual void Close(const std::any& userData);
    // Stops the form's tasks, then closes at once, or with ignoreFade false fades out first.
    virtual void Close(const std::any& userData, bool ignoreFade);
    void PlayUISound(int /*uiSoundId*/) {}

    // A null font is refused ("Main font is invalid.") and the one before stays.
    static void SetMainFont(std::shared_ptr<eng::Font> mainFont);
    static const std::shared_ptr<eng::Font>& MainFont();

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

private:
    eng::Task FadeOutClose();

    eng::Ref<eng::Canvas> m_CachedCanvas;
    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
    eng::Ref<TweenProxy> m_TweenProxy;
    eng::Ref<AdaptRecover> m_AdaptRecover;
    int m_OriginalDepth = 0;
    bool isShow = false;
    bool m_FadingOut = false;
};

}  // namespace GameMain::Runtime
