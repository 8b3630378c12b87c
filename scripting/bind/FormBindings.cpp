/*
 * Registers the UI forms, animations, tab widgets and a static UI library with the script
 * registrar. Every bind function opens a class or library, chains its members and closes it again.
 * Lambdas stand between script and native code wherever the two signatures differ: optional script
 * values become std::any, script callbacks become Action, and designer variables cross as copies.
 * Nothing is stored here between calls; the state belongs to the native objects that the accessors
 * reach.
 */
#include "scripting/bind/FormBindings.h"

#include <lua.hpp>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/engine/world/Camera.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIModule.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/NativeFunction.h"
#include "platform/lua/OrderedDict.h"
#include "platform/lua/Registrar.h"
#include "platform/lua/Shared.h"
#include "scripting/LuaMapExtend.h"
#include "scripting/LuaUGuiForm.h"
#include "scripting/UGuiForm.h"
#include "scripting/UIExtension.h"
#include "scripting/VariableArray.h"
#include "platform/engine/GameError.h"
#include "ui/IAnimationProxy.h"
#include "ui/LayerToggle.h"
#include "ui/TabContainer.h"
#include "ui/TabItem.h"
#include "ui/TabViewGroup.h"
#include "ui/TabViewItem.h"
#include "ui/ToggleTabGroup.h"
#include "ui/TweenProxy.h"
#include "ui/UIAnimation.h"

namespace GameMain::Runtime {

using luab::LuaRef;
using luab::Registrar;

namespace {

// An absent optional gives an empty any, so native code can ask has_value() instead of having to
// know about script values. One that is present is converted by ToAny.
std::any UserData(const std::optional<LuaRef>& userData) { return userData ? userData->ToAny() : std::any(); }

// A callback from a script function, a delegate or nil (no callback).
Action ActionOf(luab::Delegate<> callback) {
    // An empty delegate has to give an empty Action. Wrapped in the lambda below it would look
    // like a real callback to code that tests the Action, and calling it would then invoke an
    // empty delegate.
    if (callback.Empty()) return {};
    // The delegate is moved into the lambda, so the script callback is held for as long as the
    // Action or a copy of it lives.
    return [callback = std::move(callback)] { callback(); };
}

// The designer variables as scripts hold them: a copy, read by name.
void BindVariableArray(Registrar& r) {
    // Scripts get only Count and Get, so an array they hold is read-only to them. Get is a raw
    // function because the type it returns depends on the value stored under the name.
    // BindLuaMapExtend exposes the same type without registering it, so it relies on this
    // registration.
    r.BeginHiddenClass<VariableArray>("VariableArray")
        .Property("Count", [](VariableArray& v) { return static_cast<int>(v.Count()); })
        .RawFunction("Get",
                     [](lua_State* L) {
                         // The count includes self: v:Get("hp") puts 2 values on the stack and
                         // passes, while v.Get("hp") puts 1 there and is reported as a call that
                         // fits no overload.
                         if (lua_gettop(L) != 2) luab::RaiseNoOverload(L, "VariableArray.Get", "(VariableArray, string)");
                         VariableArray& self = luab::CheckSelf<VariableArray>(L, 1);
                         std::string name = luab::Check<std::string>(L, 2);
                         // When Get finds nothing to return, the optional is empty and the script
                         // sees nil, not an error.
                         std::optional<VariableValue> value = self.Get(name);
                         // The visitor picks the Push overload for the alternative that is held. A
                         // type added to VariableValue therefore needs a luab::Push overload of
                         // its own, or this line stops compiling.
                         if (value)
                             std::visit([L](const auto& v) { luab::Push(L, v); }, *value);
                         else
                             lua_pushnil(L);
                         // Both branches leave exactly one value on the stack, and this count
                         // tells Lua to take that one.
                         return 1;
                     })
        .EndClass();
}

// Each call makes a new object that shares nothing with the component's member, so a later
// assignment to the member does not change the array a script already holds. As every read of the
// property copies, a script that reads many names does better to keep the array in a local.
std::shared_ptr<VariableArray> CopyOf(const VariableArray& variables) { return std::make_shared<VariableArray>(variables); }

// A null pointer clears the target to an empty array. Otherwise the contents are copied into it,
// so the component keeps its own object and never shares the script's.
void Assign(VariableArray& to, const std::shared_ptr<VariableArray>& from) { to = from ? *from : VariableArray(); }

// Builds the plain pointer list that scripts read as otherAnimationList. It is a new vector on
// each read, so changing it does not change the owner's list.
std::vector<UIAnimation*> Others(const IAnimationProxy& owner) {
    std::vector<UIAnimation*> out;
    // References that resolve to null are skipped, so positions can shift: from A, null, C the
    // script gets A, C, with C second and not third.
    for (const eng::Ref<UIAnimation>& a : owner.otherAnimationList())
        if (UIAnimation* animation = a.Get()) out.push_back(animation);
    return out;
}

}  // namespace

void BindTweenProxy(Registrar& r) {
    r.BeginClass<TweenProxy, eng::ScriptComponent>("TweenProxy")
        .Method("OnStart", &TweenProxy::OnStart)
        .Method("OnClose", &TweenProxy::OnClose)
        .EndClass();
}

// These are functions of a library, called without an object. Where several lambdas follow one
// name, they are the argument shapes a script may use for it.
void BindUIExtension(Registrar& r) {
    r.BeginStaticLibrary("UIExtension");
    // Runs on the target's own component, so that it ends with it.
    r.Function("FadeToAlpha", [](eng::CanvasGroup* group, float alpha, double duration) {
        // FadeToAlpha only makes the task; StartTask on the group is what runs it. A null group
        // starts nothing, and the script gets no result in either case.
        if (group) group->StartTask(UIExtension::FadeToAlpha(group, alpha, duration));
    });
    r.Function("SmoothValue", [](eng::Slider* slider, float value, double duration) {
        // As with the fade, the slider itself runs the task, and a null slider makes the call do
        // nothing.
        if (slider) slider->StartTask(UIExtension::SmoothValue(slider, value, duration));
    });
    // The answer depends on the id alone. The string and the module are accepted so that
    // HasUIForm(3, "Main") and HasUIForm(ui, 3, "Main") resolve too, and both end up as
    // HasUIForm(3).
    r.Function("HasUIForm", [](int id) { return UIExtension::HasUIForm(id); },
               [](int id, std::string_view) { return UIExtension::HasUIForm(id); },
               [](fw::UIModule*, int id, std::string_view) { return UIExtension::HasUIForm(id); });
    r.Function("GetUIForm", [](int id) { return UIExtension::GetUIForm(id); },
               [](int id, std::string_view) { return UIExtension::GetUIForm(id); });
    // The number taken here is the serialId of an open form, not the id that HasUIForm and
    // GetUIForm take. The other two shapes name the form by its object, and the last of them also
    // passes the module on.
    r.Function("CloseUIForm", [](int serialId) { UIExtension::CloseUIForm(serialId); },
               [](UGuiForm* form) { UIExtension::CloseUIForm(form); },
               [](fw::UIModule* ui, UGuiForm* form) { UIExtension::CloseUIForm(ui, form); });
    r.Function("OpenUIForm", [](int id) { return UIExtension::OpenUIForm(id); },
               [](int id, LuaRef) { return UIExtension::OpenUIForm(id); },
               [](fw::UIModule*, int id, LuaRef) { return UIExtension::OpenUIForm(id); });
    r.Function("GetLuaFormLogic", [](int id) { return UIExtension::GetLuaFormLogic(id); });
    // The lambda fixes the one signature that scripts see, a single form argument.
    r.Function("RefocusUIForm", [](UGuiForm* form) { UIExtension::RefocusUIForm(form); });
    r.Function("GetAllLoadedUIForms", &UIExtension::GetAllLoadedUIForms);
    r.Function("CloseAllOpenUIFormExcept", [](UGuiForm* form) { UIExtension::CloseAllOpenUIFormExcept(form); });
    r.Function("CloseAllOpenUIForm", &UIExtension::CloseAllOpenUIForm);
    r.Function("CloseGroupAllOpenUIForm", &UIExtension::CloseGroupAllOpenUIForm);
    r.Function("IsGroupHaveOpenUIForm", &UIExtension::IsGroupHaveOpenUIForm);
    r.Function("GetUICamera", &UIExtension::GetUICamera);
    r.EndStaticLibrary();
}

// Close has two shapes: with at most the user data, where the native side decides about the fade,
// and with the user data followed by ignoreFade. The flag comes second, so it can only be given
// together with the data argument. The properties have a getter and no setter, which makes them
// read-only for scripts.
void BindUGuiForm(Registrar& r) {
    r.BeginClass<UGuiForm, fw::UIFormLogic>("UGuiForm")
        .Method("Close", [](UGuiForm& f, std::optional<LuaRef> userData) { f.Close(UserData(userData)); },
                [](UGuiForm& f, LuaRef userData, bool ignoreFade) { f.Close(userData.ToAny(), ignoreFade); })
        .Method("PlayUISound", &UGuiForm::PlayUISound)
        .StaticFunction("SetMainFont", [](std::shared_ptr<eng::Font> font) { UGuiForm::SetMainFont(std::move(font)); })
        .Property("CanvasGroup", &UGuiForm::CanvasGroup)
        .Property("OriginalDepth", &UGuiForm::OriginalDepth)
        .Property("Depth", &UGuiForm::Depth)
        .Property("Tween", &UGuiForm::Tween)
        .Property("IsShow", &UGuiForm::IsShow)
        .Constant("DepthFactor", UGuiForm::DepthFactor)
        .EndClass();
}

// OnStart, OnEnd, Play and Stop return the animation itself, so calls can be chained, as in
// a:OnStart(f):OnEnd(g):Play(). AnimationReset returns nothing and so can only end a chain.
void BindUIAnimation(Registrar& r) {
    // OnInit takes any component and asks with dynamic_cast whether it is also an IAnimationProxy.
    // For a component that does not implement the interface the cast gives null, and that null is
    // what the native OnInit receives.
    r.BeginClass<UIAnimation, eng::ScriptComponent>("UIAnimation")
        .Method("OnInit",
                [](UIAnimation& a, eng::Component* owner) { a.OnInit(dynamic_cast<IAnimationProxy*>(owner)); })
        .Method("OnStart",
                [](UIAnimation& a, luab::Delegate<> callback) {
                    // ActionOf turns an empty callback into an empty Action, so a script can pass
                    // nil when it wants none.
                    a.OnStart(ActionOf(std::move(callback)));
                    // The address of the same component goes back to the script, not a copy of it.
                    return &a;
                })
        .Method("OnEnd",
                [](UIAnimation& a, luab::Delegate<> callback) {
                    // Converted in the same way as for OnStart; the animation takes over the
                    // callback.
                    a.OnEnd(ActionOf(std::move(callback)));
                    return &a;
                })
        .Method("Play",
                [](UIAnimation& a) {
                    // The native result is not used here; the chain value is returned separately
                    // below.
                    a.Play();
                    return &a;
                })
        .Method("AnimationReset", [](UIAnimation& a) { a.AnimationReset(); })
        .Method("Stop",
                [](UIAnimation& a) {
                    // Returning the animation after a stop lets a script set callbacks and play it
                    // again in one expression.
                    a.Stop();
                    return &a;
                })
        .Property("AnimationType", &UIAnimation::GetAnimationType, &UIAnimation::SetAnimationType)
        .Property("IsPlaying", [](UIAnimation& a) { return a.IsPlaying(); })
        .EndClass();
}

void BindLuaUGuiForm(Registrar& r) {
    // Registers the array type along with the first class whose variables property hands it out.
    BindVariableArray(r);
    // These four accessors are kept in locals because each pair is registered twice, as
    // openAnimation and OpenAnimation and likewise for the closing one. Both spellings reach the
    // same native getter and setter, so a change made through one is seen through the other.
    auto openGet = [](LuaUGuiForm& f) { return f.OpenAnimation(); };
    auto openSet = [](LuaUGuiForm& f, UIAnimation* a) { f.SetOpenAnimation(a); };
    auto closeGet = [](LuaUGuiForm& f) { return f.CloseAnimation(); };
    // Writing goes through the native setter and not straight into a field, so whatever that
    // setter does also happens for scripts.
    auto closeSet = [](LuaUGuiForm& f, UIAnimation* a) { f.SetCloseAnimation(a); };
    // Close is bound again with LuaUGuiForm as its receiver, so that the call is looked up from
    // the derived class. The variables property copies in both directions: to change the form's
    // variables a script must assign a whole array, and assigning nil empties them. ViewPath and
    // CtrlPath are class constants, read through an instance and returned as new strings.
    r.BeginClass<LuaUGuiForm, UGuiForm>("LuaUGuiForm")
        .Method("UpdateVariables", &LuaUGuiForm::UpdateVariables)
        .Method("SetShow", &LuaUGuiForm::SetShow)
        .Method("Close", [](LuaUGuiForm& f, std::optional<LuaRef> userData) { f.Close(UserData(userData)); },
                [](LuaUGuiForm& f, LuaRef userData, bool ignoreFade) { f.Close(userData.ToAny(), ignoreFade); })
        .Method("AddClick", &LuaUGuiForm::AddClick)
        .Method("AddToggleTabGroupSwitchTab", &LuaUGuiForm::AddToggleTabGroupSwitchTab)
        .Method("AddInputFieldEndEdit", &LuaUGuiForm::AddInputFieldEndEdit)
        .Method("AddInputFieldValueChange", &LuaUGuiForm::AddInputFieldValueChange)
        .Method("AddEventListener", &LuaUGuiForm::AddEventListener)
        .Method("RemoveEventListener", &LuaUGuiForm::RemoveEventListener)
        .Method("RemoveClick", &LuaUGuiForm::RemoveClick)
        .Method("AddEventListenerNew", &LuaUGuiForm::AddEventListenerNew)
        .Method("RemoveEventListenerNew", &LuaUGuiForm::RemoveEventListenerNew)
        .Property("variables", [](LuaUGuiForm& f) { return CopyOf(f.variables); },
                  [](LuaUGuiForm& f, std::shared_ptr<VariableArray> v) { Assign(f.variables, v); })
        .Field("viewTable", &LuaUGuiForm::viewTable)
        .Field("ctrlTable", &LuaUGuiForm::ctrlTable)
        .Property("openAnimation", openGet, openSet)
        .Property("closeAnimation", closeGet, closeSet)
        .Field("EnableUpdate", &LuaUGuiForm::EnableUpdate)
        .Property("OpenAnimation", openGet, openSet)
        .Property("CloseAnimation", closeGet, closeSet)
        .Property("ViewPath", [](LuaUGuiForm&) { return std::string(LuaUGuiForm::ViewPath); })
        .Property("CtrlPath", [](LuaUGuiForm&) { return std::string(LuaUGuiForm::CtrlPath); })
        .Property("otherAnimationList", [](LuaUGuiForm& f) { return Others(f); })
        .EndClass();
}

// The variables property follows the same copy rules as on LuaUGuiForm, nil included. The luaItem
// member is bound as a field, so a script reads and writes it directly.
void BindLuaMapExtend(Registrar& r) {
    r.BeginClass<LuaMapExtend, eng::ScriptComponent>("LuaMapExtend")
        .Method("SetLuaTable", &LuaMapExtend::SetLuaTable)
        .Method("AddEventListener", &LuaMapExtend::AddEventListener)
        .Method("RemoveEventListener", &LuaMapExtend::RemoveEventListener)
        .Method("AddEventListenerNew", &LuaMapExtend::AddEventListenerNew)
        .Method("RemoveEventListenerNew", &LuaMapExtend::RemoveEventListenerNew)
        .Property("variables", [](LuaMapExtend& m) { return CopyOf(m.variables); },
                  [](LuaMapExtend& m, std::shared_ptr<VariableArray> v) { Assign(m.variables, v); })
        .Field("luaItem", &LuaMapExtend::luaItem)
        .EndClass();
}

// Tab bars and tab pages.

void BindToggleTabGroup(Registrar& r) {
    // The getter of onSwitchTab returns a pointer to the event inside the group, so listeners that
    // a script adds go to the event the group itself owns.
    r.BeginClass<ToggleTabGroup, eng::ToggleGroup>("ToggleTabGroup")
        .Method("SwitchTab", &ToggleTabGroup::SwitchTab)
        .Method("SetTabActive", &ToggleTabGroup::SetTabActive)
        // The event stays the group's: writing nil drops the listeners scripts added to it.
        .Property("onSwitchTab", [](ToggleTabGroup& g) -> eng::ControlEventBase* { return &g.onSwitchTab; },
                  [](ToggleTabGroup& g, eng::ControlEventBase* e) {
                      // Assigning the event to itself, as in g.onSwitchTab = g.onSwitchTab,
                      // changes nothing and keeps the listeners. Without this test it would end in
                      // the error below.
                      if (e == &g.onSwitchTab) return;
                      // The event is a member of the group and cannot be swapped for another one,
                      // so a foreign event is refused with an error and the listeners stay as they
                      // were.
                      if (e) throw eng::GameError("onSwitchTab takes only nil (to drop its listeners) or itself");
                      // Only nil gets this far.
                      g.onSwitchTab.RemoveAllListeners();
                  })
        .Property("interactable", &ToggleTabGroup::Interactable, &ToggleTabGroup::SetInteractable)
        .Property("ChooseKey", [](ToggleTabGroup& g) { return g.ChooseKey(); })
        .Property("IsChoose", &ToggleTabGroup::IsChoose)
        .EndClass();
}

// BtnDic is handed out as the shared pointer itself, so script and container work on one map and
// an entry added by either is seen by the other. That differs from the variables properties, which
// copy.
void BindTabContainer(Registrar& r) {
    r.BeginClass<TabContainer, eng::ScriptComponent>("TabContainer")
        .Method("InitTabState", &TabContainer::InitTabState)
        .Method("ShowTab", &TabContainer::ShowTab)
        .Field("UIId", &TabContainer::UIId)
        .Field("UIObj", &TabContainer::UIObj)
        .Field("TabItems", &TabContainer::TabItems)
        .Property("BtnDic", [](TabContainer& t) { return t.BtnDic; },
                  [](TabContainer& t, std::shared_ptr<TabContainer::ButtonMap> map) {
                      // Nil is replaced by a new empty map, so a write from a script never leaves
                      // the container with a null pointer.
                      t.BtnDic = map ? std::move(map) : std::make_shared<TabContainer::ButtonMap>();
                  })
        .Property("TabName", [](TabContainer& t) -> std::optional<std::string> {
            // An empty name becomes nil because an empty string counts as true in Lua; this way a
            // plain test such as if t.TabName then works.
            if (t.TabName().empty()) return std::nullopt;
            return t.TabName();
        })
        .EndClass();
}

// The user data stays a LuaRef all the way here, whereas the forms' Close turns it into std::any.
// Both switch functions take the same four arguments in the same order.
void BindTabViewGroup(Registrar& r) {
    r.BeginClass<TabViewGroup, eng::ScriptComponent>("TabViewGroup")
        .Method("InitKeyTable", &TabViewGroup::InitKeyTable)
        .Method("ImmediateSwitchTab",
                [](TabViewGroup& g, std::string key, bool isFirstOpen, LuaRef userdata, luab::Delegate<> callBack) {
                    // An empty callBack arrives as an empty Action, meaning that nobody is to be
                    // told.
                    g.ImmediateSwitchTab(key, isFirstOpen, userdata, ActionOf(std::move(callBack)));
                })
        .Method("SwitchTab",
                [](TabViewGroup& g, std::string key, bool isFirstOpen, LuaRef userdata, luab::Delegate<> callBack) {
                    // Same conversion as above; only the native function that is called differs.
                    g.SwitchTab(key, isFirstOpen, userdata, ActionOf(std::move(callBack)));
                })
        .Method("OnClose", &TabViewGroup::OnClose)
        .Field("ChooseNameKey", &TabViewGroup::ChooseNameKey)
        .Property("IsPlayed", &TabViewGroup::IsPlayed)
        .EndClass();
}

// The item has LuaMapExtend as its base, and SetLuaTable is bound again so that scripts reach the
// item's own version.
void BindTabViewItem(Registrar& r) {
    // Unlike on LuaUGuiForm, the animations have one spelling each here, with a capital first
    // letter.
    auto openGet = [](TabViewItem& p) { return p.OpenAnimation(); };
    auto openSet = [](TabViewItem& p, UIAnimation* a) { p.SetOpenAnimation(a); };
    auto closeGet = [](TabViewItem& p) { return p.CloseAnimation(); };
    auto closeSet = [](TabViewItem& p, UIAnimation* a) { p.SetCloseAnimation(a); };
    r.BeginClass<TabViewItem, LuaMapExtend>("TabViewItem")
        .Method("SetLuaTable", &TabViewItem::SetLuaTable)
        .Method("Show",
                [](TabViewItem& p, LuaRef userdata, bool isimmediately, luab::Delegate<> showCallBack) {
                    // The callback is moved on to the native Show, which then holds it; an empty
                    // one becomes an empty Action.
                    p.Show(userdata, isimmediately, ActionOf(std::move(showCallBack)));
                })
        .Method("Hide",
                [](TabViewItem& p, LuaRef userdata, bool isimmediately, luab::Delegate<> hideCallBack) {
                    // Mirrors Show with the same argument order, so a script can switch between
                    // the two without rearranging its arguments.
                    p.Hide(userdata, isimmediately, ActionOf(std::move(hideCallBack)));
                })
        .Field("KeyName", &TabViewItem::KeyName)
        .Property("OpenAnimation", openGet, openSet)
        .Property("CloseAnimation", closeGet, closeSet)
        .Property("otherAnimationList", [](TabViewItem& p) { return Others(p); })
        .EndClass();
}

}  // namespace GameMain::Runtime
