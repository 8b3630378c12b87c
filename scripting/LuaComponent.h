#pragma once
#include <lua.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/framework/LoadResourceStatus.h"
#include "platform/framework/ModuleComponent.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/PCallMethod.h"

namespace eng {
class Asset;
}

namespace GameMain::Runtime {

class CustomLuaLoader;
class LuaLooper;

// The script host: owns the one script state, the script cache that serves `require`, the
// per-frame looper, the release queue of script functions and the collection request, and
// forwards focus, pause and quit to the entry table "GameMain". Reached as GameEntry.Lua.
class LuaComponent final : public fw::ModuleComponent {
public:
    static constexpr const char* LuaAssetExtInBundle = ".bytes";
    static constexpr const char* LuaConfigExtInBundle = ".txt";

    using OnLoadScriptSuccess = std::function<void(const std::string& fileName, const std::string& fileText)>;
    using OnLoadScriptFailure =
        std::function<void(const std::string& fileName, fw::LoadResourceStatus status, const std::string& errorMessage)>;
    struct LoadLuaScriptUserData {
        std::string FileName;
        OnLoadScriptSuccess OnSuccess;
        OnLoadScriptFailure OnFailure;
    };

    LuaComponent();
    ~LuaComponent() override;

    // Null before the component starts and after it is destroyed.
    luab::LuaState* LuaState() const { return m_LuaState.get(); }

    // Loads one script asset into the cache under `fileName` (`ext` appends ".bytes" to the
    // asset path). A key already cached calls onSuccess at once with "" and loads nothing.
    // Either callback may be empty.
    void LoadFile(const std::string& assetPath, const std::string& fileName, OnLoadScriptSuccess onSuccess,
                  OnLoadScriptFailure onFailure, bool ext);
    // Editor resource mode in the editor only: forgets one key.
    void UnloadFile(const std::string& fileName);
    // Adds the bytes under `fileName` unless the key is there already (the first bytes win).
    bool CacheScript(const std::string& fileName, std::string bytes);
    bool GetScriptContent(const std::string& fileName, std::string& buffer) const;

    // Runs the base scripts through the cache and starts the looper. Throws ScriptError when
    // a base script fails.
    void StartLuaVM();
    // Unprotected: a script error throws ScriptError (so does a missing state).
    void DoFile(const std::string& fileName);
    void DoString(std::string_view chunk, const std::string& chunkName = {});
    void PrintLuaTraceback();

    // One full collection on the next update, however often it is asked within a frame.
    void TryFormGC();
    // "GameMain"."OnDestroy", then Deinit.
    void ClearLuaVM();

    // ---- Calls into scripts ----

    // The global function module.func called with the arguments, unprotected: a script error
    // throws ScriptError. Nullopt without a state or without such a function (logged by the
    // binding as "Lua function {0} not exists").
    // A call that gives no result allocates nothing once warm (the lists call "Refresh"
    // every scrolled line).
    template <typename... Args>
    std::optional<std::vector<luab::LuaRef>> CallMethod(std::string_view module, std::string_view func,
                                                         const Args&... args) {
        if (!PushMethodFunction(module, func)) return std::nullopt;
        (luab::Push(m_LuaState->L(), args), ...);
        return m_LuaState->CallTakingResults(static_cast<int>(sizeof...(Args)));
    }
    // The same with the results dropped.
    template <typename... Args>
    void CallMethodDroppingResults(std::string_view module, std::string_view func, const Args&... args) {
        if (!PushMethodFunction(module, func)) return;
        (luab::Push(m_LuaState->L(), args), ...);
        m_LuaState->Call(static_cast<int>(sizeof...(Args)), 0);
    }
    template <typename... Args>
    std::optional<std::vector<luab::LuaRef>> CallFunction(std::string_view funcName, const Args&... args) {
        if (!m_LuaState || !m_LuaState->PushFunction(funcName)) return std::nullopt;
        (luab::Push(m_LuaState->L(), args), ...);
        return m_LuaState->CallTakingResults(static_cast<int>(sizeof...(Args)));
    }

    // Protected call of table[name](args...), results dropped. The table is only where the
    // function is looked up: method-style functions get the table as the first argument.
    // A value that is neither table nor userdata, or a field that is not a function, is
    // skipped silently; a script error is logged as "Lua exception : {0}\n {1}". The stack
    // is left as it was. True when the function ran to its end.
    template <typename... Args>
    bool SafeCall(const luab::LuaRef& table, std::string_view name, const Args&... args) {
        static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 6, "SafeCall passes one to six arguments");
        if (!m_LuaState) return false;
        bool failed = false;
        bool ran = luab::PCallMethodOr(
            *m_LuaState, table, name, [&failed](const luab::CallResult& failure) { failed = true; ReportFailure(failure); },
            args...);
        return ran && !failed;
    }

    // SafeCall on the state the table belongs to, for the bridges whose steps may run when
    // the component is no longer reachable (teardown in the Destroy stage). The same skipping
    // and logging; nothing happens for a table whose state has closed.
    template <typename... Args>
    static void SafeCallOn(const luab::LuaRef& table, std::string_view name, const Args&... args) {
        luab::LuaState* state = table.State();
        if (!state) return;
        luab::PCallMethodOr(*state, table, name, ReportFailure, args...);
    }

    // Protected runs of a chunk; a failure is logged like SafeCall's. The second form returns
    // the chunk's first result as T, or T's default when the chunk fails or gives none.
    void SafeDoString(std::string_view scriptContent);
    template <typename T>
    T SafeDoString(std::string_view chunk, const std::string& chunkName) {
        if (!m_LuaState) return T{};
        try {
            std::vector<luab::LuaRef> results = m_LuaState->DoString(chunk, chunkName);
            if (!results.empty())
                if (std::optional<T> value = results.front().As<T>()) return *value;
        } catch (const luab::ScriptError& e) {
            LogException(e.what(), e.Traceback());
        }
        return T{};
    }
    // require(moduleName).New(), protected, with the name passed as a value (never spliced
    // into source). Empty (and logged) on failure.
    luab::LuaTable SafeRequireNew(const std::string& moduleName);

    // Writes "Lua exception : {0}\n {1}" to the framework log at error level: {0} the script
    // error's message, {1} the traceback of the failing call.
    static void LogException(const std::string& message, const std::string& traceback);

    // ---- Script functions kept per object ----

    // One function per (object, subTypeName); a second one is refused and logged.
    void AssociateObjectToLuaFunction(eng::Object* o, const std::string& subTypeName, luab::LuaFunction luaFunction);
    // Queues the function(s) for release on the next update and forgets them.
    void DisposeObjectAssociatedLuaFunctions(eng::Object* o, const std::string& subTypeName);
    void DisposeObjectAssociatedLuaFunctions(eng::Object* o);

    // Nothing calls this: the two modules stay unavailable to scripts.
    void OpenLuaSocket();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    friend class ScriptingComponentTypes;
    struct AssociatedFunctions {
        eng::Ref<eng::Object> object;
        std::unordered_map<std::string, luab::LuaFunction> functions;
    };

    void Init();
    void OpenLibs();
    void StartLooper();
    void Deinit();
    void ClearMemory();
    void OnLoadAssetSuccess(const std::string& assetName, const std::shared_ptr<eng::Asset>& asset,
                            float duration, const std::any& userData);
    void OnLoadAssetFailure(const std::string& assetName, fw::LoadResourceStatus status,
                            const std::string& errorMessage, const std::any& userData);

    // CallMethod's lookup: module.func pushed, or false (logged) without a state or function.
    bool PushMethodFunction(std::string_view module, std::string_view func) {
        if (!m_LuaState) return false;
        // Through a steady buffer, so that the module's name is the one the name cache knows.
        // The name is only read before the call, so a nested call may reuse it.
        m_CallName.assign(module);
        return m_LuaState->PushModuleFunction(m_CallName, func);
    }
    static void ReportFailure(const luab::CallResult& failure) { LogException(failure.message, failure.traceback); }
    void CallEntry(std::string_view name, std::optional<bool> flag);

    std::vector<std::string> m_EditorSearchPaths;
    eng::Ref<LuaLooper> m_LuaLooper;
    std::unique_ptr<CustomLuaLoader> m_LuaLoader;
    std::unordered_map<std::string, std::string> m_CachedLuaScripts;
    std::unique_ptr<luab::LuaState> m_LuaState;
    std::unordered_map<int32_t, AssociatedFunctions> objectToLuaFunctionDictionary;
    std::vector<luab::LuaFunction> needDisposeLuaFunctionList;
    bool needGC = false;
    std::string m_CallName;
};

}  // namespace GameMain::Runtime
