/*
 * Enters the shell's types under text names in two registries, one for components and one for
 * procedures. Component entries can also bind names to data members and methods, through Field and
 * Method calls chained on what Register returns. No component or procedure is created here; a
 * lookup by one of these names depends on Register having run first.
 */
#include "shell/ShellComponentTypes.h"

#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/ProcedureTypes.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/CacheComponent.h"
#include "shell/CheckVersionComponent.h"
#include "shell/FPS.h"
#include "shell/GameEntry.h"
#include "shell/JsonLocalizationHelper.h"
#include "shell/ProcedureBridge.h"
#include "shell/ProcedureCache.h"
#include "shell/ProcedureChangeSceneActive.h"
#include "shell/ProcedureChangeSceneLoading.h"
#include "shell/ProcedureChangeSceneMulti.h"
#include "shell/ProcedureChangeSceneRelogin.h"
#include "shell/ProcedureChangeSceneSingle.h"
#include "shell/ProcedureCheckVersion.h"
#include "shell/ProcedureGameMain.h"
#include "shell/ProcedureLaunch.h"
#include "shell/ProcedureLua.h"
#include "shell/ProcedurePreload.h"
#include "shell/ProcedureSplash.h"
#include "shell/SDKCallback.h"
#include "shell/VideoComponent.h"
#include "shell/WebComponent.h"
#include "shell/XmlLocalizationHelper.h"

namespace GameMain::Runtime {

// The names are plain strings that the compiler does not compare with the types. Renaming a class
// leaves its registered name as it was, while changing a string affects whatever looks the type up
// by it.
void ShellComponentTypes::Register() {
    using eng::ComponentTypes;
    ComponentTypes::Register<GameEntry>("GameEntry");
    // The first field is registered as "m_DeviceModelConfig" although the member is
    // m_DeviceModelConfigAsset. The text name is the one that counts for lookups, so the two
    // should not be aligned without changing its users too.
    ComponentTypes::Register<BuiltinDataComponent>("BuiltinDataComponent")
        .Field("m_DeviceModelConfig", &BuiltinDataComponent::m_DeviceModelConfigAsset)
        .Field("m_BuildInfoTextAsset", &BuiltinDataComponent::m_BuildInfoTextAsset)
        .Field("m_DefaultDictionaryTextAsset", &BuiltinDataComponent::m_DefaultDictionaryTextAsset);
    ComponentTypes::Register<JsonLocalizationHelper>("JsonLocalizationHelper");
    ComponentTypes::Register<XmlLocalizationHelper>("XmlLocalizationHelper");
    ComponentTypes::Register<CacheComponent>("CacheComponent").Field("bgImg", &CacheComponent::bgImg);
    ComponentTypes::Register<WebComponent>("WebComponent");
    ComponentTypes::Register<VideoComponent>("VideoComponent");
    // Registers itself with the same kind of call, under the name "SDKCallback".
    SDKCallback::RegisterType();
    FPS::RegisterType();
    using CV = CheckVersionComponent;
    // Here each text equals its member's name. Removing or renaming a member stops the build at
    // its line, but a misspelt text compiles and only shows when the name is looked up. The Method
    // entries make the five handlers reachable by name as well, "Quit" for example.
    ComponentTypes::Register<CV>("CheckVersionComponent")
        .Field("BgRoot", &CV::BgRoot)
        .Field("loadingText", &CV::loadingText)
        .Field("verText", &CV::verText)
        .Field("getVersionDataObj", &CV::getVersionDataObj)
        .Field("updateResStartObj", &CV::updateResStartObj)
        .Field("updateApkStartObj", &CV::updateApkStartObj)
        .Field("forceUpdateObj", &CV::forceUpdateObj)
        .Field("resServerErrorObj", &CV::resServerErrorObj)
        .Field("logicServerErrorObj", &CV::logicServerErrorObj)
        .Field("localNetErrorObj", &CV::localNetErrorObj)
        .Field("confirmResObj", &CV::confirmResObj)
        .Field("processResObj", &CV::processResObj)
        .Field("updateResSlider", &CV::updateResSlider)
        .Field("updateResInfo", &CV::updateResInfo)
        .Field("updateResSpeed", &CV::updateResSpeed)
        .Field("updateVideoSlider", &CV::updateVideoSlider)
        .Field("updateVideoProcess", &CV::updateVideoProcess)
        .Field("updateVideoInfo", &CV::updateVideoInfo)
        .Field("updateVideoSpeed", &CV::updateVideoSpeed)
        .Method("UpdateResourcesConfirm", &CV::UpdateResourcesConfirm)
        .Method("UpdateApkConfirm", &CV::UpdateApkConfirm)
        .Method("GotoStoreUrl", &CV::GotoStoreUrl)
        .Method("Relogin", &CV::Relogin)
        .Method("Quit", &CV::Quit);

    // Procedure names carry the namespace, written with dots, unlike the component names above:
    // GameMain::Runtime::ProcedureLaunch becomes "GameMain.Runtime.ProcedureLaunch".
    fw::ProcedureTypes::Register<ProcedureLaunch>("GameMain.Runtime.ProcedureLaunch");
    fw::ProcedureTypes::Register<ProcedureSplash>("GameMain.Runtime.ProcedureSplash");
    fw::ProcedureTypes::Register<ProcedureCache>("GameMain.Runtime.ProcedureCache");
    fw::ProcedureTypes::Register<ProcedureBridge>("GameMain.Runtime.ProcedureBridge");
    fw::ProcedureTypes::Register<ProcedureCheckVersion>("GameMain.Runtime.ProcedureCheckVersion");
    // ProcedurePreload names its successor by type, as ChangeState<ProcedureLua>(); the texts here
    // serve lookups by name.
    fw::ProcedureTypes::Register<ProcedurePreload>("GameMain.Runtime.ProcedurePreload");
    fw::ProcedureTypes::Register<ProcedureLua>("GameMain.Runtime.ProcedureLua");
    fw::ProcedureTypes::Register<ProcedureGameMain>("GameMain.Runtime.ProcedureGameMain");
    // The five scene-change procedures are separate types, so each has an entry of its own; one
    // entry does not cover the others.
    fw::ProcedureTypes::Register<ProcedureChangeSceneLoading>("GameMain.Runtime.ProcedureChangeSceneLoading");
    fw::ProcedureTypes::Register<ProcedureChangeSceneSingle>("GameMain.Runtime.ProcedureChangeSceneSingle");
    fw::ProcedureTypes::Register<ProcedureChangeSceneMulti>("GameMain.Runtime.ProcedureChangeSceneMulti");
    fw::ProcedureTypes::Register<ProcedureChangeSceneRelogin>("GameMain.Runtime.ProcedureChangeSceneRelogin");
    fw::ProcedureTypes::Register<ProcedureChangeSceneActive>("GameMain.Runtime.ProcedureChangeSceneActive");
}

}  // namespace GameMain::Runtime
