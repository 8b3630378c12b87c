#pragma once
#include <any>
#include <cstdint>
#include <memory>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"

namespace GameMain::Runtime {

// What a show of an Entity carries: the entity's id, a type id the system never reads, and
// where the object goes (local position and rotation). Only its derived records are made.
class EntityData {
public:
    virtual ~EntityData() = default;

    int32_t Id() const { return m_Id; }
    int32_t TypeId() const { return m_TypeId; }
    base::Vector3 Position() const { return m_Position; }
    void SetPosition(base::Vector3 position) { m_Position = position; }
    base::Quaternion Rotation() const { return m_Rotation; }
    void SetRotation(base::Quaternion rotation) { m_Rotation = rotation; }

    // The record of class T a show's user data carries (given by C++ or by a script), or null.
    template <typename T>
    static std::shared_ptr<T> From(const std::any& userData) {
        if (const auto* given = std::any_cast<std::shared_ptr<T>>(&userData)) return *given;
        luab::LuaRef ref = luab::LuaRef::FromAny(userData);
        if (ref.Type() != LUA_TUSERDATA) return nullptr;
        return ref.As<std::shared_ptr<T>>().value_or(nullptr);
    }

protected:
    EntityData(int32_t entityId, int32_t typeId) : m_Id(entityId), m_TypeId(typeId) {}

private:
    int32_t m_Id;
    int32_t m_TypeId;
    base::Vector3 m_Position = base::Vector3::Zero();
    base::Quaternion m_Rotation = base::Quaternion::Identity();
};

}  // namespace GameMain::Runtime
