/*
 * Builds the script-side tables of C++ classes, static libraries, enumerations and modules, and
 * answers the lookups scripts make on them. Registration moves through a stack of frames, where a
 * Begin records the table being filled and its End drops it. Each class keeps registry tables for
 * entries, constants and accessors, which the __index and __newindex handlers search from the
 * class up through its bases. For instances that search is flattened into a hash array, rebuilt
 * when the registry's member generation has moved, so code that changes members has to call
 * TouchMembers.
 */
#include "platform/lua/Registrar.h"

#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/base/Format.h"
#include "platform/lua/ObjectBox.h"

namespace luab {

namespace {

ClassInfo* UpvalueClass(lua_State* L) { return static_cast<ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1))); }

// The accessor stored under the key at index 2 in `ref`'s table, or null. Leaves the stack
// untouched.
const Overload* FindAccessor(lua_State* L, int ref) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    // Accessors are stored as light userdata, so any other value, nil included, means there is
    // none.
    auto* fn = lua_type(L, -1) == LUA_TLIGHTUSERDATA ? static_cast<const Overload*>(lua_touserdata(L, -1)) : nullptr;
    // The Overload belongs to its ClassInfo and not to the Lua stack, so the pointer outlives this
    // pop.
    lua_pop(L, 2);
    return fn;
}

// Used once no setter has been found, to tell a read-only property from an unknown name in the
// error.
bool HasGetter(lua_State* L, const ClassInfo* cls, bool isStatic) {
    for (const ClassInfo* c = cls; c; c = c->Base())
        if (FindAccessor(L, isStatic ? c->staticGetters : c->getters)) return true;
    return false;
}

// Pushes the constant of `c` named by the key at 2 and returns true; else leaves the stack.
bool PushConstant(lua_State* L, const ClassInfo& c) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, c.constants);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    // Two values stay on success, the constants table beneath the constant, so a caller that only
    // tests must pop both. A constant `false` counts as found, since only nil means absent.
    if (!lua_isnil(L, -1)) return true;
    lua_pop(L, 2);
    return false;
}

bool HasConstant(lua_State* L, const ClassInfo* cls) {
    for (const ClassInfo* c = cls; c; c = c->Base()) {
        if (PushConstant(L, *c)) {
            lua_pop(L, 2);
            return true;
        }
    }
    return false;
}

// What an assignment to a fixed table gets: to an enumerator or a constant, or of a key the
// class, library or enumeration does not have.
int RaiseReadOnly(lua_State* L, const std::string& path, const char* key) {
    // A key that is neither string nor number has no text and shows as "?".
    return luaL_error(L, "%s.%s is read-only", path.c_str(), key ? key : "?");
}

// Calls `add(key, valueIndex)` for every string key of the registry table `ref`, and adds
// the key to the table at `names`.
template <typename Add>
void ForEachName(lua_State* L, int ref, int names, Add&& add) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        // The type is tested first because lua_tostring turns a number key into a string in place,
        // which would break lua_next.
        if (lua_type(L, -2) == LUA_TSTRING) {
            add(lua_tostring(L, -2), lua_gettop(L));
            // Held in `names`, the string cannot be collected, so the bare character pointer kept
            // in the slots stays valid.
            lua_pushvalue(L, -2);
            lua_pushboolean(L, 1);
            lua_rawset(L, names);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

const Overload* AccessorAt(lua_State* L, int index) { return static_cast<const Overload*>(lua_touserdata(L, index)); }

// Fills the flattened slots of `cls` in lookup order: the class's entries, constants and
// getters, then the base's, the first hit winning. Written base first so that nearer
// entries overwrite.
[[gnu::noinline]] void BuildMembers(lua_State* L, const ClassInfo& cls) {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = &cls; c; c = c->Base()) chain.push_back(c);
    // The registry refs of the previous build are given back here, as the slots that hold them are
    // replaced below.
    for (const ClassInfo::Member& m : cls.memberSlots) luaL_unref(L, LUA_REGISTRYINDEX, m.value);
    std::vector<ClassInfo::Member> found;
    // Compares pointers, not text. Names from different tables still merge, because equal Lua
    // strings share one address; an equal C++ literal would not match.
    std::unordered_map<const char*, size_t> at;
    auto member = [&](const char* key) -> ClassInfo::Member& {
        auto [it, added] = at.emplace(key, found.size());
        if (added) found.push_back({key});
        // The reference holds only until the next new key, when `found` may grow and move its
        // elements.
        return found[it->second];
    };
    int top = lua_gettop(L);
    lua_newtable(L);
    const int names = top + 1;
    auto setValue = [&](const char* key, int value) {
        ClassInfo::Member& m = member(key);
        // Value and getter exclude each other: the later write clears the earlier one, so a nearer
        // class's method replaces a base's getter, and a nearer getter a base's method.
        m.getter = nullptr;
        lua_pushvalue(L, value);
        // A name that already holds a value keeps its registry slot and only the content changes,
        // so overriding a method down the chain takes no further refs.
        if (m.value == LUA_NOREF)
            m.value = luaL_ref(L, LUA_REGISTRYINDEX);
        else
            lua_rawseti(L, LUA_REGISTRYINDEX, m.value);
    };
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        // Getters go in before the entries and constants of the same class, so that either of
        // those wins over a getter of the same name, as in WalkIndex.
        ForEachName(L, (*c)->getters, names, [&](const char* key, int value) {
            ClassInfo::Member& m = member(key);
            m.getter = AccessorAt(L, value);
            luaL_unref(L, LUA_REGISTRYINDEX, m.value);
            m.value = LUA_NOREF;
        });
        ForEachName(L, (*c)->entries, names, setValue);
        ForEachName(L, (*c)->constants, names, setValue);
        // A setter stands beside the value or getter and is not cleared by them, matching the
        // separate setter search in InstanceNewIndex.
        ForEachName(L, (*c)->setters, names, [&](const char* key, int value) { member(key).setter = AccessorAt(L, value); });
    }
    // At least twice as many slots as names, in a power of two so that a mask replaces the modulo:
    // 5 names need 10, so 8 doubles to 16. The free slots are what ends a probe for a missing
    // name.
    size_t size = 8;
    while (size < 2 * found.size()) size *= 2;
    cls.memberSlots.assign(size, {});
    for (const ClassInfo::Member& m : found) {
        // Collisions move on to the next free slot and wrap at the end: with 8 slots, a name whose
        // slot 7 is taken tries (7 + 1) & 7 = 0.
        size_t i = ClassInfo::SlotOf(m.key) & (size - 1);
        while (cls.memberSlots[i].key) i = (i + 1) & (size - 1);
        cls.memberSlots[i] = m;
    }
    // The new names are held before the old ones are let go.
    if (cls.members == LUA_NOREF)
        cls.members = luaL_ref(L, LUA_REGISTRYINDEX);
    else
        lua_rawseti(L, LUA_REGISTRYINDEX, cls.members);
    lua_settop(L, top);
    cls.membersGeneration = cls.registry->MemberGeneration();
}

// The box at 1 when it is a live object, with its class's flattened slots up to date; else
// null (the full walk then decides, and raises).
[[gnu::always_inline]] inline ObjectBox* FastSelf(lua_State* L) {
    ObjectBox* box = ObjectBox::At(L, 1);
    if (!box || box->IsDestroyed()) return nullptr;
    const ClassInfo& cls = *box->cls;
    // Slots are built lazily, at the first access after a change of members, so registering many
    // members in a row costs one rebuild per class in use and not one per member.
    if (cls.membersGeneration != cls.registry->MemberGeneration()) BuildMembers(L, cls);
    return box;
}

// The live, checked object in `box` as the class of `accessor`, one of its flattened members.
void* AccessorSelf(const ObjectBox& box, const Overload& accessor) {
    // The flattened tables come from this chain, so it reaches the accessor's class.
    void* self = box.ptr;
    // The loop has no end test of its own: an accessor of an unrelated class would run it past the
    // last base.
    for (const ClassInfo* c = box.cls; c != accessor.owner; c = c->Base()) self = c->toBase(self);
    return self;
}

// Runs a property accessor on the object in `box` (at index 1), its argument, if any, at
// index 2.
int RunAccessor(lua_State* L, const ObjectBox& box, const Overload& accessor) {
    // Without `callOn` the accessor reads self from index 1 by itself, so the stack must already
    // be laid out as its arguments.
    if (!accessor.callOn) return accessor.Run(L);
    return accessor.callOn(accessor.target.get(), L, AccessorSelf(box, accessor));
}

// Returns only for a live box. Both failures leave through luaL_error, which does not return, so
// callers need no check.
ObjectBox& SelfBox(lua_State* L, const char* key) {
    ObjectBox* box = ObjectBox::At(L, 1);
    if (!box) luaL_error(L, "attempt to index a value that is not a bound object");
    if (box->IsDestroyed()) luaL_error(L, "attempt to access '%s' of a destroyed %s", key, box->cls->name.c_str());
    return *box;
}

// Methods of the class table, constants, then getters, then the base, looked up now.
int WalkIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    ObjectBox& box = SelfBox(L, key ? key : "?");
    for (const ClassInfo* c = box.cls; c; c = c->Base()) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->entries);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 2);
        if (PushConstant(L, *c)) return 1;
        if (const Overload* getter = FindAccessor(L, c->getters)) {
            // The getter takes self as its only argument, so the key and anything above it are
            // dropped first.
            lua_settop(L, 1);
            return getter->Run(L);
        }
    }
    // No result reads as nil: reading an unknown member is not an error, while assigning to one
    // is.
    return 0;
}

// The key is looked up by its characters' address: strings are interned, so one name is
// one address (a number key reads as its text, as in the walk).
int InstanceIndex(lua_State* L) {
    return Protect(L, [](lua_State* s) {
        const char* key = lua_tostring(s, 2);
        ObjectBox* box = key ? FastSelf(s) : nullptr;
        if (const ClassInfo::Member* m = box ? box->cls->FindMember(key) : nullptr) {
            if (m->getter) {
                // `callOn` is handed self and a getter has no further argument, so the key may
                // stay on the stack. A hand-written getter looks at the stack itself and needs the
                // key gone.
                if (!m->getter->callOn) lua_settop(s, 1);
                return RunAccessor(s, *box, *m->getter);
            }
            if (m->value != LUA_NOREF) {
                // The note says only that this box passed the tag check, so it does no harm when
                // the value is a constant or the method is not called. MethodSelf still tests for
                // destruction, as the object may die between lookup and call.
                box->NoteMethodLookup();
                lua_rawgeti(s, LUA_REGISTRYINDEX, m->value);
                return 1;
            }
        }
        // Reached for an unknown name, a key without text, or a self that FastSelf turned down.
        return WalkIndex(s);
    });
}

int InstanceNewIndex(lua_State* L) {
    return Protect(L, [](lua_State* s) {
        const char* key = lua_tostring(s, 2);
        ObjectBox* box = key ? FastSelf(s) : nullptr;
        if (const ClassInfo::Member* m = box ? box->cls->FindMember(key) : nullptr) {
            if (const Overload* setter = m->setter) {
                if (setter->setOn && setter->setOn(setter->target.get(), s, AccessorSelf(*box, *setter))) return 0;
                // A hand-written setter, or a value of the wrong kind, which is reported as
                // the setter's argument #2.
                lua_replace(s, 2);
                // The stack has gone from self, key, value to self, value, the layout of an
                // ordinary two-argument call.
                RunAccessor(s, *box, *setter);
                return 0;
            }
        }
        // Raises for a foreign or destroyed self, so the search below runs on a live object only.
        ObjectBox& self = SelfBox(s, key ? key : "?");
        for (const ClassInfo* c = self.cls; c; c = c->Base()) {
            if (const Overload* setter = FindAccessor(s, c->setters)) {
                // Removes the key, leaving self and the value as the setter's arguments.
                lua_remove(s, 2);
                setter->Run(s);
                return 0;
            }
        }
        // With no setter found, a getter or constant of this name means that it exists but cannot
        // be assigned.
        if (HasGetter(s, self.cls, false) || HasConstant(s, self.cls))
            return luaL_error(s, "property '%s' of %s is read-only", key ? key : "?", self.cls->name.c_str());
        return luaL_error(s, "%s has no member named '%s'", self.cls->name.c_str(), key ? key : "?");
    });
}

int InstanceToString(lua_State* L) {
    ObjectBox* box = ObjectBox::At(L, 1);
    if (!box) return luaL_error(L, "bad self for __tostring");
    if (box->cls->engine) {
        // A destroyed object prints as "null" and does not raise, so scripts can still log it. A
        // live one named Lamp, of class Light, prints as "Lamp (Light)".
        eng::Object* o = box->ref.Get();
        if (!o) {
            lua_pushliteral(L, "null");
            return 1;
        }
        std::string text = o->Name() + " (" + box->cls->name + ")";
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    }
    lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), box->ptr);
    return 1;
}

// Identity of engine objects; a destroyed object equals only itself (raw equality).
int EngineEquals(lua_State* L) {
    // Lua tries raw equality first and calls __eq only for two different userdata, so this decides
    // whether separate boxes refer to one engine object.
    ObjectBox* a = ObjectBox::At(L, 1);
    ObjectBox* b = ObjectBox::At(L, 2);
    lua_pushboolean(L, a && b && !a->IsDestroyed() && a->ref == b->ref);
    return 1;
}

int CollectBox(lua_State* L) {
    ObjectBox::Collect(L, 1);
    return 0;
}

// Past the class's entries: constants and static getters, then the base classes' entries.
int ClassIndex(lua_State* L) {
    return Protect(L, [](lua_State* s) {
        const ClassInfo* cls = UpvalueClass(s);
        for (const ClassInfo* c = cls; c; c = c->Base()) {
            // The class's own entries are skipped because Lua has already missed in them: this
            // handler is the __index of the entries table.
            if (c != cls) {
                lua_rawgeti(s, LUA_REGISTRYINDEX, c->entries);
                lua_pushvalue(s, 2);
                lua_rawget(s, -2);
                if (!lua_isnil(s, -1)) return 1;
                lua_pop(s, 2);
            }
            if (PushConstant(s, *c)) return 1;
            if (const Overload* getter = FindAccessor(s, c->staticGetters)) {
                // A static getter takes no arguments, so the table and the key are cleared away.
                lua_settop(s, 0);
                return getter->Run(s);
            }
        }
        return 0;
    });
}

int ClassNewIndex(lua_State* L) {
    return Protect(L, [](lua_State* s) {
        ClassInfo* cls = UpvalueClass(s);
        const char* key = lua_tostring(s, 2);
        // Scripts change what a class has only by replacing (or dropping) an entry it has.
        lua_rawgeti(s, LUA_REGISTRYINDEX, cls->entries);
        lua_pushvalue(s, 2);
        lua_rawget(s, -2);
        if (!lua_isnil(s, -1)) {
            lua_pop(s, 1);
            lua_pushvalue(s, 2);
            lua_pushvalue(s, 3);
            // Raw, to write the entries table directly. Assigning nil drops the entry, after which
            // the name can no longer be assigned unless a static setter answers to it.
            lua_rawset(s, -3);
            // Instances take methods from flattened slots, which would otherwise keep returning
            // the replaced function.
            cls->registry->TouchMembers();
            return 0;
        }
        lua_pop(s, 2);
        for (const ClassInfo* c = cls; c; c = c->Base()) {
            if (const Overload* setter = FindAccessor(s, c->staticSetters)) {
                // Two removals, of the table and then the key, leave the value as the setter's
                // only argument.
                lua_remove(s, 1);
                lua_remove(s, 1);
                setter->Run(s);
                return 0;
            }
        }
        if (HasGetter(s, cls, true))
            return luaL_error(s, "property '%s' of %s is read-only", key ? key : "?", cls->name.c_str());
        return RaiseReadOnly(s, cls->name, key);
    });
}

// Runs for existing enumerators too, since they sit in a table behind __index and not in the one
// the script assigns to.
int EnumNewIndex(lua_State* L) { return RaiseReadOnly(L, lua_tostring(L, lua_upvalueindex(1)), lua_tostring(L, 2)); }

// Expects the table to fill on top of the stack. The upvalue is the bare address of the ClassInfo,
// which therefore has to stay in place for as long as the closure can be called.
void SetFunction(lua_State* L, const char* name, lua_CFunction fn, const ClassInfo* upvalue) {
    if (upvalue) {
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(upvalue));
        lua_pushcclosure(L, fn, 1);
    } else {
        lua_pushcfunction(L, fn);
    }
    lua_setfield(L, -2, name);
}

int NewRef(lua_State* L) {
    lua_newtable(L);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

Registrar::Registrar(LuaState& state) : Registrar(state, state.L()) {}

Registrar::Registrar(LuaState& state, lua_State* L) : m_State(state), m_L(L), m_BaseTop(lua_gettop(L)) {
    // The globals table is the bottom frame, so names registered outside any Begin become globals.
    lua_pushvalue(m_L, LUA_GLOBALSINDEX);
    PushFrame(FrameKind::Global, "", nullptr);
}

// Cuts the stack back to its height at construction, even when an End is missing. Whatever is to
// outlive the registrar must be moved below that height first.
Registrar::~Registrar() { lua_settop(m_L, m_BaseTop); }

void Registrar::PushFrame(FrameKind kind, std::string path, ClassInfo* cls, int pops) {
    // The table on top of the stack becomes the frame's table, so it has to be pushed last. `pops`
    // is the number of values the End takes off: two where the outer table lies beneath the one
    // being filled.
    m_Frames.push_back(Frame{kind, lua_gettop(m_L), std::move(path), cls, pops});
}

void Registrar::PopFrame(FrameKind kind) {
    // The global frame is never popped. A mismatched End is logged and otherwise ignored, which
    // keeps the frames and the Lua stack in step.
    if (m_Frames.size() <= 1 || m_Frames.back().kind != kind) {
        m_State.Log().Write(base::LogLevel::Error, "Registration: End without a matching Begin");
        return;
    }
    lua_pop(m_L, m_Frames.back().pops);
    m_Frames.pop_back();
}

std::string Registrar::PathOf(std::string_view name) const {
    const std::string& prefix = m_Frames.back().path;
    // "Button" inside module "UI" gives "UI.Button"; in the global frame the prefix is empty and
    // the name stands alone.
    return prefix.empty() ? std::string(name) : prefix + "." + std::string(name);
}

void Registrar::PushSubtable(std::string_view name) {
    int parent = CurrentTable();
    lua_pushlstring(m_L, name.data(), name.size());
    lua_rawget(m_L, parent);
    // A table already there is reused, so a module can be opened repeatedly and keep its content.
    // Any other value under the name is replaced by a new table.
    if (lua_istable(m_L, -1)) return;
    lua_pop(m_L, 1);
    lua_newtable(m_L);
    lua_pushlstring(m_L, name.data(), name.size());
    lua_pushvalue(m_L, -2);
    lua_rawset(m_L, parent);
    m_State.Classes().TouchMembers();
}

Registrar& Registrar::BeginModule(std::string_view name) {
    std::string path = PathOf(name);
    PushSubtable(name);
    // A module named like a class adds to the class's entries.
    if (const ClassInfo* cls = m_State.ClassAt(m_L, -1)) {
        // The entries take the class table's place on the stack, one value for one. BuildMembers
        // and ClassNewIndex read only the entries, so a function written to the class table itself
        // would not reach instances.
        lua_pop(m_L, 1);
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, cls->entries);
    }
    PushFrame(FrameKind::Module, std::move(path), nullptr);
    return *this;
}

Registrar& Registrar::EndModule() {
    PopFrame(FrameKind::Module);
    return *this;
}

void Registrar::MakeClassTables(ClassInfo& info) {
    // Expects the class table on top; leaves it there with the entries above it. What a
    // module of this name held moves to the entries.
    const int table = lua_gettop(m_L);
    info.getters = NewRef(m_L);
    info.setters = NewRef(m_L);
    info.staticGetters = NewRef(m_L);
    info.staticSetters = NewRef(m_L);
    info.constants = NewRef(m_L);
    lua_newtable(m_L);
    const int entries = table + 1;
    lua_pushnil(m_L);
    while (lua_next(m_L, table)) {
        // Key and value become key, key, value: the rawset uses up the upper two and the first key
        // stays for lua_next.
        lua_pushvalue(m_L, -2);
        lua_insert(m_L, -2);
        lua_rawset(m_L, entries);
        lua_pushvalue(m_L, -1);
        lua_pushnil(m_L);
        lua_rawset(m_L, table);  // clearing a key as it is walked is allowed
    }
    // Reads fall through in two steps: the emptied class table leads to the entries without
    // entering C++, and the entries lead to ClassIndex. Being empty, the class table also sends a
    // script's plain assignments to ClassNewIndex, even for names the class has.
    lua_createtable(m_L, 0, 1);
    SetFunction(m_L, "__index", ClassIndex, &info);
    lua_setmetatable(m_L, entries);
    lua_createtable(m_L, 0, 2);
    lua_pushvalue(m_L, entries);
    lua_setfield(m_L, -2, "__index");
    SetFunction(m_L, "__newindex", ClassNewIndex, &info);
    lua_setmetatable(m_L, table);
    lua_pushvalue(m_L, table);
    info.table = luaL_ref(m_L, LUA_REGISTRYINDEX);
    lua_pushvalue(m_L, entries);
    info.entries = luaL_ref(m_L, LUA_REGISTRYINDEX);
    m_State.Classes().TouchMembers();
}

// `fill` and the naming run only for a type not yet known. Opening a known type again puts its
// existing tables back on the stack, so that further members join them. Without `place` the class
// is entered in no enclosing table and keeps its bare name, without the module path.
ClassInfo& Registrar::OpenClass(std::type_index type, std::string_view name, bool place,
                                const std::function<void(ClassInfo&)>& fill) {
    std::string path = PathOf(name);
    bool created = false;
    ClassInfo& info = m_State.Classes().Add(type, [&](ClassInfo& c) {
        created = true;
        c.name = place ? path : std::string(name);
        fill(c);
    });
    if (created) {
        // A module registered first under this name becomes the class table.
        if (place)
            PushSubtable(name);
        else
            lua_newtable(m_L);
        MakeClassTables(info);
        m_State.AddClassTable(m_L, info);
        lua_createtable(m_L, 0, 6);
        lua_pushlightuserdata(m_L, &info);
        lua_rawseti(m_L, -2, 0);
        SetFunction(m_L, "__index", InstanceIndex, nullptr);
        SetFunction(m_L, "__newindex", InstanceNewIndex, nullptr);
        SetFunction(m_L, "__tostring", InstanceToString, nullptr);
        SetFunction(m_L, "__gc", CollectBox, nullptr);
        // Plain objects get no __eq, so two boxes compare equal only when they are the same
        // userdata.
        if (info.engine) SetFunction(m_L, "__eq", EngineEquals, nullptr);
        // luaL_ref pops the metatable, which leaves the class table and its entries on top, the
        // two values the frame takes off at its end.
        info.metatable = luaL_ref(m_L, LUA_REGISTRYINDEX);
        if (place) m_State.Classes().Record({ClassRegistry::Registration::Kind::Class, info.name, info.baseType});
    } else {
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, info.table);
        if (place) {
            // The class's frame is not pushed yet, so CurrentTable is still the enclosing table.
            // This adds another name for the same class, while error messages keep using the first
            // one.
            lua_pushlstring(m_L, name.data(), name.size());
            lua_pushvalue(m_L, -2);
            lua_rawset(m_L, CurrentTable());
            m_State.Classes().TouchMembers();
        }
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, info.entries);
    }
    PushFrame(FrameKind::Class, info.name, &info, 2);
    return info;
}

void Registrar::CloseClass() { PopFrame(FrameKind::Class); }

Registrar& Registrar::BeginStaticLibrary(std::string_view name) {
    std::string path = PathOf(name);
    ClassInfo& info = m_State.Classes().AddStaticLibrary(path);
    m_State.Classes().Record({ClassRegistry::Registration::Kind::StaticLibrary, path, std::nullopt});
    PushSubtable(name);
    // A library uses the same tables and handlers as a class, but gets no instance metatable, as
    // nothing is ever boxed as one.
    MakeClassTables(info);
    PushFrame(FrameKind::StaticLibrary, std::move(path), &info, 2);
    return *this;
}

Registrar& Registrar::EndStaticLibrary() {
    PopFrame(FrameKind::StaticLibrary);
    return *this;
}

Registrar& Registrar::BeginEnum(std::string_view name) {
    std::string path = PathOf(name);
    m_State.Classes().Record({ClassRegistry::Registration::Kind::Enum, path, std::nullopt});
    PushSubtable(name);
    lua_newtable(m_L);  // the enumerators, reached through __index only
    lua_createtable(m_L, 0, 2);
    lua_pushvalue(m_L, -2);
    lua_setfield(m_L, -2, "__index");
    lua_pushlstring(m_L, path.data(), path.size());
    lua_pushcclosure(m_L, EnumNewIndex, 1);
    lua_setfield(m_L, -2, "__newindex");
    // -3 is the visible table, beneath the enumerators and the metatable. The enumerators stay on
    // top and become the frame's table, so registration writes to them without meeting __newindex.
    lua_setmetatable(m_L, -3);
    m_State.Classes().TouchMembers();
    PushFrame(FrameKind::Enum, std::move(path), nullptr, 2);
    // Enumerators are plain numbers, so the conversion returns its argument and does not check
    // that an enumerator has that value. It comes after PushFrame so that it lands in the
    // enumeration.
    return Function("IntToEnum", [](double value) { return value; });
}

Registrar& Registrar::AddEnumerator(std::string_view name, double value) {
    lua_pushlstring(m_L, name.data(), name.size());
    lua_pushnumber(m_L, value);
    lua_rawset(m_L, CurrentTable());
    return *this;
}

Registrar& Registrar::AddConstant(std::string_view name) {
    // Expects the constant on top of the stack and removes it. For a class or library it is kept
    // apart from the entries, so ClassNewIndex finds no entry to replace and refuses the
    // assignment.
    const int value = lua_gettop(m_L);
    if (const ClassInfo* cls = m_Frames.back().cls)
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, cls->constants);
    else
        lua_pushvalue(m_L, CurrentTable());  // an enumeration's are read-only already
    lua_pushlstring(m_L, name.data(), name.size());
    lua_pushvalue(m_L, value);
    lua_rawset(m_L, -3);
    lua_settop(m_L, value - 1);
    m_State.Classes().TouchMembers();
    return *this;
}

Registrar& Registrar::EndEnum() {
    PopFrame(FrameKind::Enum);
    return *this;
}

void Registrar::AddOverloads(int tableIndex, std::string_view name, std::vector<Overload> overloads) {
    lua_pushlstring(m_L, name.data(), name.size());
    lua_rawget(m_L, tableIndex);
    // Registering a name again extends the function in place, and closures already handed out gain
    // the overloads too, as they share its userdata. The raw read sees this table only, so a base
    // class's method of that name is hidden and not extended.
    NativeFunction* existing = lua_isnil(m_L, -1) ? nullptr : NativeFunction::From(m_L, -1);
    lua_pop(m_L, 1);
    m_State.Classes().TouchMembers();
    if (existing) {
        for (Overload& o : overloads) existing->Add(std::move(o));
        return;
    }
    NativeFunction fn(PathOf(name));
    for (Overload& o : overloads) fn.Add(std::move(o));
    lua_pushlstring(m_L, name.data(), name.size());
    NativeFunction::PushClosure(m_L, std::move(fn));
    lua_rawset(m_L, tableIndex);
}

void Registrar::AddProperty(ClassInfo& cls, bool isStatic, std::string_view name, std::optional<Overload> getter,
                            std::optional<Overload> setter) {
    std::pair<int, std::optional<Overload>*> parts[] = {{isStatic ? cls.staticGetters : cls.getters, &getter},
                                                        {isStatic ? cls.staticSetters : cls.setters, &setter}};
    for (auto& [ref, accessor] : parts) {
        // Either part may be missing; a property without a setter is reported as read-only when
        // assigned.
        if (!*accessor) continue;
        // Each accessor has its own heap block, because Lua tables and flattened slots hold its
        // bare address and growth of the vector must not move it. One replaced by a later
        // registration stays alive here as well.
        cls.accessors.push_back(std::make_unique<Overload>(std::move(**accessor)));
        // AccessorSelf converts self up to this class and stops only on reaching it.
        cls.accessors.back()->owner = &cls;
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, ref);
        lua_pushlstring(m_L, name.data(), name.size());
        lua_pushlightuserdata(m_L, cls.accessors.back().get());
        lua_rawset(m_L, -3);
        lua_pop(m_L, 1);
    }
    m_State.Classes().TouchMembers();
}

void Registrar::AddStaticProperty(std::string_view name, Overload getter, std::optional<Overload> setter) {
    // Global, module and enumeration frames carry no class and so no accessor tables; the variable
    // is then logged and left out.
    ClassInfo* cls = m_Frames.back().cls;
    if (!cls) {
        m_State.Log().Write(base::LogLevel::Error,
                            base::Format("Registration: variable {0} outside a class or library", PathOf(name)));
        return;
    }
    AddProperty(*cls, true, name, std::move(getter), std::move(setter));
}

// Puts off a registration until a script requires `dottedName`. The loader placed in
// package.preload opens the enclosing modules, runs `open` and returns what that left under the
// last part of the name.
Registrar& Registrar::AddPreload(const std::string& dottedName, std::type_index type,
                                 std::function<void(Registrar&)> open) {
    m_State.Classes().AddPendingPreload(type, dottedName);
    m_State.Classes().Record({ClassRegistry::Registration::Kind::Preload, dottedName, std::nullopt});
    Overload o;
    o.fn = [dottedName, type, open = std::move(open)](lua_State* L) -> int {
        LuaState& state = LuaState::From(L);
        state.Classes().MarkPreloadDone(type);
        lua_settop(L, 0);
        lua_pushnil(L);  // the slot of the result
        size_t dot = dottedName.rfind('.');
        std::string leaf = dot == std::string::npos ? dottedName : dottedName.substr(dot + 1);
        {
            // The registrar starts with one value on the stack and cuts back to it, so the result
            // moved into slot 1 survives the end of this block.
            Registrar r(state, L);
            // Opens each part but the last. For "A.B.C" `dot` is 3: start 0 opens A, start 2 opens
            // B, and start 4 ends the loop. A name without a dot opens nothing.
            for (size_t start = 0; dot != std::string::npos && start <= dot;) {
                size_t next = dottedName.find('.', start);
                r.BeginModule(std::string_view(dottedName).substr(start, next - start));
                start = next + 1;
            }
            open(r);
            // Read from the innermost module, so `open` has to close each Begin it makes. If it
            // registers nothing under this name the loader returns nil, and require then gives
            // `true`.
            lua_pushlstring(L, leaf.data(), leaf.size());
            lua_rawget(L, r.CurrentTable());
            lua_replace(L, 1);
        }
        lua_settop(L, 1);
        return 1;
    };
    // The package library must be loaded by now, since indexing a nil `package` raises an error.
    lua_getglobal(m_L, "package");
    lua_getfield(m_L, -1, "preload");
    lua_pushlstring(m_L, dottedName.data(), dottedName.size());
    NativeFunction fn(dottedName);
    fn.Add(std::move(o));
    NativeFunction::PushClosure(m_L, std::move(fn));
    lua_rawset(m_L, -3);
    lua_pop(m_L, 2);
    return *this;
}

}  // namespace luab
