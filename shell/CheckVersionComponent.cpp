/*
 * Runs the start-up update screen. ChangeState picks one of seven panels, and other methods fill
 * in its texts and sliders; scene references that are not set are skipped. UpdateResReady must
 * come before SetUpdateProcess, because it stores the total that progress is measured against. The
 * buttons lead to the stored confirm callback, a restart, the store page or quitting. When a video
 * update ends, the version description is requested again.
 */
#include "shell/CheckVersionComponent.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/base/FormatFixed.h"
#include "platform/engine/App.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/WebRequestModule.h"
#include "platform/net/Url.h"
#include "shell/BaseUtility.h"
#include "shell/GameEntry.h"
#include "shell/WebComponent.h"

namespace GameMain::Runtime {

namespace {

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* go = object.Get()) go->SetActive(active);
}

// Headless, the log is the screen: every new text a label shows is written there too.
void SetText(const eng::Ref<eng::Text>& label, std::string text) {
    eng::Text* t = label.Get();
    // Comparing first keeps repeated progress calls with an unchanged text from filling the log.
    // An empty text clears the label without a log entry.
    if (!t || t->GetText() == text) return;
    if (!text.empty()) fw::Log::Info("Update screen: {0}", text);
    t->SetText(std::move(text));
}

void SetValue(const eng::Ref<eng::Slider>& slider, float value) {
    if (eng::Slider* s = slider.Get()) s->SetValue(value);
}

std::string Localized(const char* key) {
    fw::LocalizationModule* localization = GameEntry::Localization();
    // Without a localization component the key itself is shown, so the label still says something.
    return localization ? localization->GetString(key) : std::string(key);
}

std::string Megabytes(double megabytes) { return base::FormatFixed(megabytes, 2); }

}  // namespace

// Works in two steps: the switch only notes which panel belongs to the state, then the loop sets
// all seven, so no panel of an earlier state stays visible.
void CheckVersionComponent::ChangeState(CheckVersionState state) {
    const eng::Ref<eng::GameObject>* shown = nullptr;
    switch (state) {
        case CheckVersionState::GET_VERSION_DATA:
            ShowBg(Localized("CheckVersion.GET_VERSION_DATA"));
            shown = &getVersionDataObj;
            break;
        case CheckVersionState::UPDATE_RES_START: shown = &updateResStartObj; break;
        case CheckVersionState::UPDATE_APK_START: shown = &updateApkStartObj; break;
        case CheckVersionState::FORCE_UPDATE: shown = &forceUpdateObj; break;
        case CheckVersionState::RES_SERVER_ERROR: shown = &resServerErrorObj; break;
        case CheckVersionState::GAME_SERVER_ERROR: shown = &logicServerErrorObj; break;
        case CheckVersionState::LOCAL_NET_ERROR: shown = &localNetErrorObj; break;
        // Leaves `shown` null, so the loop hides all the panels while the background stays up with
        // its closing text.
        case CheckVersionState::DONE: ShowBg(Localized("CheckVersion.DONE")); break;
        // Returns before the loop, so the panel now on screen stays.
        default: return;
    }
    for (const eng::Ref<eng::GameObject>* panel :
         {&getVersionDataObj, &updateResStartObj, &updateApkStartObj, &forceUpdateObj, &resServerErrorObj,
          &logicServerErrorObj, &localNetErrorObj}) {
        // Compares the addresses of the member references, not the objects they point to, so this
        // works even when references are unset.
        SetActive(*panel, panel == shown);
    }
}

void CheckVersionComponent::ShowBg(const std::string& text) {
    if (eng::Text* label = loadingText.Get()) label->GetGameObject()->SetActive(true);
    // The version label is switched on again too, so a HideVersion call lasts only until the next
    // ShowBg.
    if (eng::Text* label = verText.Get()) label->GetGameObject()->SetActive(true);
    SetText(loadingText, text);
    SetActive(BgRoot, true);
}

void CheckVersionComponent::HideBg() {
    SetActive(BgRoot, false);
    if (eng::Text* label = loadingText.Get()) label->GetGameObject()->SetActive(false);
}

void CheckVersionComponent::HideVersion() {
    if (eng::Text* label = verText.Get()) label->GetGameObject()->SetActive(false);
}

void CheckVersionComponent::SetVersion(const std::string& appVersion, int resVersion) {
    // Version "1.2" with resource version 34 shows as "1.2.34" after the caption.
    SetText(verText, base::Format("当前版本:{0}.{1}", appVersion, resVersion));
}

void CheckVersionComponent::RequestFailure() {
    // Reachability tells whether the device has a network, not whether the server answers. A
    // request that failed with a network present is therefore put down to the server.
    bool reachable = eng::App::Reachability() != eng::NetworkReachability::NotReachable;
    ChangeState(reachable ? CheckVersionState::RES_SERVER_ERROR : CheckVersionState::LOCAL_NET_ERROR);
}

void CheckVersionComponent::UpdateResReady(int64_t packageLength) {
    packageTotalLength = packageLength;
    SetActive(confirmResObj, true);
    SetActive(processResObj, false);
    std::string network;
    switch (eng::App::Reachability()) {
        case eng::NetworkReachability::CarrierData: network = "不是wifi,"; break;
        case eng::NetworkReachability::LocalAreaNetwork: network = "wifi,"; break;
        // Any other value leaves the network part of the text empty.
        default: break;
    }
    double megabytes = static_cast<double>(packageLength) / 1024.0 / 1024.0;
    // The lower limit keeps a small package from showing as 0.00M: 2048 bytes are about 0.002
    // megabytes and show as 0.01M, while 5242880 bytes show as 5.00M.
    SetText(updateResInfo, "当前网络:" + network + "更新包大小为：" + Megabytes(std::max(megabytes, 0.01)) + "M");
    SetValue(updateResSlider, 0.0f);
    // Formatted once here, since SetUpdateProcess repeats the total in each progress text.
    packageTotalStr = Megabytes(static_cast<float>(packageLength) / static_cast<float>(BytesPerMegabyte));
}

void CheckVersionComponent::UpdateResourcesConfirm() {
    // The panels are swapped before the callback runs, so progress it reports at once lands on the
    // visible one.
    SetActive(confirmResObj, false);
    SetActive(processResObj, true);
    // Taken before it runs: a second press before the panel hides starts nothing twice.
    if (std::function<void()> confirm = std::exchange(ResConfirm, nullptr)) confirm();
}

void CheckVersionComponent::SetUpdateProcess(float downloadedBytes) {
    // The test avoids a division by zero before UpdateResReady has given a length. With 2621440 of
    // 5242880 bytes the bar is at 0.5 and the text reads "2.50M/5.00M".
    float bar = packageTotalLength > 0 ? downloadedBytes / static_cast<float>(packageTotalLength) : 0.0f;
    SetValue(updateResSlider, bar);
    SetText(updateResSpeed, base::Format("{0}M/{1}M", Megabytes(downloadedBytes / static_cast<float>(BytesPerMegabyte)),
                                         packageTotalStr));
}

void CheckVersionComponent::Quit() { BaseUtility::Quit(); }

void CheckVersionComponent::Relogin() {
    // The restart waits for the end of the frame, so the error panels are hidden at once.
    for (const eng::Ref<eng::GameObject>* panel : {&resServerErrorObj, &logicServerErrorObj, &localNetErrorObj})
        SetActive(*panel, false);
    BaseUtility::ReStart();
}

void CheckVersionComponent::GotoStoreUrl() {
    WebComponent* web = GameEntry::Web();
    // A missing web component or version description gives an empty address, which has no http
    // scheme and so ends in the error branch.
    std::string address = web && web->versionInfo ? web->versionInfo->StoreUrl : std::string();
    std::optional<pnet::Url> url = pnet::Url::Parse(address);
    if (url && (url->scheme == "http" || url->scheme == "https")) {
        eng::App::OpenUrl(address);
    } else {
        // The address comes from the server: anything but a web page is not opened.
        fw::Log::Error("Store address '{0}' is not an http or https address; it is not opened.", address);
    }
    // Runs after both branches, so the application also quits when the address was refused.
    BaseUtility::Quit();
}

void CheckVersionComponent::SetVideoUpdateProcess(float percent) {
    // `percent` is a fraction: 0.25 shows as "25%". The text stops at 100%, while the slider is
    // given the value as it is.
    SetText(updateVideoProcess, base::FormatFixed(std::min(percent * 100.0f, 100.0f), 0) + "%");
    SetValue(updateVideoSlider, percent);
    SetText(updateVideoSpeed, "");
}

void CheckVersionComponent::SetVideoUpdateInfo(float length) {
    // `length` is in bytes: 10485760 shows as 10.00M. The same lower limit as for resource
    // packages applies.
    double megabytes = static_cast<double>(length) / static_cast<double>(BytesPerMegabyte);
    SetText(updateVideoInfo, "正在为您更新数据：" + Megabytes(std::max(megabytes, 0.01)) + "M");
}

void CheckVersionComponent::OnVideoUpdateSuccess() {
    // Brings the bar and text to 100% before the panel changes, as the last progress report may
    // have been lower.
    SetVideoUpdateProcess(1.0f);
    ChangeState(CheckVersionState::GET_VERSION_DATA);
    RequestVersionInfo();
}

void CheckVersionComponent::OnVideoUpdateFailure() {
    RequestFailure();
    ChangeState(CheckVersionState::GET_VERSION_DATA);
    RequestVersionInfo();
}

void CheckVersionComponent::RequestVersionInfo() {
    WebComponent* web = GameEntry::Web();
    fw::WebRequestModule* webRequest = GameEntry::WebRequest();
    // The request address is built from the bridge description, so without it there is nothing to
    // ask for; the failure is logged and the panel stays as it is.
    if (!web || !web->bridgeInfo || !webRequest) {
        fw::Log::Error("Can not request the version description without a bridge description.");
        return;
    }
    // The address is Hotfix followed by "/Android/version.txt". The answer is not handled in this
    // class.
    webRequest->AddWebRequest(web->bridgeInfo->HotfixVersion());
}

}  // namespace GameMain::Runtime
