#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "platform/pb/IntegerValue.h"
#include "platform/pb/Schema.h"

struct lua_State;
struct luaL_Reg;

namespace pb {

enum class DefaultsMode { Auto, None, Use, Metatable };

struct Options {
    bool enumAsValue = false;
    Int64Mode int64 = Int64Mode::Number;
    DefaultsMode defaults = DefaultsMode::Auto;
    bool encodeDefaults = false;
    bool decodeDefaultArray = false;
};

// The schema, options and Lua-side caches of one Lua state, shared by the five modules.
// It lives in a userdata of the registry; module functions get it as their first upvalue.
class Context {
public:
    // Pushes the state's context userdata, creating it on first use.
    static Context& Push(lua_State* L);
    static Context& Up(lua_State* L);
    // Sets `funcs` into the table on top of the stack, each with the context as upvalue.
    static void SetFuncs(lua_State* L, const luaL_Reg* funcs);
    // Stores the table on top of the stack as loaded module `name`, leaving it there.
    static void Publish(lua_State* L, const char* name);

    bool Load(lua_State* L, std::string_view data, size_t& errorOffset);
    void Clear(lua_State* L);
    bool Clear(lua_State* L, std::string_view name);
    void OptionsChanged(lua_State* L);

    // Pushes the table of name strings that fields and enum values index, which also holds
    // the message types' table constructors.
    void PushNames(lua_State* L) const;
    // Pushes the default table of a message type (scalars that have no presence of their own).
    void PushDefaults(lua_State* L, const Type& t);
    // Sets (table at idx) or drops (nil at idx) a type's own default table.
    void SetDefaults(lua_State* L, const Type& t, int idx);
    // Inline: decoding asks once per message.
    bool HasOwnDefaults(const Type& t) const { return !m_OwnDefaults.empty() && m_OwnDefaults.count(t.name); }
    void PushMetatable(lua_State* L, const Type& t);
    void PushDefaultValue(lua_State* L, const Field& f) const;
    // Makes the type's filler (Type::fillerIdx) unless it was tried before; false when it has none.
    bool MakeFiller(lua_State* L, Type& t);

    Schema schema;
    Options options;
    std::string scratch;  // reused encode output
    std::string error;
    // Encodes and decodes under way. A finalizer may run inside any of their allocations;
    // while one is, loading and clearing schemas would change the types under it.
    int codecs = 0;

private:
    explicit Context(lua_State* L);
    ~Context() = default;
    static int Collect(lua_State* L);
    void DropCached(lua_State* L, const std::string& name);
    int NewName(lua_State* L, const std::string& name);
    // Stores the value on top of the stack (popping it) in the name table; returns its index.
    int NewEntry(lua_State* L);
    int NewConstructor(lua_State* L, const Type& t);
    // Compiles a chunk returning a function and stores the function in the name table.
    int NewFunction(lua_State* L, const std::string& source);
    void PushCacheEntry(lua_State* L, int ref, const std::string& name) const;

    int m_Names;
    int m_NameCount = 0;
    int m_UserDefaults;
    int m_Defaults;
    int m_Metatables;
    std::set<std::string, std::less<>> m_OwnDefaults;  // types given a default table by scripts
};

}  // namespace pb
