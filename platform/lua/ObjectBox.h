#pragma once
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/lua/ClassInfo.h"

namespace luab {

// The payload of every userdata the binding makes: an engine object held weakly, or a plain
// object owned until the userdata is collected.
struct ObjectBox {
    void* ptr = nullptr;  // the object as `cls`'s C++ type
    const ClassInfo* cls = nullptr;
    eng::Ref<eng::Object> ref;    // engine objects
    std::shared_ptr<void> owner;  // plain objects

    bool IsDestroyed() const { return cls->engine && ref.IsNull(); }

    // The box at `index`, or null when that value is not one of ours.
    static ObjectBox* At(lua_State* L, int index);
    // Pointer to the object as `target`, or null when the object is destroyed or not of
    // that class.
    void* As(std::type_index target) const;
};

}  // namespace luab
