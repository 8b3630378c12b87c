#include "platform/pb/Context.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <set>
#include <string_view>

#include <lua.hpp>

namespace pb {

namespace {

const char kContextKey = 0;
// Well within the VM's limit on a function's arguments, and the decoder's 64-bit field mask.
constexpr size_t kMaxConstructorFields = 64;
// Messages a filler builds per call, and its arguments for their fields, well under the VM's
// limit on a function's slots.
constexpr size_t kMaxFillerItems = 16;
constexpr size_t kMaxFillerArgs = 180;

int NewTableRef(lua_State* L) {
    lua_newtable(L);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void ResetRef(lua_State* L, int ref) {
    lua_newtable(L);
    lua_rawseti(L, LUA_REGISTRYINDEX, ref);
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Default values of bytes fields come C-escaped in descriptors.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out.push_back(s[i]);
            continue;
        }
        char c = s[++i];
        switch (c) {
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'a': out.push_back('\a'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'v': out.push_back('\v'); break;
            case 'x': {
                int v = 0, n = 0;
                while (n < 2 && i + 1 < s.size() && HexDigit(s[i + 1]) >= 0) v = v * 16 + HexDigit(s[++i]), ++n;
                out.push_back(static_cast<char>(v));
                break;
            }
            default:
                if (c >= '0' && c <= '7') {
                    int v = c - '0', n = 1;
                    while (n < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7') v = v * 8 + (s[++i] - '0'), ++n;
                    out.push_back(static_cast<char>(v));
                } else {
                    out.push_back(c);
                }
        }
    }
    return out;
}

// Makes local `x` the table of a message whose fields are the arguments from a<first> on. Its
// template holds false under each key rather than nil, so that storing a field does not look
// for a __newindex first.
std::string TableSource(const Type& t, size_t first) {
    std::string keys, stores;
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const std::string key = "[\"" + t.fields[i].name + "\"]";
        keys += key + "=false,";
        stores += "x" + key + "=a" + std::to_string(first + i) + " ";
    }
    return "local x={" + keys + "} " + stores;
}

// `list`, then arguments a0 to a<count - 1>.
std::string Params(std::string list, size_t count) {
    for (size_t i = 0; i < count; ++i) list += (list.empty() ? "a" : ",a") + std::to_string(i);
    return list;
}

}  // namespace

Context::Context(lua_State* L)
    : m_Names(NewTableRef(L)), m_UserDefaults(NewTableRef(L)), m_Defaults(NewTableRef(L)),
      m_Metatables(NewTableRef(L)) {}

int Context::Collect(lua_State* L) {
    static_cast<Context*>(lua_touserdata(L, 1))->~Context();
    return 0;
}

Context& Context::Push(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kContextKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isuserdata(L, -1)) return *static_cast<Context*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    void* mem = lua_newuserdata(L, sizeof(Context));
    Context* ctx = new (mem) Context(L);
    lua_newtable(L);
    lua_pushcfunction(L, &Context::Collect);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<char*>(&kContextKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return *ctx;
}

Context& Context::Up(lua_State* L) { return *static_cast<Context*>(lua_touserdata(L, lua_upvalueindex(1))); }

void Context::SetFuncs(lua_State* L, const luaL_Reg* funcs) {
    Push(L);
    luaL_setfuncs(L, funcs, 1);
}

void Context::Publish(lua_State* L, const char* name) {
    luaL_findtable(L, LUA_REGISTRYINDEX, "_LOADED", 8);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

int Context::NewEntry(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Names);
    lua_insert(L, -2);
    lua_rawseti(L, -2, ++m_NameCount);
    lua_pop(L, 1);
    return m_NameCount;
}

int Context::NewName(lua_State* L, const std::string& name) {
    lua_pushlstring(L, name.data(), name.size());
    return NewEntry(L);
}

// Decoding fills a new table fastest through the VM's own constructor: it copies a template
// that has every key in place, so setting a field never adds a key. Names outside the plain
// identifier characters (which could not be quoted as they stand) and messages with too many
// fields for one function's arguments keep the field-by-field fill.
int Context::NewConstructor(lua_State* L, const Type& t) {
    if (t.kind != TypeKind::Message || !t.distinctNames || t.fields.size() > kMaxConstructorFields) return 0;
    if (!std::all_of(t.fields.begin(), t.fields.end(), [](const Field& f) { return IsPlainName(f.name); })) return 0;
    return NewFunction(L, "return function(" + Params("", t.fields.size()) + ") " + TableSource(t, 0) + "return x end");
}

// Repeated messages are built several per call into their array, which saves a call into the
// VM per message. Made on first use: most types are never repeated, and compiling one for
// every type would make loading a schema several times slower.
bool Context::MakeFiller(lua_State* L, Type& t) {
    if (t.fillerIdx || !t.ctorIdx) return t.fillerIdx > 0;
    t.fillerIdx = -1;
    const size_t n = t.fields.size();
    const size_t items = n ? std::min(kMaxFillerItems, kMaxFillerArgs / n) : kMaxFillerItems;
    if (items < 2) return false;
    std::string body;
    for (size_t k = 1; k <= items; ++k) {
        body += "do " + TableSource(t, (k - 1) * n) + "t[n+" + std::to_string(k) + "]=x end\n";
        if (k < items) body += "if c==" + std::to_string(k) + " then return end\n";
    }
    if (int idx = NewFunction(L, "return function(" + Params("t,n,c", items * n) + ")\n" + body + "end")) {
        t.fillerIdx = idx;
        t.fillerItems = static_cast<int>(items);
    }
    return t.fillerIdx > 0;
}

int Context::NewFunction(lua_State* L, const std::string& source) {
    if (luaL_loadbuffer(L, source.data(), source.size(), "=pb") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        lua_pop(L, 1);
        return 0;
    }
    return NewEntry(L);
}

bool Context::Load(lua_State* L, std::string_view data, size_t& errorOffset) {
    std::vector<Type*> loaded;
    if (!schema.Load(data, errorOffset, loaded)) return false;
    for (Type* t : loaded) {
        std::set<std::string_view> names;
        for (Field& f : t->fields) {
            f.nameIdx = NewName(L, f.name);
            names.insert(f.name);
        }
        t->distinctNames = names.size() == t->fields.size();
        for (EnumValue& v : t->values) v.nameIdx = NewName(L, v.name);
        t->ctorIdx = NewConstructor(L, *t);
        DropCached(L, t->name);
    }
    return true;
}

void Context::Clear(lua_State* L) {
    schema.Clear();
    ResetRef(L, m_Names);
    m_NameCount = 0;
    ResetRef(L, m_UserDefaults);
    m_OwnDefaults.clear();
    ResetRef(L, m_Defaults);
    ResetRef(L, m_Metatables);
}

bool Context::Clear(lua_State* L, std::string_view name) {
    const Type* t = schema.Find(name);
    if (!t) return false;
    DropCached(L, t->name);
    return schema.Clear(name);
}

void Context::OptionsChanged(lua_State* L) {
    ResetRef(L, m_Defaults);
    ResetRef(L, m_Metatables);
}

void Context::DropCached(lua_State* L, const std::string& name) {
    m_OwnDefaults.erase(name);
    for (int ref : {m_UserDefaults, m_Defaults, m_Metatables}) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushlstring(L, name.data(), name.size());
        lua_pushnil(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
}

void Context::PushNames(lua_State* L) const { lua_rawgeti(L, LUA_REGISTRYINDEX, m_Names); }

void Context::PushCacheEntry(lua_State* L, int ref, const std::string& name) const {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

void Context::PushDefaults(lua_State* L, const Type& t) {
    PushCacheEntry(L, m_UserDefaults, t.name);
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);
    PushCacheEntry(L, m_Defaults, t.name);
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    for (const Field& f : t.fields) {
        if (!f.TakesDefault()) continue;
        lua_pushlstring(L, f.name.data(), f.name.size());
        PushDefaultValue(L, f);
        lua_rawset(L, -3);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Defaults);
    lua_pushlstring(L, t.name.data(), t.name.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void Context::SetDefaults(lua_State* L, const Type& t, int idx) {
    DropCached(L, t.name);
    if (lua_isnil(L, idx)) return;
    m_OwnDefaults.insert(t.name);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_UserDefaults);
    lua_pushlstring(L, t.name.data(), t.name.size());
    lua_pushvalue(L, idx);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void Context::PushMetatable(lua_State* L, const Type& t) {
    PushCacheEntry(L, m_Metatables, t.name);
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);
    lua_createtable(L, 0, 1);
    PushDefaults(L, t);
    lua_setfield(L, -2, "__index");
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Metatables);
    lua_pushlstring(L, t.name.data(), t.name.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void Context::PushDefaultValue(lua_State* L, const Field& f) const {
    const char* text = f.defaultText.c_str();
    switch (f.type) {

        case FieldType::Bool: lua_pushboolean(L, f.hasDefault && f.defaultText == "true"); return;
        case FieldType::String: lua_pushlstring(L, f.defaultText.data(), f.defaultText.size()); return;
        case FieldType::Bytes: {
            std::string bytes = Unescape(f.defaultText);
            lua_pushlstring(L, bytes.data(), bytes.size());
            return;
        }
        case FieldType::Enum: {
            const Type* e = f.sub;
            if (!e || !e->defined || e->kind != TypeKind::Enum || e->values.empty()) {
                lua_pushnumber(L, 0);
                return;
            }
            const EnumValue* v = f.hasDefault ? e->FindValue(f.defaultText) : nullptr;
            if (!v) v = &e->values[0];
            if (options.enumAsValue) lua_pushnumber(L, v->number);
            else lua_pushlstring(L, v->name.data(), v->name.size());
            return;
        }
        case FieldType::Int64:
        case FieldType::SInt64:
        case FieldType::SFixed64:
            IntegerValue::Push(L, f.hasDefault ? static_cast<uint64_t>(std::strtoll(text, nullptr, 10)) : 0, true,
                               options.int64);
            return;
        case FieldType::UInt64:
        case FieldType::Fixed64:
            IntegerValue::Push(L, f.hasDefault ? std::strtoull(text, nullptr, 10) : 0, false, options.int64);
            return;
        // Decoding fills defaults in for every field it did not meet: no text to parse for zero.
        default: lua_pushnumber(L, f.hasDefault ? std::strtod(text, nullptr) : 0.0); return;
    }
}

}  // namespace pb
