/*
 * Registers the native classes, functions and enums with a script state by walking a tree of
 * modules. One registrar is passed to the binding functions in turn, and what a function registers
 * lands in the module open at that moment, so the place of a call between BeginModule and
 * EndModule decides the path scripts use for it. A second registrar, made once the first is gone,
 * takes the preload list, and the time for both is logged.
 */
#include "scripting/bind/LuaBinder.h"

#include <chrono>

#include "platform/base/Format.h"
#include "platform/base/LogChannel.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/Registrar.h"
#include "scripting/bind/CardBindings.h"
#include "scripting/bind/EngineBindings.h"
#include "scripting/bind/EntityBindings.h"
#include "scripting/bind/FormBindings.h"
#include "scripting/bind/FrameworkBindings.h"
#include "scripting/bind/ListBindings.h"
#include "scripting/bind/MapBindings.h"
#include "scripting/bind/NetworkBindings.h"
#include "scripting/bind/RuntimeBindings.h"
#include "scripting/bind/SkeletonBindings.h"
#include "scripting/bind/ToolkitBindings.h"

namespace GameMain::Runtime {

// One line per registration, in the order scripts and the inventory test expect; each
// function lives in the binding file of its area.
void LuaBinder::Bind(luab::LuaState& state) {
    // The steady clock never runs backwards, so a change of the system time during registration
    // cannot distort the result.
    auto started = std::chrono::steady_clock::now();
    {
        luab::Registrar r(state);  // the global module, closed when it goes

        // Engine stays open around UI, Events and Video, which gives paths such as Engine.UI. Of
        // the two EndModule calls after BindEngineVideo, the first closes Video and the second
        // closes Engine.
        r.BeginModule("Engine");
        BindEngineObjects(r);
        BindEngineWorld(r);
        r.BeginModule("UI");
        BindEngineUi(r);
        r.EndModule();
        r.BeginModule("Events");
        BindEngineEvents(r);
        r.EndModule();
        r.BeginModule("Video");
        BindEngineVideo(r);
        r.EndModule();
        r.EndModule();

        // No module is open at this point: Engine has been closed and Std is not yet begun.
        BindToggleTabGroup(r);
        // The card hand's curve component, in the global module.
        BindBezierExt(r);
        BindBackGroudMgr(r);
        BindAutoSuitText(r);

        r.BeginModule("Std");
        BindStdDelegates(r);
        r.EndModule();

        // Two modules are opened in one statement, so the matching end further down has to close
        // two as well.
        r.BeginModule("GameMain").BeginModule("Runtime");
        // Lists, listeners and the carousel (rows 5-10, 12-14), the tab bar (row 11).
        BindPropagateEventTrigger(r);
        BindCustomScroll(r);
        BindEventTriggerListener(r);
        BindScrollEventListener(r);
        BindRepeatPressEventTrigger(r);
        BindPointerEventListener(r);
        BindTabContainer(r);
        BindUIListContainer(r);
        BindUIListGroupClass(r);
        BindLoopScroll(r);
        BindTweenProxy(r);
        BindGameEntry(r);
        BindGameConfigExtension(r);
        BindConfigExtension(r);
        BindDataTableExtension(r);
        BindEntityExtension(r);
        BindLocalizationExtension(r);
        BindSoundExtension(r);
        BindUIExtension(r);
        BindSceneExtension(r);
        BindResExtension(r);
        BindWebExtension(r);
        BindDebuggerExtension(r);
        BindSpineExtension(r);
        BindLuaExtension(r);
        BindUGuiForm(r);
        BindLuaFormLogic(r);
        BindSceneType(r);
        BindEntity(r);
        BindLuaEntity(r);
        BindEntityData(r);
        BindLuaEntityData(r);
        BindUIAnimation(r);
        BindLuaUGuiForm(r);
        BindAssetUtility(r);
        BindTransformUtility(r);
        BindVersionUtility(r);
        BindBaseUtility(r);
        BindUIFunctionUtillity(r);
        // Simulated clicks (row 44).
        BindExecuteEventsUtility(r);
        BindLuaEntityUserData(r);
        BindLuaEntityLogic(r);
        BindLuaMapExtend(r);
        BindTabViewGroup(r);
        BindTabViewItem(r);
        BindRandomMap(r);
        BindRandomMapExtension(r);
        BindRandomMapCreate(r);
        BindRandomMapDraw(r);
        BindGuideOutMask(r);
        r.BeginModule("Constant");
        BindProcedureData(r);
        BindAssetPriority(r);
        r.EndModule();
        // These two land under GameMain.Runtime.RandomMap, a path whose last part is also the name
        // of the class registered by BindRandomMap above.
        r.BeginModule("RandomMap");
        BindRandomMapGrid(r);
        BindRandomMapDrawType(r);
        r.EndModule();
        // The listeners' delegate constructors.
        BindListenerDelegates(r);
        r.EndModule().EndModule();

        r.BeginModule("Framework");
        BindFramework(r);
        r.EndModule();

        // The list-view package.
        r.BeginModule("ListView");
        BindListView(r);
        r.EndModule();

        r.BeginModule("Networks");
        BindWsNetwork(r);
        BindHttpNetwork(r);
        r.BeginModule("Utils");
        BindByteArray(r);
        r.EndModule();
        r.EndModule();

        r.BeginModule("Skeleton");
        BindSkeleton(r);
        r.EndModule();
    }
    {
        // The preload list, once the global module is closed.
        luab::Registrar r(state);
        BindEngineLazy(r);
    }
    // Taken after both blocks, so the destructors of the two registrars count too. A
    // duration<double> without a ratio is in seconds: 250 ms gives 0.25.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.Log().Write(base::LogLevel::Info,
                      base::Format("Register lua type cost time: {0}", static_cast<float>(seconds)));
}

}  // namespace GameMain::Runtime
