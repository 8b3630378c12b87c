#pragma once
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/lua/LuaRef.h"
#include "scripting/LuaMapExtend.h"
#include "ui/IAnimation.h"
#include "ui/IAnimationProxy.h"

namespace GameMain::Runtime {

class UIAnimation;

// One page of a TabViewGroup: a widget bridge with its own script table that owns an open, a
// close and further animations. Show and Hide tell the table ("OnAddListener"/"OnShow",
// "OnRemoveListener"/"OnHide", protected) and then play the animation, with the caller's
// callback chained after the script's own callbacks and before Play. A page shown again
// while shown first gets "OnRemoveListener", so the table's control bindings stay paired.
class TabViewItem final : public LuaMapExtend, public IAnimationProxy {
public:
    // Binds the table, calls its "OnInit" (table, page), then OnInit of the animations.
    void SetLuaTable(const luab::LuaTable& table) override;
    void Show(const luab::LuaRef& userdata, bool isimmediately, Action showCallBack);
    void Hide(const luab::LuaRef& userdata, bool isimmediately, Action hideCallBack);
    // Stops the open and close animations (their callbacks go with them).
    void StopAnimations();
    bool IsShown() const { return m_Shown; }
    // Runs a page or switch callback when there is one; a script error in it is logged
    // ("Lua exception : {0}\n {1}") and goes no further.
    static void RunCallback(const Action& callback);

    std::string KeyName;

    static void RegisterType();

private:
    // OnInit of each animation not yet handed the page: a page inactive when its table was
    // bound meets its animations only once it is first shown.
    void InitNewAnimations();

    std::vector<eng::Ref<UIAnimation>> m_Inited;
    bool m_Shown = false;
};

}  // namespace GameMain::Runtime
