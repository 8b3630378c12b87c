#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/framework/ModuleComponent.h"
#include "shell/CheckVersionState.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace GameMain::Runtime {

// The start-up update screen: background with status text and version label, and one panel
// per situation. The procedures say which situation to show and feed it sizes and progress;
// the panels' buttons call the operations below through listeners set in the scene.
class CheckVersionComponent final : public fw::ModuleComponent {
public:
    static constexpr int64_t BytesPerMegabyte = 1024 * 1024;

    // Shows the panel of the state and hides the other six; START, UPDATE_VIDEO_START and
    // values outside the enumeration change nothing.
    void ChangeState(CheckVersionState state);
    void ShowBg(const std::string& text);
    void HideBg();
    void HideVersion();
    void SetVersion(const std::string& appVersion, int resVersion);
    // The resource-server panel with a network, the no-network panel without one.
    void RequestFailure();

    void UpdateResReady(int64_t packageLength);
    // Runs ResConfirm at most once per confirmation: it is taken before it runs.
    void UpdateResourcesConfirm();
    // `downloadedBytes` against the length given to UpdateResReady; the bar stays 0 while
    // that length is 0.
    void SetUpdateProcess(float downloadedBytes);

    void Quit();
    // Start-up failures have no other way back: the framework restarts from the boot scene.
    void Relogin();
    // Opens the store address of the version description when it is http or https, then quits.
    void GotoStoreUrl();

    void OnEnter() {}
    void OnLeave() {}
    void UpdateApkReady(int /*length*/) {}
    void UpdateApkConfirm() {}

    void SetVideoUpdateProcess(float percent);
    void SetVideoUpdateInfo(float length);
    void OnVideoUpdateSuccess();
    void OnVideoUpdateFailure();

    int64_t PackageTotalLength() const { return packageTotalLength; }
    const std::string& PackageTotalStr() const { return packageTotalStr; }

    std::function<void()> ResConfirm;

    // Scene references.
    eng::Ref<eng::GameObject> BgRoot;
    eng::Ref<eng::Text> loadingText;
    eng::Ref<eng::Text> verText;
    eng::Ref<eng::GameObject> getVersionDataObj;
    eng::Ref<eng::GameObject> updateResStartObj;
    eng::Ref<eng::GameObject> updateApkStartObj;
    eng::Ref<eng::GameObject> forceUpdateObj;
    eng::Ref<eng::GameObject> resServerErrorObj;
    eng::Ref<eng::GameObject> logicServerErrorObj;
    eng::Ref<eng::GameObject> localNetErrorObj;
    eng::Ref<eng::GameObject> confirmResObj;
    eng::Ref<eng::GameObject> processResObj;
    eng::Ref<eng::Slider> updateResSlider;
    eng::Ref<eng::Text> updateResInfo;
    eng::Ref<eng::Text> updateResSpeed;
    eng::Ref<eng::Slider> updateVideoSlider;
    eng::Ref<eng::Text> updateVideoProcess;
    eng::Ref<eng::Text> updateVideoInfo;
    eng::Ref<eng::Text> updateVideoSpeed;

private:
    // Asks for the version description again after a video update.
    void RequestVersionInfo();

    int64_t packageTotalLength = 0;
    std::string packageTotalStr;
};

}  // namespace GameMain::Runtime
