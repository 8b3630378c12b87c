#include "ui/TabViewItem.h"

#include <algorithm>
#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/lua/ScriptError.h"
#include "scripting/LuaComponent.h"
#include "ui/UIAnimation.h"

namespace GameMain::Runtime {

void TabViewItem::SetLuaTable(const luab::LuaTable& table) {
    bool bound = luaItem.IsValid();
    LuaMapExtend::SetLuaTable(table);
    if (bound) return;  // refused: the first table stays
    if (luaItem.IsValid()) LuaComponent::SafeCallOn(luaItem, "OnInit", luaItem, this);
    InitNewAnimations();
}

void TabViewItem::InitNewAnimations() {
    std::vector<UIAnimation*> all = {OpenAnimation(), CloseAnimation()};
    for (const eng::Ref<UIAnimation>& other : otherAnimationList()) all.push_back(other.Get());
    for (UIAnimation* animation : all) {
        if (!animation) continue;
        eng::Ref<UIAnimation> ref(animation);
        if (std::find(m_Inited.begin(), m_Inited.end(), ref) != m_Inited.end()) continue;
        m_Inited.push_back(ref);
        animation->OnInit(this);
    }
}

void TabViewItem::Show(const luab::LuaRef& userdata, bool isimmediately, Action showCallBack) {
    GetGameObject()->SetActive(true);
    if (luaItem.IsValid()) InitNewAnimations();
    UIAnimation* animation = isimmediately ? nullptr : OpenAnimation();
    if (animation) animation->AnimationReset();
    if (luaItem.IsValid()) {
        if (m_Shown) LuaComponent::SafeCallOn(luaItem, "OnRemoveListener", luaItem);
        LuaComponent::SafeCallOn(luaItem, "OnAddListener", luaItem);
        LuaComponent::SafeCallOn(luaItem, "OnShow", luaItem, OpenAnimation(), userdata);
    }
    m_Shown = true;
    animation = isimmediately ? nullptr : OpenAnimation();
    if (!animation) {
        RunCallback(showCallBack);
        return;
    }
    animation->OnEnd(std::move(showCallBack));
    animation->Play();
}

void TabViewItem::Hide(const luab::LuaRef& userdata, bool isimmediately, Action hideCallBack) {
    UIAnimation* animation = isimmediately ? nullptr : CloseAnimation();
    if (animation) animation->AnimationReset();
    if (luaItem.IsValid()) {
        LuaComponent::SafeCallOn(luaItem, "OnRemoveListener", luaItem);
        LuaComponent::SafeCallOn(luaItem, "OnHide", luaItem, CloseAnimation(), userdata);
    }
    m_Shown = false;
    animation = isimmediately ? nullptr : CloseAnimation();
    if (!animation) {
        GetGameObject()->SetActive(false);
        RunCallback(hideCallBack);
        return;
    }
    eng::Ref<TabViewItem> self(this);
    eng::Ref<UIAnimation> played(animation);
    animation->OnEnd([self, played, hideCallBack = std::move(hideCallBack)] {
        if (TabViewItem* page = self.Get()) page->GetGameObject()->SetActive(false);
        if (UIAnimation* a = played.Get()) a->AnimationReset();
        RunCallback(hideCallBack);
    });
    animation->Play();
}

void TabViewItem::RunCallback(const Action& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const luab::ScriptError& e) {
        LuaComponent::LogException(e.what(), e.Traceback());
    }
}

void TabViewItem::StopAnimations() {
    if (UIAnimation* open = OpenAnimation()) open->Stop();
    if (UIAnimation* close = CloseAnimation()) close->Stop();
}

void TabViewItem::RegisterType() {
    eng::ComponentTypes::Register<TabViewItem>("TabViewItem")
        .Field("variables", &TabViewItem::variables)
        .Field("KeyName", &TabViewItem::KeyName);
}

}  // namespace GameMain::Runtime
