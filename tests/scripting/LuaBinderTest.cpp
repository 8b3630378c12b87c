/*
 * Runs short Lua chunks through a ScriptHarness and checks what the script interface registers,
 * returns and refuses. The inventory tests walk the class registry and compare it with the two
 * tables at the top, order included. The other tests call the registered classes, constants,
 * delegates and components from Lua and check the outcome in Lua, in C++ or in both. Each test
 * builds its own harness as its first step. Within a test, Lua globals set by one Run are read by
 * later Run, Eval and ErrorOf calls, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/LegacyAnimation.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/Camera.h"
#include "platform/lua/LuaState.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/ScriptHarness.h"

using Kind = luab::ClassRegistry::Registration::Kind;
using testsupport::ScriptHarness;

namespace {

// The own registrations of the script interface whose classes exist, in order.
struct Row {
    // Only labels failure messages; rows are matched by their position in the table, not by this
    // number.
    int number;
    // Full script path, compared with the registration's path character for character, so odd
    // spellings have to be kept as registered.
    const char* path;
    Kind kind;
    const char* base;  // script name of the base class, "" for none
};
// Compared index by index with the registry. A class registered in the middle needs its row at the
// same place here, and the later numbers moved up so that the messages stay right.
const std::vector<Row> kOwnRows = {
    {1, "ToggleTabGroup", Kind::Class, "Engine.UI.ToggleGroup"},
    // The card hand.
    {2, "BezierExt", Kind::Class, "Engine.ScriptComponent"},
    {3, "BackGroudMgr", Kind::Class, "Engine.ScriptComponent"},
    {4, "AutoSuitText", Kind::Class, "Engine.UI.Text"},
    {5, "GameMain.Runtime.PropagateEventTrigger", Kind::Class, "Engine.Events.EventTrigger"},
    {6, "GameMain.Runtime.CustomScroll", Kind::Class, "Engine.ScriptComponent"},
    {7, "GameMain.Runtime.EventTriggerListener", Kind::Class, "Engine.Events.EventTrigger"},
    {8, "GameMain.Runtime.ScrollEventListener", Kind::Class, "Engine.Events.EventTrigger"},
    {9, "GameMain.Runtime.RepeatPressEventTrigger", Kind::Class, "Engine.Events.EventTrigger"},
    {10, "GameMain.Runtime.PointerEventListener", Kind::Class, "Engine.ScriptComponent"},
    {11, "GameMain.Runtime.TabContainer", Kind::Class, "Engine.ScriptComponent"},
    {12, "GameMain.Runtime.UIListContainer", Kind::Class, "Engine.ScriptComponent"},
    {13, "GameMain.Runtime.UIListGroupClass", Kind::Class, "Engine.ScriptComponent"},
    {14, "GameMain.Runtime.LoopScroll", Kind::Class, "Engine.ScriptComponent"},
    {15, "GameMain.Runtime.TweenProxy", Kind::Class, "Engine.ScriptComponent"},
    {16, "GameMain.Runtime.GameEntry", Kind::Class, "Engine.ScriptComponent"},
    {17, "GameMain.Runtime.GameConfigExtension", Kind::StaticLibrary, ""},
    {18, "GameMain.Runtime.ConfigExtension", Kind::StaticLibrary, ""},
    {19, "GameMain.Runtime.DataTableExtension", Kind::StaticLibrary, ""},
    {20, "GameMain.Runtime.EntityExtension", Kind::StaticLibrary, ""},
    {21, "GameMain.Runtime.LocalizationExtension", Kind::StaticLibrary, ""},
    {22, "GameMain.Runtime.SoundExtension", Kind::StaticLibrary, ""},
    {23, "GameMain.Runtime.UIExtension", Kind::StaticLibrary, ""},
    {24, "GameMain.Runtime.SceneExtension", Kind::StaticLibrary, ""},
    {25, "GameMain.Runtime.ResExtension", Kind::StaticLibrary, ""},
    {26, "GameMain.Runtime.WebExtension", Kind::StaticLibrary, ""},
    {27, "GameMain.Runtime.DebuggerExtension", Kind::StaticLibrary, ""},
    {28, "GameMain.Runtime.SpineExtension", Kind::StaticLibrary, ""},
    {29, "GameMain.Runtime.LuaExtension", Kind::StaticLibrary, ""},
    {30, "GameMain.Runtime.UGuiForm", Kind::Class, "Framework.UIFormLogic"},
    {31, "GameMain.Runtime.LuaFormLogic", Kind::Class, "GameMain.Runtime.UGuiForm"},
    {32, "GameMain.Runtime.SceneType", Kind::Enum, ""},
    {33, "GameMain.Runtime.Entity", Kind::Class, "Framework.EntityLogic"},
    {34, "GameMain.Runtime.LuaEntity", Kind::Class, "GameMain.Runtime.Entity"},
    {35, "GameMain.Runtime.EntityData", Kind::Class, ""},
    {36, "GameMain.Runtime.LuaEntityData", Kind::Class, "GameMain.Runtime.EntityData"},
    {37, "GameMain.Runtime.UIAnimation", Kind::Class, "Engine.ScriptComponent"},
    {38, "GameMain.Runtime.LuaUGuiForm", Kind::Class, "GameMain.Runtime.UGuiForm"},
    {39, "GameMain.Runtime.AssetUtility", Kind::StaticLibrary, ""},
    {40, "GameMain.Runtime.TransformUtility", Kind::Class, ""},
    {41, "GameMain.Runtime.VersionUtility", Kind::Class, ""},
    {42, "GameMain.Runtime.BaseUtility", Kind::Class, ""},
    {43, "GameMain.Runtime.UIFunctionUtillity", Kind::Class, ""},
    {44, "GameMain.Runtime.ExecuteEventsUtility", Kind::Class, ""},
    {45, "GameMain.Runtime.LuaEntityUserData", Kind::Class, ""},
    {46, "GameMain.Runtime.LuaEntityLogic", Kind::Class, "Framework.EntityLogic"},
    {47, "GameMain.Runtime.LuaMapExtend", Kind::Class, "Engine.ScriptComponent"},
    {48, "GameMain.Runtime.TabViewGroup", Kind::Class, "Engine.ScriptComponent"},
    {49, "GameMain.Runtime.TabViewItem", Kind::Class, "GameMain.Runtime.LuaMapExtend"},
    {50, "GameMain.Runtime.RandomMap", Kind::Class, "Engine.ScriptComponent"},
    {51, "GameMain.Runtime.RandomMapExtension", Kind::StaticLibrary, ""},
    {52, "GameMain.Runtime.RandomMapCreate", Kind::Class, "Engine.ScriptComponent"},
    {53, "GameMain.Runtime.RandomMapDraw", Kind::Class, "Engine.ScriptComponent"},
    {54, "GameMain.Runtime.GuideOutMask", Kind::Class, "Engine.UI.Graphic"},
    {55, "GameMain.Runtime.Constant.ProcedureData", Kind::StaticLibrary, ""},
    {56, "GameMain.Runtime.Constant.AssetPriority", Kind::StaticLibrary, ""},
    {57, "GameMain.Runtime.RandomMap.RandomMapGrid", Kind::Class, ""},
    {58, "GameMain.Runtime.RandomMap.RandomMapDrawType", Kind::Enum, ""},
    {59, "Networks.WsNetwork", Kind::Class, ""},
    {60, "Networks.HttpNetwork", Kind::Class, ""},
    {61, "Networks.Utils.ByteArray", Kind::Class, ""},
};

// The own delegate constructors: as members of rows 7 to 10 first, then the seven of the
// modules named after those classes, registered after row 58 in the order of their table.
const std::vector<std::string> kOwnDelegates = {
    "GameMain.Runtime.EventTriggerListener.BaseEventDelegate",
    "GameMain.Runtime.EventTriggerListener.AxisEventDelegate",
    "GameMain.Runtime.EventTriggerListener.PointerEventDelegate",
    "GameMain.Runtime.ScrollEventListener.PointerEventDelegate",
    "GameMain.Runtime.RepeatPressEventTrigger.PointerEventDelegate",
    "GameMain.Runtime.PointerEventListener.ActiveEventDelegate",
    "GameMain.Runtime.PointerEventListener.PointerEventDelegate",
    // after row 58
    "GameMain.Runtime.EventTriggerListener.PointerEventDelegate",
    "GameMain.Runtime.EventTriggerListener.BaseEventDelegate",
    "GameMain.Runtime.EventTriggerListener.AxisEventDelegate",
    "GameMain.Runtime.ScrollEventListener.PointerEventDelegate",
    "GameMain.Runtime.RepeatPressEventTrigger.PointerEventDelegate",
    "GameMain.Runtime.PointerEventListener.PointerEventDelegate",
    "GameMain.Runtime.PointerEventListener.ActiveEventDelegate",
};

// rfind with position 0 is a prefix test. A path without a dot is a global class and counts as
// own, such as "BezierExt". "Engine.UI.Text" does not count, and neither does
// "Std.Action_GameMain_Runtime_LuaEntityLogic", where GameMain stands in the middle and not at the
// start.
bool IsOwn(const std::string& path) {
    return path.rfind("GameMain.", 0) == 0 || path.rfind("Networks.", 0) == 0 || path.find('.') == std::string::npos;
}

TEST(LuaBinderInventory, OwnRegistrationsInOrderWithKindsAndBases) {
    ScriptHarness h;
    // Holds pointers to the registry's own records, so nothing may add a registration while this
    // list is in use. Delegate constructors are left out here and checked as a separate list
    // further down.
    std::vector<const luab::ClassRegistry::Registration*> own;
    for (const auto& r : h.State().Classes().Registrations())
        if (IsOwn(r.path) && r.kind != Kind::DelegateConstructor) own.push_back(&r);
    // An ASSERT and not an EXPECT, because the loop below indexes kOwnRows with the same i and
    // would run past its end if the registry held more entries.
    ASSERT_EQ(own.size(), kOwnRows.size());
    for (size_t i = 0; i < own.size(); ++i) {
        const Row& row = kOwnRows[i];
        EXPECT_EQ(own[i]->path, row.path) << "row " << row.number;
        EXPECT_EQ(own[i]->kind, row.kind) << "row " << row.number;
        std::string base;
        // Without a base type the string stays empty and matches the "" of the table. A base type
        // that has no registered class becomes "<unregistered>", which equals no row's base, so
        // the comparison fails and names the row.
        if (own[i]->baseType) {
            const luab::ClassInfo* cls = h.State().Classes().Find(*own[i]->baseType);
            base = cls ? cls->name : "<unregistered>";
        }
        EXPECT_EQ(base, row.base) << "row " << row.number;
    }
    // Own classes only under their namespaces; the host classes are not registered at all.
    EXPECT_TRUE(h.Eval<bool>("return GameEntry == nil and AssetUtility == nil and ByteArray == nil"));
    // An unknown field of the namespace table reads as nil here, so the check needs no error
    // handling.
    EXPECT_TRUE(h.Eval<bool>("return GameMain.Runtime.LuaComponent == nil and GameMain.Runtime.LuaLooper == nil "
                             "and GameMain.Runtime.CustomLuaLoader == nil and GameMain.Runtime.BuiltinDataComponent == nil"));
    // The own delegate constructors, the module ones after row 58, and the others' (the engine's
    // video player's, the entity logic's action in "Std"); the lazy registrations close the
    // list, in their fixed order.
    std::vector<std::string> delegates, otherDelegates, preloads;
    // Both are indexes into the full registration list, not into the filtered ones. If fewer than
    // eight own delegates turn up, firstModuleDelegate stays 0 and the strict comparison after the
    // loop fails.
    size_t row58 = 0, firstModuleDelegate = 0;
    const auto& all = h.State().Classes().Registrations();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind == Kind::Preload) {
            preloads.push_back(all[i].path);
            continue;
        }
        // Holds as long as no lazy registration has been met. The first ordinary record that
        // follows one fails with its path, which proves that the lazy ones form the tail of the
        // list.
        EXPECT_TRUE(preloads.empty()) << all[i].path << " after a lazy registration";
        // Has to come before the next line: this record is an enumeration, and the filter for
        // delegate constructors would skip it before its index was taken.
        if (all[i].path == "GameMain.Runtime.RandomMap.RandomMapDrawType") row58 = i;
        if (all[i].kind != Kind::DelegateConstructor) continue;
        if (!IsOwn(all[i].path)) {
            otherDelegates.push_back(all[i].path);
            continue;
        }
        delegates.push_back(all[i].path);
        // The first seven own delegates are class members, so the eighth is the first one of the
        // modules, entry 7 of kOwnDelegates when counted from 0.
        if (delegates.size() == 8) firstModuleDelegate = i;
    }
    // Compared as an ordered list with its repeats. The seven member paths come a second time as
    // module paths in another order, so a set or a sorted list would lose what is being checked.
    EXPECT_EQ(delegates, kOwnDelegates);
    EXPECT_GT(firstModuleDelegate, row58);
    EXPECT_EQ(preloads, (std::vector<std::string>{"Engine.MeshRenderer", "Engine.BoxCollider", "Engine.MeshCollider",
                                                  "Engine.SphereCollider", "Engine.CharacterController",
                                                  "Engine.CapsuleCollider", "Engine.LegacyAnimation",
                                                  "Engine.AnimationClip", "Engine.AnimationState", "Engine.BlendWeights",
                                                  "Engine.RenderTexture", "Engine.Rigidbody"}));
    // Delegates whose paths IsOwn turns down, still in registration order.
    EXPECT_EQ(otherDelegates, (std::vector<std::string>{"Engine.Video.VideoPlayer.EventHandler",
                                                         "Engine.Video.VideoPlayer.ErrorEventHandler",
                                                         "Engine.Video.VideoPlayer.FrameReadyEventHandler",
                                                         "Engine.Video.VideoPlayer.TimeEventHandler",
                                                         "Std.Action_GameMain_Runtime_LuaEntityLogic"}));
}

// A delegate constructor takes (fn | nil [, table]); the module's and the class member's
// make the same delegates.
TEST(LuaBinderDelegates, ConstructorsTakeAFunctionOrNilAndAnOptionalTable) {
    ScriptHarness h;
    // note() writes down each argument: 'self', 'ev<pointerId>' for a record, 'table', or its text.
    h.Run("R = GameMain.Runtime calls = {} self = {} "
          "ev = Engine.Events.PointerEventData.New() ev.pointerId = 7 "
          "function note(...) local out = {} "
          "  for i = 1, select('#', ...) do local v = select(i, ...) "
          "    out[i] = v == self and 'self' or type(v) == 'table' and 'table' "
          "      or type(v) == 'userdata' and ('ev' .. v.pointerId) or tostring(v) end "
          "  calls[#calls + 1] = table.concat(out, ',') end");
    // One delegate constructor call with one invocation of the result. Both are Lua source and run
    // in the same chunk, where the new delegate is the global d.
    struct Case {
        const char* make;
        const char* invoke;
        // Arguments of a call are joined by commas. note() counts them with select('#', ...),
        // which includes nils, so d(nil, ev) is noted as "nil,ev7" and not cut short at the nil.
        const char* calls;  // what the invocation noted, "" for nothing
    };
    for (const Case& c : {
             Case{"R.EventTriggerListener.PointerEventDelegate(nil)", "d(nil, ev)", ""},
             Case{"R.EventTriggerListener.PointerEventDelegate(note)", "d(nil, ev)", "nil,ev7"},
             Case{"R.EventTriggerListener.PointerEventDelegate(note, self)", "d(nil, ev)", "self,nil,ev7"},
             Case{"R.RepeatPressEventTrigger.PointerEventDelegate(note)", "d(nil, ev)", "nil,ev7"},
             Case{"R.EventTriggerListener.BaseEventDelegate(note)", "d(nil, nil)", "nil,nil"},
             Case{"R.PointerEventListener.ActiveEventDelegate(note)", "d({}, nil)", "table,nil"},
             Case{"R.ScrollEventListener.PointerEventDelegate(note, self)", "d(nil, nil, ev)", "self,nil,nil,ev7"},
         }) {
        SCOPED_TRACE(c.make);
        // calls is emptied first so that a case sees only its own notes; note() looks the global
        // up at call time and so finds the new table. With (note, self) the chunk ends in d(nil,
        // ev), the bound table goes in front of the arguments, and the entry is "self,nil,ev7".
        h.Run(std::string("calls = {} d = ") + c.make + " " + c.invoke);
        EXPECT_EQ(h.Eval<std::string>("return table.concat(calls, ';')"), c.calls);
    }
    // A number is neither a function nor nil, and in the next line the second argument is a number
    // where a table belongs. Only a part of each message is compared.
    EXPECT_NE(h.ErrorOf("R.EventTriggerListener.PointerEventDelegate(5)").find("function or nil"), std::string::npos);
    EXPECT_NE(h.ErrorOf("R.EventTriggerListener.PointerEventDelegate(print, 5)").find("table"), std::string::npos);
    // Delegates combine and subtract.
    h.Run("calls = {} local a = R.EventTriggerListener.PointerEventDelegate(note) "
          "local b = R.EventTriggerListener.PointerEventDelegate(note, self) "
          "local both = a + b both(nil, ev) local one = both - b one(nil, ev)");
    // both runs a and then b, giving "nil,ev7" and "self,nil,ev7". Taking b away leaves a alone,
    // which adds the last "nil,ev7". The two delegates share the function note and differ in the
    // table, so the subtraction has to tell them apart by more than the function.
    EXPECT_EQ(h.Eval<std::string>("return table.concat(calls, ';')"), "nil,ev7;self,nil,ev7;nil,ev7");
    // d is a global and would otherwise keep the last delegate alive until the state itself goes
    // away.
    h.Run("d = nil collectgarbage()");
}

TEST(LuaBinderInventory, PlatformClassesUnderOurModuleNames) {
    ScriptHarness h;
    // The path is pasted into the chunk as an expression. If a table on the way is absent, Lua
    // raises an error for indexing nil; if only the last name is absent, type() gives "nil" and
    // the comparison fails.
    for (const char* path : {"Engine.Object", "Engine.GameObject", "Engine.Component", "Engine.Transform",
                             "Engine.RectTransform", "Engine.ScriptComponent", "Engine.UI.Canvas",
                             "Engine.UI.ScrollView", "Engine.Events.PointerEventData", "Engine.Events.EventTrigger",
                             "Engine.Events.ControlEvent", "Framework.ModuleComponent",
                             "Framework.ResourceModule", "Framework.UIModule", "Framework.UIForm",
                             "Framework.UIFormLogic", "Engine.Font"}) {
        EXPECT_EQ(h.Eval<std::string>(std::string("return type(") + path + ")"), "table") << path;
    }
    // The message has to be logged exactly once, so a second registration pass would show up here
    // as well as a skipped one.
    EXPECT_EQ(h.EngineLogs().Count("Register lua type cost time: "), 1);
}

TEST(LuaBinderObjects, GameEntryGettersAreReadOnlyAndComponentsComeOutAsTheirNearestRegisteredBase) {
    ScriptHarness h;
    h.Run("GE = GameMain.Runtime.GameEntry");
    // The name in brackets is the class the object was wrapped as. LuaComponent is not registered
    // for scripts, so this component shows as Framework.ModuleComponent, while the resource
    // component has a closer registered class and shows as Framework.ResourceModule.
    EXPECT_EQ(h.Eval<std::string>("return tostring(GE.Lua)"), "Lua (Framework.ModuleComponent)");
    EXPECT_EQ(h.Eval<std::string>("return tostring(GE.Resource)"), "Resource (Framework.ResourceModule)");
    EXPECT_EQ(h.Eval<std::string>("return tostring(GE.BuiltinData)"), "BuiltinData (Framework.ModuleComponent)");
    EXPECT_EQ(h.Eval<std::string>("return tostring(GE.Spine)"), "Spine (Framework.ModuleComponent)");
    // Both names read as nil and raise no error, so a script can test for them before use.
    EXPECT_TRUE(h.Eval<bool>("return GE.Video == nil and GE.Cache == nil"));
    // Two fetches are one object; identity __eq; members of the bases are reached.
    EXPECT_TRUE(h.Eval<bool>("return GE.Lua == GE.Lua and GE.Lua ~= GE.Resource and rawequal(GE.UI, GE.UI)"));
    // Goes from the component to its game object, then up through the transform's parent, so
    // members of several base classes have to resolve in one expression.
    EXPECT_EQ(h.Eval<std::string>("return GE.Lua.gameObject.transform.parent.gameObject.name"), "GameEntry");
    EXPECT_TRUE(h.Eval<bool>("return GE.Lua.enabled"));
    EXPECT_NE(h.ErrorOf("GE.Lua = nil").find("read-only"), std::string::npos);
    // The class tables have no New, which keeps scripts from constructing these two themselves.
    EXPECT_TRUE(h.Eval<bool>("return GE.New == nil and Engine.GameObject.New == nil"));
}

TEST(LuaBinderObjects, EnumerationsAndConstants) {
    ScriptHarness h;
    h.Run("D = GameMain.Runtime.RandomMap.RandomMapDrawType");
    EXPECT_EQ(h.Eval<int>("return D.BAN"), 1);
    EXPECT_EQ(h.Eval<int>("return D.PLAYER"), 41);
    // IntToEnum turns a plain number into the enumeration value; 23 has to compare equal to the
    // BOSS field.
    EXPECT_TRUE(h.Eval<bool>("return D.IntToEnum(23) == D.BOSS"));
    EXPECT_NE(h.ErrorOf("D.BOSS = 1").find("read-only"), std::string::npos);
    // Read again after the refused write to show that the error came without changing the value.
    EXPECT_EQ(h.Eval<int>("return D.BOSS"), 23);

    // A constant's script name with its expected number. The names are read one at a time so that
    // a failure names the constant.
    struct Priority {
        const char* name;
        int value;
    };
    for (Priority p : {Priority{"SceneAsset", 0}, Priority{"VideoAsset", 0}, Priority{"UIFormAsset", 20},
                       Priority{"SpriteAsset", 20}, Priority{"FontAsset", 30}, Priority{"PrefabAsset", 50},
                       Priority{"MaterialAsset", 50}, Priority{"EntityAsset", 50}, Priority{"SpineAsset", 50},
                       Priority{"MusicAsset", 70}, Priority{"SoundAsset", 70}, Priority{"UISoundAsset", 70},
                       Priority{"TextAsset", 100}, Priority{"ConfigAsset", 100}, Priority{"DataTableAsset", 100},
                       Priority{"DictionaryAsset", 100}}) {
        EXPECT_EQ(h.Eval<int>(std::string("return GameMain.Runtime.Constant.AssetPriority.") + p.name), p.value)
            << p.name;
    }
    // The three constants hold their own names as text. Joining them checks all three at once, and
    // a nil among them would raise an error in the concatenation.
    EXPECT_EQ(h.Eval<std::string>("local P = GameMain.Runtime.Constant.ProcedureData "
                                  "return P.CurSceneId .. P.NextSceneId1 .. P.NextSceneId2"),
              "CurSceneIdNextSceneId1NextSceneId2");
    EXPECT_NE(h.ErrorOf("GameMain.Runtime.Constant.ProcedureData.CurSceneId = 'x'").find("read-only"),
              std::string::npos);
}

TEST(LuaBinderObjects, OwnClassesWorkFromScripts) {
    ScriptHarness h;
    EXPECT_EQ(h.Eval<std::string>("return GameMain.Runtime.AssetUtility.GetUIFormAsset('Login')"),
              "Assets/GameMain/UI/UIForms/Login.prefab");
    // The constructor takes the grid index first and the position second. IsBoss follows from
    // drawType and IsFog from showFog. The first results are kept in ok before CloseFog runs,
    // because that call turns IsFog false.
    EXPECT_TRUE(h.Eval<bool>(
        "local G = GameMain.Runtime.RandomMap.RandomMapGrid.New(Vector2.New(1, 2), Vector3.New(3, 0, 4)) "
        "G.drawType = GameMain.Runtime.RandomMap.RandomMapDrawType.BOSS G.showFog = 1 "
        "local ok = G.IsBoss and G.IsFog and G.index.y == 2 and G.pos.z == 4 and G.layerObj0 == nil G:CloseFog() "
        "return ok and not G.IsFog"));
    // Position has to go back to 0 before reading, since the writes moved it forward. The expected
    // "7hi10" is the number 7, the text hi and a capacity of 10 run together.
    EXPECT_EQ(h.Eval<std::string>("local B = Networks.Utils.ByteArray.New() B:WriteInt(7) B:WriteUTF('hi', true) "
                                  "B.Position = 0 return B:ReadInt() .. B:ReadUTFString() .. B.Capacity"),
              "7hi10");
    // Reading a number from an empty array has to raise an error and not return a default; the
    // wording is left open.
    std::string error = h.ErrorOf("local B = Networks.Utils.ByteArray.New() return B:ReadInt()");
    EXPECT_FALSE(error.empty());
    // IsPass can be read but not assigned. The call also shows that the grid can be constructed
    // without arguments.
    EXPECT_NE(h.ErrorOf("GameMain.Runtime.RandomMap.RandomMapGrid.New().IsPass = true").find("read-only"),
              std::string::npos);
}

// The script surface refuses what it does not take, and takes every form it offers.
TEST(LuaBinderArguments, WrongCallsRaiseAndEveryFormWorks) {
    // The globals made next are shared by the cases below, so a refused call that still had an
    // effect could be noticed afterwards.
    ScriptHarness h;
    h.Run("R = GameMain.Runtime B = Networks.Utils.ByteArray b = B.New() "
          "ws = Networks.WsNetwork.New('ws://127.0.0.1:1/') http = Networks.HttpNetwork.New('http://127.0.0.1:1/')");
    struct Raises {
        const char* chunk;
        const char* message;  // part of the error
    };
    // For a method call the overload message lists the receiver as the first type, as in
    // (Networks.WsNetwork, boolean, ...). The "bad argument" message counts from the first
    // argument after the receiver: in b:WriteUTF(5, true) the 5 is argument 1.
    for (const Raises& c : {
             // Too many or too few arguments, for one form and for several.
             Raises{"B.New(1)", "no overload of 'Networks.Utils.ByteArray.New' takes (number); it takes () or (string)"},
             Raises{"B.New(nil)", "no overload of 'Networks.Utils.ByteArray.New' takes (nil)"},
             Raises{"Networks.WsNetwork.New('ws://127.0.0.1:1/', 'extra')",
                    "no overload of 'Networks.WsNetwork.New' takes (string, string); it takes (string)"},
             Raises{"ws:Connect(false, 0, 0, 'x')", "no overload of 'Networks.WsNetwork.Connect' takes (Networks.WsNetwork, "
                                                  "boolean, number, number, string)"},
             Raises{"ws:Connect(false, 0)", "no overload of 'Networks.WsNetwork.Connect'"},
             Raises{"ws:SendMessage('LOGIN0', 3)", "no overload of 'Networks.WsNetwork.SendMessage'"},
             Raises{"http:AddHttpField('a', 'b', 'c')", "no overload of 'Networks.HttpNetwork.AddHttpField'"},
             Raises{"R.BaseUtility.New(1)", "no overload of 'GameMain.Runtime.BaseUtility.New' takes (number); it takes ()"},
             Raises{"R.LuaExtension.TryGC(1, 2)", "no overload of 'GameMain.Runtime.LuaExtension.TryGC'"},
             Raises{"R.VersionUtility.GetInternalResourceVersion(1)", "no overload of"},
             Raises{"b:WriteUTF('abc', true, 5)", "no overload of 'Networks.Utils.ByteArray.WriteUTF'"},
             Raises{"b:WriteUTF('abc')", "no overload of 'Networks.Utils.ByteArray.WriteUTF'"},
             Raises{"b:WriteInt(1, 2)", "no overload of 'Networks.Utils.ByteArray.WriteInt'"},
             Raises{"b:ReadUTFString(1, 2)", "it takes (Networks.Utils.ByteArray) or (Networks.Utils.ByteArray, whole number"},
             // Wrong kinds.
             Raises{"b:WriteUTF(5, true)", "bad argument #1 to 'WriteUTF' (string expected, got number)"},
             Raises{"R.AssetUtility.GetUIFormAsset({})", "string expected, got table"},
             Raises{"R.SceneExtension.LoadScene(1, 'x')", "it takes (integer, boolean) or (integer, integer)"},
             // Fixed values and fixed tables.
             Raises{"R.Constant.AssetPriority.UIFormAsset = 'oops'",
                    "GameMain.Runtime.Constant.AssetPriority.UIFormAsset is read-only"},
             Raises{"R.Constant.AssetPriority.Extra = 1", "GameMain.Runtime.Constant.AssetPriority.Extra is read-only"},
             Raises{"R.Constant.ProcedureData.CurSceneId = 'x'", "read-only"},
             Raises{"B.Extra = 1", "Networks.Utils.ByteArray.Extra is read-only"},
             Raises{"function R.BaseUtility.Again() end", "GameMain.Runtime.BaseUtility.Again is read-only"},
             Raises{"R.AssetUtility.GetOtherAsset = print", "GameMain.Runtime.AssetUtility.GetOtherAsset is read-only"},
             Raises{"R.SceneType.Extra = 9", "GameMain.Runtime.SceneType.Extra is read-only"},
         }) {
        // The message after << is built only when the check fails, and then the chunk runs a
        // second time to fetch its error text.
        EXPECT_NE(h.ErrorOf(c.chunk).find(c.message), std::string::npos) << c.chunk << ": " << h.ErrorOf(c.chunk);
    }
    // The refused assignment of 'oops' must have left the old number in place.
    EXPECT_EQ(h.Eval<int>("return R.Constant.AssetPriority.UIFormAsset"), 20);
    // The array b went through several refused writes; a capacity of 0 shows that none of them
    // stored a byte before the error was raised.
    EXPECT_EQ(h.Eval<int>("return b.Capacity"), 0);

    // A chunk that uses accepted argument forms and returns one string, which joins the results of
    // the forms.
    struct Works {
        const char* chunk;
        const char* result;
    };
    // Text written with true is read back by ReadUTFString() without a length, while text written
    // with false needs the length from the caller, here 2. A key that is not found gives
    // "<NoKey>Nope" from the localization, with or without arguments. The configuration gives an
    // empty string, or the default if one was passed, hence "|x".
    for (const Works& c : {
             Works{"return B.New().Capacity .. ' ' .. B.New('abc').Capacity", "0 3"},
             Works{"local x = B.New() x:WriteUTF('hi', true) x:WriteUTF('yo', false) x.Position = 0 "
                   "return x:ReadUTFString() .. x:ReadUTFString(2)",
                   "hiyo"},
             Works{"return R.LocalizationExtension.GetString('Nope') .. '|' .. "
                   "R.LocalizationExtension.GetString('Nope', {'a'})",
                   "<NoKey>Nope|<NoKey>Nope"},
             Works{"local c = R.GameEntry.Config return c:GetString('Nope') .. '|' .. c:GetString('Nope', 'x')", "|x"},
             Works{"local V = R.VersionUtility return type(V.New()) .. ' ' .. type(V.GetApplicableGameVersion()) .. ' ' "
                   ".. type(V.GetInternalResourceVersion())",
                   "userdata string number"},
             Works{"R.LuaExtension.TryGC() return 'ok'", "ok"},
         }) {
        EXPECT_EQ(h.Eval<std::string>(c.chunk), c.result) << c.chunk;
    }
}

}  // namespace

TEST(LuaBinderObjects, ShellFacadesAnswerWithoutABridgeOrConfig) {
    ScriptHarness h;
    h.Run("W = GameMain.Runtime.WebExtension");
    // The well-known MD5 test value for "abc", which also fixes the output as lower-case
    // hexadecimal.
    EXPECT_EQ(h.Eval<std::string>("return W.Md5('abc')"), "900150983cd24fb0d6963f7d28e17f72");
    // With nothing configured the address is nil and the store check is false, not nil; the
    // comparison with false tells the two apart.
    EXPECT_TRUE(h.Eval<bool>("return W.GetServerListUrl() == nil and W.IsAppStoreCheck() == false"));
    EXPECT_TRUE(h.Eval<bool>("return GameMain.Runtime.GameConfigExtension.GetGameConfig() == nil"));
    // The scene ids, and the configuration component's typed getters with their defaults.
    EXPECT_TRUE(h.Eval<bool>("local S = GameMain.Runtime.SceneType return S.MainCity == 3 and S.IntToEnum(1) == S.Login"));
    // GetString and GetInt hand back the caller's default for a missing key; GetBool is called
    // without one and gives false.
    EXPECT_TRUE(h.Eval<bool>("local c = GameMain.Runtime.GameEntry.Config "
                             "return c:GetString('Nope', 'x') == 'x' and c:GetInt('Nope', 7) == 7 and c:GetBool('Nope') == false"));
}

TEST(LuaBinderObjects, ScriptsPlaceScreenThingsThroughTheMainCamera) {
    ScriptHarness h;
    // Checked before a camera exists, so that the camera found later is surely the one made here.
    EXPECT_TRUE(h.Eval<bool>("return Engine.Camera.main == nil"));
    auto* eye = eng::GameObject::Create("MapCamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    // Orthographic, so that the distance to the point does not change its place on the screen and
    // the expected numbers stay whole.
    eye->AddComponent<eng::Camera>()->SetOrthographic(true);
    // p is local to this chunk; x, y and z are globals because the next Eval compares them in a
    // chunk of its own.
    h.Run("local p = Engine.Camera.main:WorldToScreenPoint(Vector3.New(0, 5, 0)) x, y, z = p.x, p.y, p.z");
    // z is the depth in front of the camera, 0 - (-10) = 10. The point lies straight ahead in x,
    // so 640 is the middle of the width. The numbers fit a 1280 by 720 view with a half height of
    // 5 units, where y = 5 is the top edge at 360 + 360 = 720.
    EXPECT_TRUE(h.Eval<bool>("return x == 640 and y == 720 and z == 10"));
    EXPECT_TRUE(h.Eval<bool>("return Engine.Camera.main.gameObject.name == 'MapCamera'"));
}

TEST(LuaBinderObjects, UiStateIsReadAndWrittenThroughEngineUi) {
    ScriptHarness h;
    auto* text = eng::GameObject::Create("Label")->AddComponent<eng::Text>();
    auto* slider = eng::GameObject::Create("Bar")->AddComponent<eng::Slider>();
    // Gives a C++ object a global name in Lua. The pointer comes in as the base eng::Object, so
    // the class to present it as is passed beside it. PushObject leaves the value on the Lua stack
    // and lua_setglobal takes it off again, so the stack ends as it began.
    auto global = [&](const char* name, eng::Object* object, std::type_index type) {
        h.State().PushObject(h.L(), object, type);
        lua_setglobal(h.L(), name);
    };
    global("label", text, typeid(eng::Text));
    global("bar", slider, typeid(eng::Slider));
    h.Run("label.text = 'Loading' label.color = Color.New(1, 0, 0, 1) bar.value = 2");
    // Read through the C++ pointers, which shows that the script wrote to the real components and
    // not to fields of a wrapper.
    EXPECT_EQ(text->GetText(), "Loading");
    EXPECT_EQ(text->Color(), base::Color(1, 0, 0, 1));
    EXPECT_EQ(slider->Value(), 1.0f);  // clamped to the default range
    EXPECT_TRUE(h.Eval<bool>("return tostring(label):find('Engine.UI.Text') ~= nil and bar.interactable"));
    // An unknown field name raises an error that contains the name, so a misspelt property in a
    // script is not silently accepted.
    EXPECT_NE(h.ErrorOf("label.nope = 1").find("nope"), std::string::npos);
}

TEST(LuaBinderLazy, EngineClassesRegisterOnceOnFirstRequireOrPush) {
    ScriptHarness h;
    // Counts the records of a class without its lazy entry, which bears the same path and would
    // otherwise be counted too. A result of 1 means the class was registered exactly once.
    auto classRecords = [&h](const std::string& path) {
        int n = 0;
        for (const auto& r : h.State().Classes().Registrations())
            if (r.path == path && r.kind != Kind::Preload) ++n;
        return n;
    };
    // rawget leaves metatables out of play, so looking for the class cannot itself set off its
    // registration.
    EXPECT_TRUE(h.Eval<bool>("return rawget(Engine, 'MeshCollider') == nil and rawget(Engine, 'LegacyAnimation') == nil"));
    EXPECT_TRUE(h.Eval<bool>("local M = require('Engine.MeshCollider') return type(M) == 'table' and M == Engine.MeshCollider"));
    // A second require has to give the same table, and the count after it shows that no second
    // record was added.
    EXPECT_TRUE(h.Eval<bool>("return require('Engine.MeshCollider') == Engine.MeshCollider"));
    EXPECT_EQ(classRecords("Engine.MeshCollider"), 1);
    EXPECT_EQ(h.Eval<int>("return require('Engine.BlendWeights').TwoBones"), 2);

    // The first push of an object of the type registers it too.
    eng::GameObject* go = eng::GameObject::Create("Animated");
    // Adding the component from C++ involves no script. It is the GetComponent call below that
    // hands the object to Lua for the first time and brings in its class.
    go->AddComponent<eng::LegacyAnimation>();
    h.Run("A = Engine.GameObject.Find('Animated'):GetComponent('LegacyAnimation')");
    // Checks with rawget that the class table is now really stored in Engine, and that the object
    // can be used at once.
    EXPECT_EQ(h.Eval<std::string>("return tostring(rawget(Engine, 'LegacyAnimation') ~= nil) .. ' ' .. tostring(A.isPlaying)"),
              "true false");
    EXPECT_EQ(classRecords("Engine.LegacyAnimation"), 1);
    EXPECT_EQ(h.Eval<int>("return require('Engine.RenderTexture').New(64, 32, 0).width"),
              64);
    // Drops the global that refers to the component before the test ends.
    h.Run("A = nil");
}

TEST(LuaBinderToolkit, TheFittedTextIsGlobalAndTheHelpersWorkFromScripts) {
    ScriptHarness h;
    // The class lives in the global table only and has no second name under GameMain.Runtime.
    EXPECT_TRUE(h.Eval<bool>("return type(AutoSuitText) == 'table' and GameMain.Runtime.AutoSuitText == nil"));
    eng::GameObject* go = eng::GameObject::Create("Choice");
    auto* dropdown = go->AddComponent<eng::Dropdown>();
    h.Run("local d = Engine.GameObject.Find('Choice'):GetComponent('Dropdown') "
          "GameMain.Runtime.UIFunctionUtillity.SetDropDownOptions(d, {{desc = 'a'}, 7, {desc = 'c'}, {}, {desc = 5}})");
    // Five entries go in and four come out. The bare 7 is no table and is skipped; the table
    // without desc and the one whose desc is the number 5 both stay as empty strings, so the
    // number is not turned into "5".
    EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"a", "c", "", ""}));
    h.Run("GameMain.Runtime.TransformUtility.SetPositionY(Engine.GameObject.Find('Choice').transform, 5)");
    EXPECT_FLOAT_EQ(go->GetTransform()->Position().y, 5);
    // With nothing in the scene for the ray to hit, the result is nil and not an error.
    EXPECT_TRUE(h.Eval<bool>("return GameMain.Runtime.UIFunctionUtillity.GetPhysics2DRaycast(Vector2.New(0, 0), "
                             "Vector2.New(0, 0)) == nil"));
}

TEST(LuaBinderDelegates, TheVideoPlayersDelegateConstructorsTakeEveryForm) {
    ScriptHarness h;
    auto* player = eng::GameObject::Create("Screen")->AddComponent<video::VideoPlayer>();
    // P, E and Seen are globals because the handlers and the later chunks all use them. They are
    // cleared again at the end, before references are counted.
    h.Run("P = Engine.GameObject.Find('Screen'):GetComponent('VideoPlayer') E = Engine.Video.VideoPlayer Seen = {}");
    struct Case {
        const char* make;
        const char* seen;  // after one invocation
    };
    for (const Case& c : {Case{"E.EventHandler(nil)", ""},
                          Case{"E.EventHandler(function(p) Seen[#Seen + 1] = p.gameObject.name end)", "Screen"},
                          Case{"E.EventHandler(function(t, p) Seen[#Seen + 1] = t.tag .. p.gameObject.name end, {tag = 'T:'})",
                               "T:Screen"}}) {
        // Seen is renewed and the previous handler replaced in one chunk, so a case notes only its
        // own call.
        h.Run(std::string("Seen = {} P.started = ") + c.make);
        // The handler may be empty after the nil form, so it is tested before the call. With a
        // table as second argument, the function gets that table first and the player after it:
        // 'T:' .. 'Screen' gives "T:Screen".
        if (player->started) player->started(*player);
        EXPECT_EQ(h.Eval<std::string>("return table.concat(Seen)"), c.seen) << c.make;
    }
    EXPECT_NE(h.ErrorOf("E.EventHandler(5)"), "");
    EXPECT_NE(h.ErrorOf("E.EventHandler(function() end, 5)"), "");
    // This handler gets two arguments, the player and the message, and keeps only the message.
    h.Run("P.errorReceived = E.ErrorEventHandler(function(p, m) Seen = {m} end)");
    player->errorReceived(*player, "broken");
    EXPECT_EQ(h.Eval<std::string>("return Seen[1]"), "broken");
    // The order matters: first the player lets go of its handlers, then the globals are dropped,
    // and only then can the collection free what they held.
    h.Run("P.started = nil P.errorReceived = nil P = nil E = nil Seen = nil collectgarbage()");
    h.Step(2);
    // Zero shows that neither the handlers nor the player's wrapper left a counted reference
    // behind. It is checked after the collection and the two steps, not right after the
    // assignments.
    EXPECT_EQ(h.State().LiveRefCount(), 0);
    // Assigning nil from Lua has to leave the C++ handlers empty, so that a test such as the one
    // in the loop above skips them.
    EXPECT_FALSE(player->started);
    EXPECT_FALSE(player->errorReceived);
}
