#include "platform/lua/LuaState.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "platform/base/Format.h"
#include "platform/engine/Object.h"
#include "platform/lua/BaseScripts.h"
#include "platform/lua/NativeFunction.h"
#include "platform/lua/NativeModules.h"
#include "platform/lua/ObjectBox.h"

namespace luab {

namespace {

constexpr const char* kDefaultChunkName = "chunk";
constexpr std::array<const char*, static_cast<size_t>(ValueType::Count)> kValueTypeNames = {
    "Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Rect"};

int Panic(lua_State* L) {
    // Only a bug reaches this: every entry from C++ into Lua is protected.
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "Lua panic: %s\n", message ? message : "(no message)");
    std::abort();
}

int OpenStandardLibraries(lua_State* L) {
    luaL_openlibs(L);
    return 0;
}

// Error text of any thrown value.
std::string ErrorText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
        size_t len = 0;
        const char* s = lua_tolstring(L, index, &len);
        return std::string(s, len);
    }
    return std::string("(error object is a ") + luaL_typename(L, index) + " value)";
}

// The look-up-and-call helper's `type` in a state whose libraries are not open.
int TypeOf(lua_State* L) {
    lua_pushstring(L, luaL_typename(L, 1));
    return 1;
}

// As many steps as the interpreter follows before it gives up on a loop of __index tables.
constexpr int kMaxIndexChain = 100;

// With a table and the value of its raw lookup of a key above it (`above` is 1), follows the
// table's chain of plain __index tables while that value is nil, as the interpreter would;
// pushKey and pushIndexKey push the key and "__index". Each step leaves its metatable, that
// one's __index and the value found there, counted in `above`; the last value found (nil for
// none) ends on top. False when a step would need a metamethod.
template <typename PushKey, typename PushIndexKey>
bool FollowIndexChain(lua_State* L, int& above, PushKey pushKey, PushIndexKey pushIndexKey) {
    for (int step = 0; lua_isnil(L, -1); ++step) {
        if (!lua_getmetatable(L, -2)) return true;
        pushIndexKey();
        lua_rawget(L, -2);
        above += 2;
        const int handler = lua_type(L, -1);
        if (handler == LUA_TNIL) return true;  // a miss: nil is the value
        if (handler != LUA_TTABLE || step == kMaxIndexChain) return false;
        pushKey();
        lua_rawget(L, -2);
        ++above;
    }
    return true;
}

int CoreIsDestroyed(lua_State* L) {
    ObjectBox* box = ObjectBox::At(L, 1);
    lua_pushboolean(L, box && box->IsDestroyed());
    return 1;
}

// ScriptLog's way out: level 0 info, 1 warning, 2 error.
int CoreLog(lua_State* L) {
    int level = static_cast<int>(luaL_checknumber(L, 1));
    size_t len = 0;
    const char* text = luaL_checklstring(L, 2, &len);
    base::LogLevel lv = level >= 2 ? base::LogLevel::Error : level == 1 ? base::LogLevel::Warning : base::LogLevel::Info;
    LuaState::From(L).Log().Write(lv, std::string_view(text, len));
    return 0;
}

}  // namespace

LuaState::LuaState(base::LogChannel& log) : m_Log(log), m_Life(std::make_shared<StateLife>()) {
    m_ValueMetatables.fill(LUA_NOREF);
    m_L = luaL_newstate();
    if (!m_L) throw std::bad_alloc();
    // Keep LuaJIT's allocator but route it through us, so that From(L) is one call.
    m_BaseAlloc = lua_getallocf(m_L, &m_BaseAllocUd);
    lua_setallocf(m_L, Allocate, this);
    lua_atpanic(m_L, Panic);
    m_Life->L = m_L;
    m_Life->state = this;

    lua_pushcfunction(m_L, Traceback);
    m_TracebackRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    lua_pushcfunction(m_L, CallPathProtected);
    m_CallPathRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    lua_pushcfunction(m_L, GetFieldProtected);
    m_GetFieldRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    MakeLookupCall();
    lua_pushliteral(m_L, "__index");
    m_IndexKeyRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    // The userdata caches: one userdata per object.
    lua_newtable(m_L);
    m_ObjectCacheRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    lua_newtable(m_L);
    lua_createtable(m_L, 0, 1);
    lua_pushliteral(m_L, "v");
    lua_setfield(m_L, -2, "__mode");
    lua_setmetatable(m_L, -2);
    m_PlainCacheRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    lua_newtable(m_L);
    m_ClassTablesRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
}

LuaState::~LuaState() { Close(); }

void* LuaState::Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* self = static_cast<LuaState*>(ud);
    return self->m_BaseAlloc(self->m_BaseAllocUd, ptr, osize, nsize);
}

LuaState& LuaState::From(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<LuaState*>(ud);
}

void LuaState::OpenLibs() {
    if (!m_L) return;
    lua_pushcfunction(m_L, OpenStandardLibraries);
    CallResult r = PCall(0, 0);
    if (!r.ok) m_Log.Write(base::LogLevel::Error, "Opening the standard libraries failed: " + r.message);
    // Scripts run on the interpreter: the machine code that this LuaJIT compiles for table
    // traversals can, depending on the collector's timing, end a pairs loop early or never,
    // which silently loses decoded fields. The interpreter traverses correctly. (Opening the
    // "jit" library switches the compiler on, hence after it.)
    luaJIT_setmode(m_L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    OpenCore();
    MakeLookupCall();  // now with the library's `type`
}

void LuaState::OpenCore() {
    lua_getglobal(m_L, "package");
    if (!lua_istable(m_L, -1)) {
        lua_pop(m_L, 1);
        return;
    }
    lua_getfield(m_L, -1, "loaded");
    lua_createtable(m_L, 0, 2);
    lua_pushcfunction(m_L, CoreIsDestroyed);
    lua_setfield(m_L, -2, "IsDestroyed");
    lua_pushcfunction(m_L, CoreLog);
    lua_setfield(m_L, -2, "Log");
    lua_setfield(m_L, -2, "luab.core");
    lua_pop(m_L, 2);
}

bool LuaState::Open(const std::string& name, lua_CFunction opener) {
    if (!m_L) return false;
    int top = lua_gettop(m_L);
    lua_pushcfunction(m_L, opener);
    lua_pushlstring(m_L, name.data(), name.size());
    CallResult r = PCall(1, 1);
    if (!r.ok) {
        m_Log.Write(base::LogLevel::Error, base::Format("Opening {0} failed: {1}", name, r.message));
        lua_settop(m_L, top);
        return false;
    }
    if (lua_isnil(m_L, -1)) {
        lua_pop(m_L, 1);
        lua_pushboolean(m_L, 1);
    }
    lua_getglobal(m_L, "package");
    lua_getfield(m_L, -1, "loaded");
    lua_pushlstring(m_L, name.data(), name.size());
    lua_pushvalue(m_L, -4);
    lua_rawset(m_L, -3);
    lua_settop(m_L, top);
    return true;
}

void LuaState::Preload(const std::string& name, lua_CFunction opener) {
    if (!m_L) return;
    lua_getglobal(m_L, "package");
    lua_getfield(m_L, -1, "preload");
    lua_pushlstring(m_L, name.data(), name.size());
    lua_pushcfunction(m_L, opener);
    lua_rawset(m_L, -3);
    lua_pop(m_L, 2);
}

void LuaState::OpenCJson() {
    Open("cjson", luaopen_cjson);
    Open("cjson.safe", luaopen_cjson_safe);
}

void LuaState::PreloadSocket() {
    Preload("socket.core", luaopen_socket_core);
    Preload("mime.core", luaopen_mime_core);
}

void LuaState::SetReader(Reader reader) {
    m_Reader = std::move(reader);
    if (!m_L) return;
    lua_getglobal(m_L, "package");
    lua_getfield(m_L, -1, "loaders");
    // Keep the preload searcher, then ours; drop the ones that read the file system.
    for (int i = static_cast<int>(lua_objlen(m_L, -1)); i >= 2; --i) {
        lua_pushnil(m_L);
        lua_rawseti(m_L, -2, i);
    }
    lua_pushcfunction(m_L, Searcher);
    lua_rawseti(m_L, -2, 2);
    lua_pop(m_L, 2);
}

int LuaState::Searcher(lua_State* L) {
    return Protect(L, [](lua_State* s) {
        LuaState& self = From(s);
        size_t len = 0;
        const char* name = luaL_checklstring(s, 1, &len);
        std::string key(name, len);
        std::replace(key.begin(), key.end(), '.', '/');
        std::optional<std::string> bytes = self.m_Reader ? self.m_Reader(key) : std::nullopt;
        if (!bytes) {
            lua_pushfstring(s, "\n\tno script '%s' in the reader", key.c_str());
            return 1;
        }
        std::string chunkName = "@" + key;
        if (luaL_loadbuffer(s, bytes->data(), bytes->size(), chunkName.c_str()) != 0)
            return luaL_error(s, "error loading module '%s':\n\t%s", key.c_str(), lua_tostring(s, -1));
        return 1;
    });
}

std::vector<LuaRef> LuaState::DoFile(const std::string& name) {
    if (!m_L) throw ScriptError("the script state is closed", "");
    std::optional<std::string> bytes;
    try {
        if (m_Reader) bytes = m_Reader(name);
    } catch (const std::exception& e) {
        throw ScriptError(e.what(), "");
    }
    if (!bytes) throw ScriptError(base::Format("cannot open {0}", name), "");
    return DoString(*bytes, "@" + name);
}

std::vector<LuaRef> LuaState::DoString(std::string_view chunk, const std::string& chunkName) {
    if (!m_L) throw ScriptError("the script state is closed", "");
    int base = lua_gettop(m_L);
    const std::string& label = chunkName.empty() ? std::string(kDefaultChunkName) : chunkName;
    if (luaL_loadbuffer(m_L, chunk.data(), chunk.size(), label.c_str()) != 0) {
        std::string message = ErrorText(m_L, -1);
        lua_settop(m_L, base);
        throw ScriptError(message, "");
    }
    Call(0, LUA_MULTRET);
    return Results(base);
}

std::vector<LuaRef> LuaState::Results(int base) {
    std::vector<LuaRef> results;
    int top = lua_gettop(m_L);
    results.reserve(static_cast<size_t>(top - base));
    for (int i = base + 1; i <= top; ++i) results.push_back(LuaRef::FromStack(m_L, i));
    lua_settop(m_L, base);
    return results;
}

void LuaState::Start() {
    if (!m_L) throw ScriptError("the script state is closed", "");
    for (const BaseScript& script : BaseScripts()) {
        std::string name(script.name);
        if (m_Reader)
            DoFile(name);
        else
            DoString(script.text, "@" + name + ".lua");
    }
    for (size_t i = 0; i < kValueTypeNames.size(); ++i) {
        lua_getglobal(m_L, kValueTypeNames[i]);
        m_ValueMetatables[i] = lua_istable(m_L, -1) ? luaL_ref(m_L, LUA_REGISTRYINDEX) : (lua_pop(m_L, 1), LUA_NOREF);
    }
    lua_getglobal(m_L, "int64");
    if (lua_istable(m_L, -1)) {
        lua_getfield(m_L, -1, "fromparts");
        m_Int64NewRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
        lua_getfield(m_L, -1, "toparts");
        m_Int64PartsRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    }
    lua_pop(m_L, 1);
    m_Started = true;
}

int LuaState::Traceback(lua_State* L) {
    std::string message = ErrorText(L, 1);
    luaL_traceback(L, L, nullptr, 1);
    From(L).m_LastTraceback = lua_tostring(L, -1);
    lua_pushlstring(L, message.data(), message.size());
    return 1;
}

CallResult LuaState::PCall(int nargs, int nresults) { return PCallOn(m_L, nargs, nresults); }

CallResult LuaState::PCallOn(lua_State* L, int nargs, int nresults) {
    CallResult result;
    result.ran = true;
    int fn = lua_gettop(L) - nargs;
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_TracebackRef);
    lua_insert(L, fn);
    if (lua_pcall(L, nargs, nresults, fn) == 0) {
        lua_remove(L, fn);
        return result;
    }
    FailedCall(L, result);
    lua_settop(L, fn - 1);
    return result;
}

void LuaState::FailedCall(lua_State* L, CallResult& result) {
    result.ok = false;
    result.message = ErrorText(L, -1);
    result.traceback = std::move(m_LastTraceback);
    m_LastTraceback.clear();
}

void LuaState::CallAboveHandler(lua_State* L, int handler, int nargs) {
    if (lua_pcall(L, nargs, 0, handler) != 0) {
        CallResult failure;
        FailedCall(L, failure);
        lua_settop(L, handler - 1);
        throw ScriptError(std::move(failure.message), std::move(failure.traceback));
    }
    lua_settop(L, handler);
}

void LuaState::Call(int nargs, int nresults) {
    CallResult r = PCall(nargs, nresults);
    if (!r.ok) throw ScriptError(std::move(r.message), std::move(r.traceback));
}

int LuaState::GetFieldProtected(lua_State* L) {
    lua_settop(L, 2);
    lua_gettable(L, 1);
    return 1;
}

LuaFunction LuaState::GetFunction(std::string_view dottedPath, bool logMiss) {
    LuaFunction fn;
    if (!PushFunction(dottedPath, logMiss)) return fn;
    fn = LuaFunction(LuaRef::FromStack(m_L, -1));
    lua_pop(m_L, 1);
    return fn;
}

bool LuaState::PushFunction(std::string_view dottedPath, bool logMiss) {
    if (!m_L) return false;
    int top = lua_gettop(m_L);
    // Plain tables all the way need no protected lookup.
    const bool plain = PushRawPath(m_L, dottedPath);
    if (plain && lua_isfunction(m_L, -1)) return true;
    lua_settop(m_L, top);
    if (!plain) FindFunctionProtected(dottedPath);
    if (lua_gettop(m_L) == top + 1) return true;
    if (logMiss) m_Log.Write(base::LogLevel::Warning, base::Format("Lua function {0} not exists", dottedPath));
    return false;
}

bool LuaState::PushModuleFunction(std::string_view modulePath, std::string_view name, bool logMiss) {
    if (!m_L) return false;
    const int top = lua_gettop(m_L);
    // A global table's own function, the usual case: two raw lookups. Where the raw lookups
    // find nothing, the path's walk decides, as for any other miss.
    if (modulePath.find('.') == std::string_view::npos && name.find('.') == std::string_view::npos) {
        PushName(m_L, modulePath);
        lua_rawget(m_L, LUA_GLOBALSINDEX);
        if (lua_istable(m_L, -1)) {
            PushName(m_L, name);
            lua_rawget(m_L, -2);
            if (lua_isfunction(m_L, -1)) {
                lua_replace(m_L, -2);
                return true;
            }
        }
        lua_settop(m_L, top);
    }
    std::string dottedPath;
    dottedPath.append(modulePath).append(".").append(name);
    return PushFunction(dottedPath, logMiss);
}

void LuaState::FindFunctionProtected(std::string_view dottedPath) {
    int top = lua_gettop(m_L);
    lua_pushvalue(m_L, LUA_GLOBALSINDEX);
    bool found = true;
    size_t start = 0;
    while (found) {
        size_t dot = dottedPath.find('.', start);
        std::string_view part = dottedPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int t = lua_type(m_L, -1);
        if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
            found = false;
            break;
        }
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_GetFieldRef);
        lua_insert(m_L, -2);
        lua_pushlstring(m_L, part.data(), part.size());
        found = PCall(2, 1).ok;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Each step leaves only the value it found, at top + 1.
    if (!found || lua_gettop(m_L) != top + 1 || !lua_isfunction(m_L, -1)) lua_settop(m_L, top);
}

std::vector<LuaRef> LuaState::CallTakingResults(int nargs) {
    int base = lua_gettop(m_L) - nargs - 1;
    Call(nargs, LUA_MULTRET);
    std::vector<LuaRef> results;
    for (int i = base + 1, top = lua_gettop(m_L); i <= top; ++i) results.push_back(LuaRef::FromStack(m_L, i));
    lua_settop(m_L, base);
    return results;
}

// The path comes as a light pointer to its view: no string is made on the way.
int LuaState::CallPathProtected(lua_State* L) {
    std::string_view path = *static_cast<const std::string_view*>(lua_touserdata(L, 1));
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    for (;;) {
        int t = lua_type(L, -1);
        if (t != LUA_TTABLE && t != LUA_TUSERDATA) break;
        size_t dot = path.find('.', start);
        std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        lua_pushlstring(L, part.data(), part.size());
        lua_gettable(L, -2);
        lua_remove(L, -2);
        if (dot == std::string_view::npos) {
            if (!lua_isfunction(L, -1)) break;
            lua_call(L, 0, 0);
            lua_pushboolean(L, 1);
            return 1;
        }
        start = dot + 1;
    }
    lua_pushboolean(L, 0);
    return 1;
}

bool LuaState::RawIndex(lua_State* L, int table, int key) {
    const int top = lua_gettop(L);
    lua_pushvalue(L, table);
    lua_pushvalue(L, key);
    lua_rawget(L, table);
    int above = 1;
    const bool plain = FollowIndexChain(
        L, above, [&] { lua_pushvalue(L, key); }, [&] { lua_rawgeti(L, LUA_REGISTRYINDEX, m_IndexKeyRef); });
    if (plain) lua_replace(L, top + 1);
    lua_settop(L, plain ? top + 1 : top);
    return plain;
}

bool LuaState::PushRawPath(lua_State* L, std::string_view dottedPath) {
    const int at = lua_gettop(L) + 1;  // where each step leaves the value it found
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (size_t start = 0;;) {
        size_t dot = dottedPath.find('.', start);
        std::string_view part = dottedPath.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (!lua_istable(L, at)) break;
        PushName(L, part);
        if (!RawIndex(L, at, at + 1)) break;
        lua_replace(L, at);
        lua_settop(L, at);
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
    lua_settop(L, at - 1);
    return false;
}

bool LuaState::CallPath(std::string_view dottedPath) {
    if (!m_L) return false;
    // Plain tables all the way need no protected lookup: call the function straight.
    bool called = false;
    if (PushRawPath(m_L, dottedPath)) {
        called = lua_isfunction(m_L, -1);
        if (called) Call(0, 0);
        else lua_pop(m_L, 1);
    } else {
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_CallPathRef);
        lua_pushlightuserdata(m_L, &dottedPath);
        Call(1, 1);
        called = lua_toboolean(m_L, -1) != 0;
        lua_pop(m_L, 1);
    }
    if (!called) m_Log.Write(base::LogLevel::Warning, base::Format("Lua function {0} not exists", dottedPath));
    return called;
}

int LuaState::PushLookupCall(lua_State* L, int index, int type, std::string_view name) {
    if (type == LUA_TTABLE) {
        // A class instance's chain of plain __index tables is walked here, as the interpreter
        // would, so that its method is called directly; any other __index needs the helper.
        int above = 1;
        const bool plain = FollowIndexChain(
            L, above, [&] { PushName(L, name); }, [&] { lua_rawgeti(L, LUA_REGISTRYINDEX, m_IndexKeyRef); });
        if (plain && lua_isfunction(L, -1)) {
            lua_replace(L, index + 1);
            lua_settop(L, index + 1);
            return 1;
        }
        lua_settop(L, index);
        if (plain) return 0;
    } else if (type != LUA_TUSERDATA) {
        return 0;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_LookupCallRef);
    lua_insert(L, index);
    PushName(L, name);
    return 2;
}

void LuaState::BeginMethodRun(std::string_view name) {
    if (!m_L || m_Run.depth++ > 0) return;
    lua_pushlightuserdata(m_L, &m_Run);
    m_Run.base = lua_gettop(m_L);
    m_Run.name = name;
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_TracebackRef);
    PushName(m_L, name);
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_IndexKeyRef);
}

void LuaState::EndMethodRun() {
    if (!m_L || m_Run.depth == 0 || --m_Run.depth > 0) return;
    if (lua_touserdata(m_L, m_Run.base) == &m_Run) lua_settop(m_L, m_Run.base - 1);
}

// PushLookupCall's walk with the name and "__index" from the run, each step's values left
// in place (the call's end takes them off).
int LuaState::PushRunMethod(lua_State* L) {
    const int name = m_Run.base + 2;
    const int indexKey = m_Run.base + 3;
    lua_pushvalue(L, name);
    lua_rawget(L, -2);
    int above = 1;
    const bool plain =
        FollowIndexChain(L, above, [&] { lua_pushvalue(L, name); }, [&] { lua_pushvalue(L, indexKey); });
    if (plain && lua_isfunction(L, -1)) return above;
    lua_pop(L, above + 1);
    return plain ? 0 : -1;
}

void LuaState::PushNewName(lua_State* L, std::string_view name) {
    lua_pushlstring(L, name.data(), name.size());
    if (name.size() > CachedName{}.text.size()) return;
    // The older entry of the set makes way; the newer moves behind the new one.
    CachedName* set = &m_Names[NameSet(name)];
    std::swap(set[0], set[kNameWays - 1]);
    CachedName& entry = set[0];
    lua_pushvalue(L, -1);
    if (entry.ref == LUA_NOREF)
        entry.ref = luaL_ref(L, LUA_REGISTRYINDEX);
    else
        lua_rawseti(L, LUA_REGISTRYINDEX, entry.ref);
    entry.data = name.data();
    entry.size = name.size();
    std::memcpy(entry.text.data(), name.data(), name.size());
}

const char LuaState::kNotCalled = 0;

// Table, name and arguments in; the function's results out, or the mark of nothing called.
// In Lua, so that neither the lookup (metamethods and all) nor the call takes a trip through
// the C API; it runs inside the caller's protected call, and a tail call leaves the function
// the frames a direct call would have.
void LuaState::MakeLookupCall() {
    static constexpr std::string_view kChunk =
        "local type, none = ... return function(t, k, ...) local f = t[k] "
        "if type(f) ~= 'function' then return none end return f(...) end";
    luaL_loadbuffer(m_L, kChunk.data(), kChunk.size(), "=lookup");
    lua_getglobal(m_L, "type");
    if (!lua_isfunction(m_L, -1)) {
        lua_pop(m_L, 1);
        lua_pushcfunction(m_L, TypeOf);
    }
    lua_pushlightuserdata(m_L, const_cast<char*>(&kNotCalled));
    lua_call(m_L, 2, 1);
    if (m_LookupCallRef == LUA_NOREF)
        m_LookupCallRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    else
        lua_rawseti(m_L, LUA_REGISTRYINDEX, m_LookupCallRef);
}

void LuaState::ProcessReleaseQueue() {
    if (!m_L) return;
    std::vector<int> queue;
    queue.swap(m_Life->releaseQueue);
    for (int ref : queue) luaL_unref(m_L, LUA_REGISTRYINDEX, ref);
}

void LuaState::FullGc() {
    if (!m_L) return;
    SweepObjects(m_L);
    lua_gc(m_L, LUA_GCCOLLECT, 0);
    ++m_FullGcCount;
}

void LuaState::OnClose(std::function<void()> fn) { m_OnClose.push_back(std::move(fn)); }

void LuaState::Close() {
    if (!m_L) return;
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(m_OnClose);
    for (auto& fn : callbacks) {
        try {
            fn();
        } catch (const std::exception& e) {
            m_Log.Write(base::LogLevel::Error, base::Format("A close callback failed: {0}", e.what()));
        }
    }
    ProcessReleaseQueue();
    lua_State* L = m_L;
    // Dead first: references dropped while userdata are collected must not touch L.
    m_Life->L = nullptr;
    m_Life->state = nullptr;
    m_Life->releaseQueue.clear();
    m_L = nullptr;
    lua_close(L);
    m_Classes.Clear();
    m_Names = {};
    m_Run = {};
}

std::string LuaState::TypeNameAt(lua_State* L, int index) {
    if (ObjectBox* box = ObjectBox::At(L, index)) return box->cls->name;
    return luaL_typename(L, index);
}

void LuaState::RunPendingPreload(lua_State* L, std::type_index type) {
    std::optional<std::string> name = m_Classes.TakePendingPreload(type);
    if (!name) return;
    lua_getglobal(L, "require");
    lua_pushlstring(L, name->data(), name->size());
    CallResult r = PCallOn(L, 1, 0);
    if (!r.ok) m_Log.Write(base::LogLevel::Error, base::Format("Lazy registration of {0} failed: {1}", *name, r.message));
}

// Engine objects keep their userdata, under their instance id, for as long as they live: a
// push of a live object is one lookup, and scripts see one userdata per object. Ids are
// never reused, so the entry of a destroyed object is only memory: it goes at the next full
// collection, or when the entries have doubled since the last sweep. Shared plain objects
// and objects inside engine objects are cached under their address while scripts hold their
// userdata: those values are weak, and Lua clears a userdata from it before collecting it,
// so an entry never outlives the box that keeps its address taken.
ObjectBox& LuaState::NewBox(lua_State* L, const ClassInfo& cls, void* ptr) {
    auto* box = new (lua_newuserdata(L, sizeof(ObjectBox))) ObjectBox();
    box->cls = &cls;
    box->ptr = ptr;
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
    lua_setmetatable(L, -2);
    return *box;
}

void LuaState::PushObject(lua_State* L, eng::Object* object, std::type_index staticType) {
    if (!object || !object->IsAlive()) {
        lua_pushnil(L);
        return;
    }
    const int id = object->InstanceId();
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_ObjectCacheRef);
    lua_rawgeti(L, -1, id);
    if (!lua_isnil(L, -1)) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    if (m_Classes.HasPendingPreloads()) {
        RunPendingPreload(L, typeid(*object));
        RunPendingPreload(L, staticType);
    }
    ClassInfo* cls = m_Classes.ResolveEngineClass(object);
    if (!cls) {
        lua_pop(L, 1);
        m_Log.Write(base::LogLevel::Error, base::Format("No script class is registered for {0}", object->TypeName()));
        lua_pushnil(L);
        return;
    }
    NewBox(L, *cls, cls->fromObject(object)).ref = eng::Ref<eng::Object>(object);
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, id);
    lua_remove(L, -2);
    if (++m_CachedObjects >= m_SweepAt) SweepObjects(L);
}

void LuaState::SweepObjects(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_ObjectCacheRef);
    int live = 0;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        const ObjectBox* box = ObjectBox::At(L, -1);
        lua_pop(L, 1);
        if (box && !box->IsDestroyed()) {
            ++live;
            continue;
        }
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, -4);  // clearing a key as it is walked is allowed
    }
    lua_pop(L, 1);
    m_CachedObjects = live;
    m_SweepAt = std::max(kFewestSwept, 2 * live);
}

void LuaState::PushPlain(lua_State* L, std::shared_ptr<void> owner, void* ptr, const ClassInfo& cls) {
    if (!owner) {
        lua_pushnil(L);
        return;
    }
    NewBox(L, cls, ptr).owner = std::move(owner);
}

void LuaState::PushShared(lua_State* L, std::shared_ptr<void> owner, void* ptr, const ClassInfo& cls) {
    if (!owner) {
        lua_pushnil(L);
        return;
    }
    if (PushCachedPlain(L, ptr, cls, nullptr)) return;
    NewBox(L, cls, ptr).owner = std::move(owner);
    CachePlain(L, ptr);
}

void LuaState::PushMember(lua_State* L, const eng::Object* owner, void* ptr, const ClassInfo& cls) {
    if (!owner || !owner->IsAlive()) {
        lua_pushnil(L);
        return;
    }
    if (PushCachedPlain(L, ptr, cls, owner)) return;
    NewBox(L, cls, ptr).ref = eng::Ref<eng::Object>(const_cast<eng::Object*>(owner));
    CachePlain(L, ptr);
}

bool LuaState::PushCachedPlain(lua_State* L, void* ptr, const ClassInfo& cls, const eng::Object* member) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_PlainCacheRef);
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, -2);
    // The same address may hold an object of another class (a first member), or a member of
    // an owner that died there: a miss.
    const ObjectBox* cached = ObjectBox::At(L, -1);
    if (cached && cached->cls == &cls && (member ? cached->ref.Get() == member : cached->owner != nullptr)) {
        lua_remove(L, -2);
        return true;
    }
    lua_pop(L, 2);
    return false;
}

void LuaState::CachePlain(lua_State* L, void* ptr) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_PlainCacheRef);
    lua_pushlightuserdata(L, ptr);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

const ClassInfo* LuaState::ClassAt(lua_State* L, int index) const {
    if (!lua_istable(L, index)) return nullptr;
    index = AbsIndex(L, index);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_ClassTablesRef);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return cls;
}

void LuaState::AddClassTable(lua_State* L, const ClassInfo& cls) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_ClassTablesRef);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.table);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&cls));
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

bool LuaState::PushInt64(lua_State* L, uint64_t bits, bool isUnsigned) {
    if (m_Int64NewRef == LUA_NOREF) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Int64NewRef);
    lua_pushnumber(L, static_cast<double>(bits >> 32));
    lua_pushnumber(L, static_cast<double>(bits & 0xffffffffu));
    lua_pushboolean(L, isUnsigned);
    return PCallOn(L, 3, 1).ok;
}

bool LuaState::ToInt64Bits(lua_State* L, int index, uint64_t& bits) {
    constexpr int kCdata = 10;  // LuaJIT's type number of cdata; lua.h has no name for it
    if (m_Int64PartsRef == LUA_NOREF || lua_type(L, index) != kCdata) return false;
    index = AbsIndex(L, index);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Int64PartsRef);
    lua_pushvalue(L, index);
    if (!PCallOn(L, 1, 2).ok) return false;
    bool ok = lua_isnumber(L, -2) && lua_isnumber(L, -1);
    if (ok)
        bits = (static_cast<uint64_t>(lua_tonumber(L, -2)) << 32) | static_cast<uint64_t>(lua_tonumber(L, -1));
    lua_pop(L, 2);
    return ok;
}

}  // namespace luab
