#pragma once
#include <array>
#include <string>

#include "platform/base/OrderedMap.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaTable.h"
#include "ui/IAnimation.h"

namespace GameMain::Runtime {

class TabViewItem;

// Shows one of its TabViewItem pages at a time. A switch shows the new page and hides the
// old one, with or without their animations, and refuses other switches (they only run
// their callback) until it has finished: then IsPlayed is false again and its CallBack runs.
// The pages are those active under the group when it is created, in hierarchy order; a page
// without a KeyName is known by its 1-based position ("2").
class TabViewGroup final : public eng::ScriptComponent {
public:
    void InitKeyTable(const std::string& key, const luab::LuaTable& luaTable);
    void SwitchTab(const std::string& key, bool isFirstOpen, const luab::LuaRef& userdata, Action CallBack);
    void ImmediateSwitchTab(const std::string& key, bool isFirstOpen, const luab::LuaRef& userdata, Action CallBack);
    // Hides the current page at once. A switch in progress is stopped, its pages' animations
    // with it, and its CallBack runs, last.
    void OnClose();

    bool IsPlayed() const { return isPlayed; }
    TabViewItem* Page(const std::string& key) const;
    int PageCount() const { return static_cast<int>(itemMap.size()); }

    std::string ChooseNameKey;

    static void RegisterType();

protected:
    void Awake() override;

private:
    enum class Mode { Animated, Immediate };
    void Switch(Mode mode, const std::string& key, bool isFirstOpen, const luab::LuaRef& userdata, Action CallBack);
    // Ends the switch `run` unless a later one or OnClose has taken its place.
    void Finish(int run);
    Action FinishOf(int run);

    base::OrderedMap<std::string, eng::Ref<TabViewItem>> itemMap;
    bool isPlayed = false;
    int m_Run = 0;
    Action m_CallBack;
    std::array<eng::Ref<TabViewItem>, 2> m_Switching;  // the new page and the old one
};

}  // namespace GameMain::Runtime
