#pragma once
#include <any>
#include <memory>
#include <string>

#include "platform/lua/LuaRef.h"
#include "scripting/Entity.h"
#include "scripting/LuaEntityData.h"

namespace GameMain::Runtime {

class LuaComponent;

// An Entity whose show and hide go to the global script table named after its group
// ("<group>Group": "OnShow" and "OnHide" with the data, the object and this logic), or, for
// a show whose user data is a function, to that function once (with the object and this
// logic), which is released after the call whatever it does. The group gets "OnHide" only
// for a show it saw: a successful group "OnShow" arms it, a callback show, a failed "OnShow"
// or invalid data disarms it. Script errors reach the module, which logs them. The group's
// "OnShow" and "OnHide" of one show get the same data userdata.
class LuaEntity final : public Entity {
public:
    const std::shared_ptr<LuaEntityData>& LuaData() const { return m_LuaData; }
    bool NeedCallOnHideMethod() const { return needCallOnHideMethod; }

    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    luab::LuaRef NewDataBox(LuaComponent& lua) const;

    std::shared_ptr<LuaEntityData> m_LuaData;
    luab::LuaRef m_ShownData;  // m_LuaData's userdata, held from the group's "OnShow" to its "OnHide"
    bool needCallOnHideMethod = false;
    std::string m_luaEntityGroup;
};

}  // namespace GameMain::Runtime
