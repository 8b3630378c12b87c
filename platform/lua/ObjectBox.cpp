#include "platform/lua/ObjectBox.h"

#include <cstring>

namespace luab {

const char ObjectBox::kTag = 0;

void ObjectBox::Collect(lua_State* L, int index) {
    ObjectBox* box = At(L, index);
    if (!box) return;
    if (t_LookedUp == box) t_LookedUp = nullptr;
    box->~ObjectBox();
    // A value resurrected by another finaliser then reads as not ours instead of a dead box.
    std::memset(static_cast<void*>(box), 0, sizeof(ObjectBox));
}

void* ObjectBox::As(std::type_index target) const {
    if (IsDestroyed()) return nullptr;
    void* p = ptr;
    for (const ClassInfo* c = cls; c;) {
        if (c->type == target) return p;
        if (!c->baseType || !c->toBase) return nullptr;
        p = c->toBase(p);
        if (*c->baseType == target) return p;
        c = c->Base();
    }
    return nullptr;
}

}  // namespace luab
