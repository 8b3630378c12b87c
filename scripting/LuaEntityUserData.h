#pragma once
#include <optional>
#include <string>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaRef.h"

namespace GameMain::Runtime {

class LuaEntityLogic;

// The show argument of a LuaEntityLogic: which entity script it runs ("Entity.{0}Entity"),
// what its table's OnShow gets, and where the object goes. Absent optional values leave the
// object's own; a preload runs only OnInitCallBack and goes straight back to the pool.
class LuaEntityUserData {
public:
    explicit LuaEntityUserData(std::string entityName, luab::LuaRef userData = {})
        : EntityName(std::move(entityName)), UserData(std::move(userData)) {}

    std::string EntityName;
    luab::LuaRef UserData;
    bool IsPreLoad = false;
    luab::Delegate<LuaEntityLogic*> OnInitCallBack;
    eng::Ref<eng::Transform> Parent;
    std::optional<base::Vector3> Position;
    std::optional<base::Quaternion> Rotation;
    std::optional<base::Vector3> Scale;
};

}  // namespace GameMain::Runtime
