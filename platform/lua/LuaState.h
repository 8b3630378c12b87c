#pragma once
#include <lua.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/LogChannel.h"
#include "platform/engine/EngineLog.h"
#include "platform/lua/CallResult.h"
#include "platform/lua/ClassInfo.h"
#include "platform/lua/ClassRegistry.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/ScriptError.h"
#include "platform/lua/StateLife.h"

namespace eng {
class Object;
}

namespace luab {

struct ObjectBox;

// The value types that scripts hold as tables with a metatable from the base scripts.
enum class ValueType { Vector2, Vector3, Vector4, Quaternion, Color, Rect, Count };

// One Lua state over LuaJIT, with what the binding keeps beside it (its ClassRegistry, the
// userdata cache). Main thread only.
class LuaState {
public:
    // Serves a script by name (as `require` or DoFile got it); nullopt when there is none.
    using Reader = std::function<std::optional<std::string>(const std::string& name)>;

    // `log` receives the binding's own lines ("Lua function {0} not exists", ScriptLog).
    explicit LuaState(base::LogChannel& log = eng::EngineLog::Channel());
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // The LuaState that owns `L` (any thread of it).
    static LuaState& From(lua_State* L);
    lua_State* L() const { return m_L; }
    bool IsClosed() const { return m_L == nullptr; }
    base::LogChannel& Log() const { return m_Log; }
    const std::shared_ptr<StateLife>& Life() const { return m_Life; }

    // The standard libraries, "bit" among them.
    void OpenLibs();
    // Calls `opener` protected and stores its result in package.loaded[name]; false (and
    // logged) when the opener fails.
    bool Open(const std::string& name, lua_CFunction opener);
    void Preload(const std::string& name, lua_CFunction opener);
    // "cjson" and "cjson.safe", opened now.
    void OpenCJson();
    // "socket.core" and "mime.core", found by a later require.
    void PreloadSocket();
    // Makes `reader` the only source of require (right after package.preload) and DoFile;
    // the searchers that read files are removed. require hands it the module name with each
    // "." turned into "/" ("a.b" asks for "a/b"); DoFile hands it the name as given.
    void SetReader(Reader reader);

    // Unprotected: a failure throws ScriptError. Both return every result.
    std::vector<LuaRef> DoFile(const std::string& name);
    std::vector<LuaRef> DoString(std::string_view chunk, const std::string& chunkName = {});
    // Runs the base scripts (through the reader when one is set) and resolves the value
    // types. Throws ScriptError.
    void Start();
    bool Started() const { return m_Started; }

    // Calls the function beneath `nargs` arguments on the stack with a traceback handler.
    // On success the results replace function and arguments; on failure all of them are
    // popped. Never raises.
    CallResult PCall(int nargs, int nresults);
    // The same on another thread (coroutine) of this state.
    CallResult PCallOn(lua_State* L, int nargs, int nresults);
    // The same, throwing ScriptError on failure.
    void Call(int nargs, int nresults);
    // The global function at a dotted path ("GameMain.OnApplicationFocus"), or an empty one
    // (then logged as "Lua function {0} not exists" when `logMiss`).
    LuaFunction GetFunction(std::string_view dottedPath, bool logMiss = true);
    // The same function pushed onto the stack (true); nothing is pushed when there is none.
    // Takes no reference, so a call through it allocates nothing on the C++ side.
    bool PushFunction(std::string_view dottedPath, bool logMiss = true);
    // The same for the field `name` of the table at `modulePath`, without joining the two.
    bool PushModuleFunction(std::string_view modulePath, std::string_view name, bool logMiss = true);
    // Calls the function beneath `nargs` arguments on the stack, unprotected (ScriptError),
    // and returns every result; function, arguments and results leave the stack.
    std::vector<LuaRef> CallTakingResults(int nargs);
    // Calls the global function at a dotted path without arguments, results dropped, in one
    // protected call and without taking a reference (for calls made on every tap). False, with
    // the same warning as GetFunction's, when there is no function there; a script error
    // throws ScriptError as Call does.
    bool CallPath(std::string_view dottedPath);

    // For hand-rolled protected calls: the registry slot of the traceback handler, and the
    // traceback it kept of the last failure (taken, so the next failure starts afresh).
    int TracebackRef() const { return m_TracebackRef; }
    std::string TakeTraceback() { return std::exchange(m_LastTraceback, std::string()); }

    // Frees the slots of released references.
    void ProcessReleaseQueue();
    void FullGc();
    // Runs the OnClose callbacks, empties the release queue and closes the state; every
    // reference is dead afterwards. Safe to call twice.
    void Close();
    void OnClose(std::function<void()> fn);
    int LiveRefCount() const { return m_Life->liveRefs; }
    int FullGcCount() const { return m_FullGcCount; }

    // ---- Used by the binding itself. ----
    static int AbsIndex(lua_State* L, int index) {
        return (index > 0 || index <= LUA_REGISTRYINDEX) ? index : lua_gettop(L) + index + 1;
    }
    // The registered name for our userdata, else the Lua type name.
    static std::string TypeNameAt(lua_State* L, int index);
    ClassRegistry& Classes() { return m_Classes; }
    const ClassRegistry& Classes() const { return m_Classes; }
    // Pushes the engine object (nil when null or destroyed); `staticType` is the type
    // the caller holds it as. While it lives, it is pushed as that same userdata.
    void PushObject(lua_State* L, eng::Object* object, std::type_index staticType);
    // Pushes a new userdata owning a plain object of class `cls` (nil for no owner).
    void PushPlain(lua_State* L, std::shared_ptr<void> owner, void* ptr, const ClassInfo& cls);
    // The same, but while the userdata pushed before for this object lives, that one again
    // (Shared<T>).
    void PushShared(lua_State* L, std::shared_ptr<void> owner, void* ptr, const ClassInfo& cls);
    // Pushes a plain object that lives inside the engine object `owner` (a control's event):
    // it reads as destroyed once its owner is, and is pushed as the same userdata while
    // scripts hold it. Nil for a null or destroyed owner.
    void PushMember(lua_State* L, const eng::Object* owner, void* ptr, const ClassInfo& cls);
    // The class whose class table is at `index` (a class table stands for its type); null
    // for any other value, a static library's table among them.
    const ClassInfo* ClassAt(lua_State* L, int index) const;
    // Registrar: `cls`'s class table is a type from now on.
    void AddClassTable(lua_State* L, const ClassInfo& cls);
    // Registry slot of a value type's metatable; LUA_NOREF before Start.
    int ValueMetatable(ValueType type) const { return m_ValueMetatables[static_cast<size_t>(type)]; }
    // int64 values beyond 2^53 as LuaJIT cdata, made by the base scripts' int64 helpers.
    // PushInt64 is false when the helpers are not loaded; ToInt64Bits also when the value at
    // `index` is not int64 cdata (a plain number is not).
    bool PushInt64(lua_State* L, uint64_t bits, bool isUnsigned);
    bool ToInt64Bits(lua_State* L, int index, uint64_t& bits);
    // For PCallMethod. With the table or userdata at `index`, the top, of Lua type `type`:
    // pushes its field `name` when a raw lookup, or one through a table's chain of plain
    // __index tables, finds a function (1); when the lookup needs
    // metamethods, puts a function that looks the field up and calls it beneath the value
    // and the name above it (2), so that the one protected call also covers the lookup;
    // else pushes nothing (0). The look-up-and-call function gives the function's first
    // result, or a mark that `LookupCalled` tells when there was nothing to call.
    int PushMethod(lua_State* L, int index, int type, std::string_view name) {
        if (type == LUA_TTABLE) {
            PushName(L, name);
            lua_rawget(L, index);
            if (lua_type(L, -1) == LUA_TFUNCTION) return 1;  // the table stays beneath, out of the call
        }
        return PushLookupCall(L, index, type, name);
    }
    static bool LookupCalled(lua_State* L, int index) { return lua_touserdata(L, index) != &kNotCalled; }
    // A run of protected calls of one method name on many tables, one after another (every
    // entity's "OnUpdate" in a frame): BeginMethodRun pushes what they share once (the
    // traceback handler, the name, "__index"), EndMethodRun takes it off the stack again.
    // PCallMethodOr calls of that name at the same stack level use it; calls from inside a
    // called script do not. Runs nest: one begun while another is open adds nothing. `name`
    // must outlive the run.
    void BeginMethodRun(std::string_view name);
    void EndMethodRun();
    // For PCallMethodOr: the index of the run's handler when a run of `name` is open at this
    // stack level, else 0.
    int MethodRunHandler(lua_State* L, std::string_view name) const {
        if (m_Run.depth == 0 || name != m_Run.name) return 0;
        return lua_touserdata(L, m_Run.base) == &m_Run ? m_Run.base + 1 : 0;
    }
    // PushMethod inside the run, the table on top: leaves the function on top and returns how
    // many values lie beneath it down to the table (that included); 0 when there is nothing
    // to call, -1 when the lookup needs metamethods (in both the table is popped as well).
    int PushRunMethod(lua_State* L);
    // Pushes the string `name`. A name pushed again from the same characters (a literal) comes
    // from a small cache of registry slots instead of being hashed and interned anew.
    void PushName(lua_State* L, std::string_view name) {
        const CachedName* set = &m_Names[NameSet(name)];
        for (int way = 0; way < kNameWays; ++way) {
            const CachedName& entry = set[way];
            if (entry.ref != LUA_NOREF && entry.data == name.data() && entry.size == name.size() &&
                SameChars(entry.text.data(), name.data(), name.size())) {
                lua_rawgeti(L, LUA_REGISTRYINDEX, entry.ref);
                return;
            }
        }
        PushNewName(L, name);
    }
    // Fills `result` from the error on top of the stack.
    void FailedCall(lua_State* L, CallResult& result);
    // For calls made on every tap, with the traceback handler (TracebackRef) pushed first at
    // `handler` and the function and `nargs` arguments above it: one protected call, results
    // dropped, nothing moved on the stack. On success the stack is left at `handler`, so that a
    // next call can use the handler too; a script error takes the handler as well and throws
    // ScriptError as Call does.
    void CallAboveHandler(lua_State* L, int handler, int nargs);

private:
    static void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize);
    static int Traceback(lua_State* L);
    static int Searcher(lua_State* L);
    static int GetFieldProtected(lua_State* L);
    static int CallPathProtected(lua_State* L);
    void MakeLookupCall();
    static const char kNotCalled;
    // PushMethod past a raw miss (its value on top) or for a userdata.
    int PushLookupCall(lua_State* L, int index, int type, std::string_view name);
    // PushFunction's lookup when a step needs metamethods: each step a protected call.
    // Pushes the function, or nothing.
    void FindFunctionProtected(std::string_view dottedPath);
    // The first entry of the name's set. Literals sit close together, so the address is
    // mixed first: its low bits alone put the hot names of one file into one set.
    static size_t NameSet(std::string_view name) {
        constexpr int kSetBits = std::countr_zero(kCachedNames / kNameWays);
        uint64_t mixed = reinterpret_cast<uintptr_t>(name.data()) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> (64 - kSetBits)) * kNameWays;  // the best-mixed bits
    }
    // Equality of n <= 32 characters, in words.
    static bool SameChars(const char* a, const char* b, size_t n) {
        uint64_t x = 0, y = 0;
        if (n < 8) {
            std::memcpy(&x, a, n);
            std::memcpy(&y, b, n);
            return x == y;
        }
        for (size_t i = 0;; i += 8) {
            size_t at = i + 8 <= n ? i : n - 8;  // the last word may overlap the one before
            std::memcpy(&x, a + at, 8);
            std::memcpy(&y, b + at, 8);
            if (x != y) return false;
            if (at + 8 >= n) return true;
        }
    }
    void PushNewName(lua_State* L, std::string_view name);
    // Pushes table[key] (both at these indices) when no metamethod can run on the way: the
    // table, then the tables its metatables' __index fields lead to. False, with nothing
    // pushed, when a step would need a protected lookup.
    bool RawIndex(lua_State* L, int table, int key);
    // Pushes the value at a dotted path from the globals the same way (true); false, with
    // nothing pushed, when a step is not a table or would need a protected lookup.
    bool PushRawPath(lua_State* L, std::string_view dottedPath);
    // Drops the userdata of destroyed objects from the object cache.
    void SweepObjects(lua_State* L);
    void RunPendingPreload(lua_State* L, std::type_index type);
    // Pushes a new userdata box of class `cls` for the object at `ptr`, the one way every
    // object userdata is made.
    ObjectBox& NewBox(lua_State* L, const ClassInfo& cls, void* ptr);
    // Plain objects in the userdata cache, by address. Pushes the box cached for ptr when it
    // is of `cls` and, for an object inside `member`, held through that same live owner;
    // false (nothing pushed) when there is none.
    bool PushCachedPlain(lua_State* L, void* ptr, const ClassInfo& cls, const eng::Object* member);
    // Caches the box on top of the stack under ptr (it stays on top).
    void CachePlain(lua_State* L, void* ptr);
    std::vector<LuaRef> Results(int base);
    void OpenCore();

    base::LogChannel& m_Log;
    lua_State* m_L = nullptr;
    lua_Alloc m_BaseAlloc = nullptr;
    void* m_BaseAllocUd = nullptr;
    std::shared_ptr<StateLife> m_Life;
    Reader m_Reader;
    bool m_Started = false;
    int m_FullGcCount = 0;
    int m_TracebackRef = LUA_NOREF;
    int m_CallPathRef = LUA_NOREF;  // CallPathProtected, made once
    int m_GetFieldRef = LUA_NOREF;  // GetFieldProtected, made once
    int m_LookupCallRef = LUA_NOREF;  // PushMethod's look-up-and-call
    int m_IndexKeyRef = LUA_NOREF;  // the string "__index"
    int m_ObjectCacheRef = LUA_NOREF;  // engine objects' userdata by instance id
    int m_PlainCacheRef = LUA_NOREF;  // other objects' userdata by address, weak
    // Entries in the engine objects' cache, and how many make the next sweep (never fewer
    // than kFewestSwept: below that a walk is not worth it).
    static constexpr int kFewestSwept = 256;
    int m_CachedObjects = 0;
    int m_SweepAt = kFewestSwept;
    int m_ClassTablesRef = LUA_NOREF;  // class table -> light userdata of its ClassInfo
    int m_Int64NewRef = LUA_NOREF;
    int m_Int64PartsRef = LUA_NOREF;
    std::string m_LastTraceback;
    std::array<int, static_cast<size_t>(ValueType::Count)> m_ValueMetatables{};
    std::vector<std::function<void()>> m_OnClose;
    ClassRegistry m_Classes;
    // PushName's cache, in sets of two by the characters' address (two hot names that share
    // a set do not evict each other), the newer first; an entry also keeps a copy of the
    // characters, so that others at a reused address never match.
    static constexpr size_t kCachedNames = 256;
    static constexpr int kNameWays = 2;
    static_assert(std::has_single_bit(kCachedNames / kNameWays));
    struct CachedName {
        const char* data = nullptr;
        size_t size = 0;
        int ref = LUA_NOREF;
        std::array<char, 32> text{};
    };
    std::array<CachedName, kCachedNames> m_Names{};
    // The open method run: its handler, name and "__index" lie above a light userdata of this
    // struct at `base`, which tells the run's stack level from a nested one.
    struct MethodRun {
        int depth = 0;
        int base = 0;
        std::string_view name;
    };
    MethodRun m_Run;
};

}  // namespace luab
