#pragma once
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/lua/ClassInfo.h"

namespace luab {

// The payload of every userdata the binding makes: an engine object held weakly, a plain
// object owned until the userdata is collected, or a plain object inside an engine object
// (held through its owner's Ref).
struct ObjectBox {
    // Marks the memory as a live box, so telling ours from other userdata needs no
    // metatable lookup; cleared when the box is collected.
    const void* tag = &kTag;
    void* ptr = nullptr;  // the object as `cls`'s C++ type
    const ClassInfo* cls = nullptr;
    eng::Ref<eng::Object> ref;    // engine objects, and the owner of a member object
    std::shared_ptr<void> owner;  // plain objects

    bool IsDestroyed() const { return (cls->engine || ref.IsSet()) && ref.IsNull(); }

    // The box at `index`, or null when that value is not one of ours.
    static ObjectBox* At(lua_State* L, int index) { return Checked(L, index, lua_touserdata(L, index)); }
    // The same for a method's self. `o:M(...)` looks M up on o, then calls it with o: the
    // lookup notes the box it checked (`NoteMethodLookup`), so the call's check of that same
    // box is by address alone.
    static ObjectBox* SelfAt(lua_State* L, int index) {
        void* p = lua_touserdata(L, index);
        return p && p == t_LookedUp ? static_cast<ObjectBox*>(p) : Checked(L, index, p);
    }
    void NoteMethodLookup() const { t_LookedUp = this; }
    // Runs the destructor of the box at `index` (its __gc) and clears the tag.
    static void Collect(lua_State* L, int index);
    // Pointer to the object as `target`, or null when the object is destroyed or not of
    // that class.
    void* As(std::type_index target) const;

private:
    // `p` is the userdata at `index`.
    static ObjectBox* Checked(lua_State* L, int index, void* p) {
        auto* box = static_cast<ObjectBox*>(p);
        // A light userdata has no length, so `box` is only read when it is a full one of our size.
        return box && lua_objlen(L, index) == sizeof(ObjectBox) && box->tag == &kTag ? box : nullptr;
    }
    static const char kTag;
    // A live box (a collected one is forgotten), or null.
    static inline thread_local const void* t_LookedUp = nullptr;
};

}  // namespace luab
