#pragma once
#include <cstdint>
#include <string>

#include "platform/lua/LuaRef.h"
#include "scripting/EntityData.h"

namespace GameMain::Runtime {

// The show record of a LuaEntity: the group it is shown in and what the show hands to the
// script side. A missing user data is replaced by a fresh empty table, so UserData is never
// nil while the script state is open.
class LuaEntityData final : public EntityData {
public:
    LuaEntityData(int32_t entityId, int32_t typeId, std::string groupName, luab::LuaRef userData);

    const std::string& GroupName() const { return m_groupName; }
    const luab::LuaRef& UserData() const { return m_userData; }
    // Drops the reference to a one-shot callback once it has run.
    void ReleaseUserData() { m_userData.Reset(); }

private:
    std::string m_groupName;
    luab::LuaRef m_userData;
};

}  // namespace GameMain::Runtime
