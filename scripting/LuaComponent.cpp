/*
 * Runs the Lua state from its creation to its close. Init builds the loader, the state and the
 * bindings; scripts enter the cache through LoadFile or CacheScript, and StartLuaVM then runs the
 * base scripts and adds the looper. While the state lives, Update frees released functions and
 * does a requested collection. DoFile and DoString let a ScriptError through to the caller, while
 * the Safe methods log it. Deinit takes everything down, and the state has to go before the loader
 * because its reader holds a bare pointer to the loader.
 */
#include "scripting/LuaComponent.h"

#include <lualib.h>

#include <filesystem>

#include "platform/base/Format.h"
#include "platform/engine/App.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/framework/BaseModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceModule.h"
#include "platform/lua/BaseScripts.h"
#include "platform/lua/NativeModules.h"
#include "platform/pb/PbModules.h"
#include "scripting/CustomLuaLoader.h"
#include "scripting/LuaConst.h"
#include "scripting/LuaLooper.h"
#include "scripting/bind/LuaBinder.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

// The base component is tested for null before it is asked, so this is simply false while there is
// none.
bool InEditorResourceMode() {
    return eng::App::IsEditor() && GameEntry::Base() && GameEntry::Base()->EditorResourceMode();
}

// Stack: table, name, arguments. Looks the field up (metamethods may run) and calls it when
// it is a function; returns whether it did. Runs inside the caller's protected call.
int CallFieldProtected(lua_State* L) {
    // Trace for one argument: table, name, arg becomes table, name, arg, field. The replace puts
    // the function in the name's slot and the remove drops the table, leaving function, arg. The
    // call therefore passes gettop - 1 = 1 argument, and the table itself is not among them.
    lua_pushvalue(L, 2);
    lua_gettable(L, 1);
    if (!lua_isfunction(L, -1)) {
        lua_pushboolean(L, 0);
        return 1;
    }
    lua_replace(L, 2);
    lua_remove(L, 1);
    lua_call(L, lua_gettop(L) - 1, 0);
    lua_pushboolean(L, 1);
    return 1;
}

// Stack: module name. require(name).New()
int RequireNew(lua_State* L) {
    // Runs as a C function under SafeRequireNew's protected call, so a failing require, a module
    // without New and an error inside New all end there. New is called with no arguments, not even
    // the module.
    lua_pushliteral(L, "require");
    lua_rawget(L, LUA_GLOBALSINDEX);
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    lua_getfield(L, -1, "New");
    lua_call(L, 0, 1);
    return 1;
}

// Names an object for log messages: a game object by its path, a component by the path of the
// object it sits on, and anything else by its plain name. The argument must not be null.
std::string HierarchyPath(eng::Object* o) {
    if (auto* go = dynamic_cast<eng::GameObject*>(o)) return go->Path();
    if (auto* c = dynamic_cast<eng::Component*>(o); c && c->GetGameObject()) return c->GetGameObject()->Path();
    return o->Name();
}

}  // namespace

// Both are defined here and not in the header because the unique_ptr to CustomLuaLoader needs the
// complete type to delete it, and the header only declares that class.
LuaComponent::LuaComponent() = default;
LuaComponent::~LuaComponent() = default;

void LuaComponent::Start() { Init(); }

void LuaComponent::Init() {
    // The loader asks the script cache through this callback, which is how scripts stored by
    // CacheScript or LoadFile become readable to the state.
    m_LuaLoader = std::make_unique<CustomLuaLoader>(
        [this](const std::string& fileName, std::string& buffer) { return GetScriptContent(fileName, buffer); });
    // The binding's base scripts are read through the reader like every other script.
    for (const luab::BaseScript& script : luab::BaseScripts())
        CacheScript(std::string(script.name) + ".lua", std::string(script.text));
    m_LuaState = std::make_unique<luab::LuaState>();
    m_LuaState->OpenLibs();
    // The reader keeps a bare pointer, so the loader must outlive the state. Deinit resets them in
    // that order, and the member order gives the same on destruction: m_LuaLoader is declared
    // before m_LuaState and so is destroyed after it.
    m_LuaState->SetReader([loader = m_LuaLoader.get()](const std::string& name) -> std::optional<std::string> {
        return loader->ReadFile(name);
    });
    OpenLibs();
    // Discards whatever the openers left on the stack, so that binding starts from an empty one.
    lua_settop(m_LuaState->L(), 0);
    LuaBinder::Bind(*m_LuaState);
}

// Adds the native modules on top of the state's own standard libraries. It runs from Init, while
// the base scripts first run in StartLuaVM, so those find the modules in place.
void LuaComponent::OpenLibs() {
    // Each opener runs as a protected call and lands in package.loaded under its name.
    m_LuaState->Open("pb", luaopen_pb);
    m_LuaState->Open("pb.io", luaopen_pb_io);
    m_LuaState->Open("pb.conv", luaopen_pb_conv);
    m_LuaState->Open("pb.buffer", luaopen_pb_buffer);
    m_LuaState->Open("pb.slice", luaopen_pb_slice);
    m_LuaState->Open("bit", luaopen_bit);
    m_LuaState->OpenCJson();
}

void LuaComponent::StartLuaVM() {
    if (!m_LuaState) throw luab::ScriptError("the script state does not exist", "");
    // Search paths are added before the state starts, so the base scripts' own loads can use them.
    // An entry is taken relative to the data path; an absolute entry replaces that path, as
    // std::filesystem joins them.
    if (InEditorResourceMode()) {
        for (const std::string& entry : m_EditorSearchPaths)
            m_LuaLoader->AddSearchPath((std::filesystem::path(eng::App::DataPath()) / entry).generic_string());
    }
    m_LuaState->Start();
    // Reached only when the base scripts ran without a ScriptError, so a failed start leaves no
    // looper behind.
    StartLooper();
}

void LuaComponent::StartLooper() {
    // An existing looper makes this a no-op, so a second StartLuaVM doesn't add another one to the
    // object.
    if (m_LuaLooper || !GetGameObject()) return;
    m_LuaLooper = eng::Ref<LuaLooper>(GetGameObject()->AddComponent<LuaLooper>());
    if (m_LuaLooper) m_LuaLooper->SetState(m_LuaState->Life());
}

void LuaComponent::Update() {
    // The state is gone once ClearLuaVM has run, though the component may still get updates.
    if (!m_LuaState) return;
    // Functions queued by the Dispose methods are destroyed here, ahead of the release queue, so
    // that references they give up can be freed in the same update.
    if (!needDisposeLuaFunctionList.empty()) needDisposeLuaFunctionList.clear();
    m_LuaState->ProcessReleaseQueue();
    if (needGC) {
        ClearMemory();
        needGC = false;
    }
}

void LuaComponent::ClearMemory() {
    // Released references first, so that the collection can take what they held.
    m_LuaState->ProcessReleaseQueue();
    m_LuaState->FullGc();
    // A collection can run finalizers that release further references, so the queue is worked off
    // once more.
    m_LuaState->ProcessReleaseQueue();
}

void LuaComponent::TryFormGC() { needGC = true; }

void LuaComponent::OnDestroy() {
    // The scripting side is taken down before the base class does its own teardown.
    Deinit();
    fw::ModuleComponent::OnDestroy();
}

// May run twice, first from ClearLuaVM and then from OnDestroy: each step does nothing when its
// member is already empty.
void LuaComponent::Deinit() {
    m_CachedLuaScripts.clear();
    if (m_LuaLooper) eng::GameObject::Destroy(m_LuaLooper.Get());
    m_LuaLooper = nullptr;
    // Their references are freed by Close, before the state goes; later releases are no-ops.
    needDisposeLuaFunctionList.clear();
    objectToLuaFunctionDictionary.clear();
    if (m_LuaState) {
        m_LuaState->Close();
        m_LuaState.reset();
    }
    // Last, because the state's reader uses the loader for as long as the state exists.
    m_LuaLoader.reset();
}

void LuaComponent::ClearLuaVM() {
    if (m_LuaState) m_LuaState->Log().Write(base::LogLevel::Info, "GameEntry.Lua.CallMethod");
    // The script's own OnDestroy needs a live state, so it comes before Deinit. Without a state
    // the call returns nullopt and Deinit still runs.
    CallMethod("GameMain", "OnDestroy");
    Deinit();
}

// ---- Script cache ----

bool LuaComponent::CacheScript(const std::string& fileName, std::string bytes) {
    // Returns true when the bytes were added and false when the key was taken, in which case the
    // stored bytes stay as they are.
    return m_CachedLuaScripts.try_emplace(fileName, std::move(bytes)).second;
}

// Copies the cached bytes into `buffer`. On a miss it returns false and leaves `buffer` untouched.
bool LuaComponent::GetScriptContent(const std::string& fileName, std::string& buffer) const {
    auto it = m_CachedLuaScripts.find(fileName);
    if (it == m_CachedLuaScripts.end()) return false;
    buffer = it->second;
    return true;
}

void LuaComponent::LoadFile(const std::string& assetPath, const std::string& fileName, OnLoadScriptSuccess onSuccess,
                            OnLoadScriptFailure onFailure, bool ext) {
    // The cache is keyed by `fileName`, not by the asset path. On a hit the callback runs before
    // LoadFile returns, so callers must be ready for both an immediate and a later answer.
    if (m_CachedLuaScripts.count(fileName) != 0) {
        if (onSuccess) onSuccess(fileName, "");
        return;
    }
    fw::ResourceModule* resource = GameEntry::Resource();
    if (!resource) {
        // Without a resource manager the load can never end: say so instead of waiting.
        std::string message = base::Format("Can not load script '{0}': there is no resource component.", fileName);
        fw::Log::Error(message);
        if (onFailure) onFailure(fileName, fw::LoadResourceStatus::NotReady, message);
        return;
    }
    fw::ResourceModule::LoadAssetCallbacks callbacks;
    callbacks.onSuccess = [this](const std::string& name, const std::shared_ptr<eng::Asset>& asset, float duration,
                                 const std::any& userData) { OnLoadAssetSuccess(name, asset, duration, userData); };
    callbacks.onFailure = [this](const std::string& name, fw::LoadResourceStatus status, const std::string& message,
                                 const std::any& userData) { OnLoadAssetFailure(name, status, message, userData); };
    // With `ext` set, a path "a/b.lua" is requested as "a/b.lua.bytes", while the cache key stays
    // `fileName`. The name and both callbacks travel as user data and come back in the OnLoadAsset
    // methods.
    resource->LoadAsset(ext ? assetPath + LuaAssetExtInBundle : assetPath, std::move(callbacks),
                        LoadLuaScriptUserData{fileName, std::move(onSuccess), std::move(onFailure)});
}

void LuaComponent::OnLoadAssetSuccess(const std::string&, const std::shared_ptr<eng::Asset>& asset, float,
                                      const std::any& userData) {
    // The pointer form of any_cast gives null for a different type instead of throwing, hence the
    // checks on `data` below.
    const auto* data = std::any_cast<LoadLuaScriptUserData>(&userData);
    fw::ResourceModule* resource = GameEntry::Resource();
    // Null both for a missing asset and for one that isn't text; only the second has something to
    // unload.
    auto text = std::dynamic_pointer_cast<eng::TextAsset>(asset);
    if (!text) {
        // Reported as a failure, so that whoever waits for this script is told.
        std::string message = "The loaded asset should be a text asset.";
        fw::Log::Error(message);
        if (resource && asset) resource->UnloadAsset(asset);
        if (data && data->OnFailure) data->OnFailure(data->FileName, fw::LoadResourceStatus::TypeError, message);
        return;
    }
    if (data) {
        // Cached before the callback, so onSuccess can already require the script. If two loads of
        // one name overlap, the first to finish keeps its bytes in the cache, yet both callers are
        // told of success with the text of their own load.
        CacheScript(data->FileName, text->Bytes());
        if (data->OnSuccess) data->OnSuccess(data->FileName, text->Text());
    }
    // Unloaded last, since the callback above still reads its text from the asset. The cache holds
    // its own string and doesn't need the asset any more.
    if (resource) resource->UnloadAsset(asset);
}

void LuaComponent::OnLoadAssetFailure(const std::string&, fw::LoadResourceStatus status,
                                      const std::string& errorMessage, const std::any& userData) {
    const auto* data = std::any_cast<LoadLuaScriptUserData>(&userData);
    if (data && data->OnFailure) data->OnFailure(data->FileName, status, errorMessage);
}

void LuaComponent::UnloadFile(const std::string& fileName) {
    // Erasing the key makes the next LoadFile fetch the script again. Outside editor resource mode
    // the call does nothing and the cached bytes stay.
    if (InEditorResourceMode()) m_CachedLuaScripts.erase(fileName);
}

// ---- Runs ----

void LuaComponent::DoFile(const std::string& fileName) {
    if (!m_LuaState) throw luab::ScriptError("the script state does not exist", "");
    m_LuaState->DoFile(fileName);
}

void LuaComponent::DoString(std::string_view chunk, const std::string& chunkName) {
    if (!m_LuaState) throw luab::ScriptError("the script state does not exist", "");
    m_LuaState->DoString(chunk, chunkName);
}

// Goes through DoString, so it throws ScriptError when there is no state.
void LuaComponent::PrintLuaTraceback() { DoString("print(debug.traceback())"); }

void LuaComponent::SafeDoString(std::string_view scriptContent) {
    if (!m_LuaState) return;
    try {
        m_LuaState->DoString(scriptContent);
    } catch (const luab::ScriptError& e) {
        LogException(e.what(), e.Traceback());
    }
}

luab::LuaTable LuaComponent::SafeRequireNew(const std::string& moduleName) {
    if (!m_LuaState) return {};
    lua_State* L = m_LuaState->L();
    // Remembered so that the stack can be put back to this height whether the call succeeds or
    // fails. The result is taken into a reference before that, because the reset pops it.
    int top = lua_gettop(L);
    lua_pushcfunction(L, RequireNew);
    lua_pushlstring(L, moduleName.data(), moduleName.size());
    luab::CallResult r = m_LuaState->PCall(1, 1);
    luab::LuaTable result;
    if (r.ok)
        result = luab::LuaTable(luab::LuaRef::FromStack(L, -1));
    else
        LogException(r.message, r.traceback);
    lua_settop(L, top);
    return result;
}

void LuaComponent::LogException(const std::string& message, const std::string& traceback) {
    // The traceback is joined to the message, so both fill the first placeholder and the second
    // stays empty.
    std::string full = traceback.empty() ? message : message + "\n" + traceback;
    fw::Log::Error("Lua exception : {0}\n {1}", full, "");
}

// Prepares the lookup of a field for a call. `index` must be absolute and the value must be on top
// of the stack. 0 means nothing to call. 1 means the function itself is on top. 2 means
// CallFieldProtected was put beneath the value and the name pushed after it, so those two already
// count as its first arguments.
int LuaComponent::PushFunctionField(lua_State* L, int index, std::string_view name) {
    int type = lua_type(L, index);
    if (type == LUA_TTABLE) {
        // A plain table needs no protection: a raw hit is what any lookup would give.
        lua_pushlstring(L, name.data(), name.size());
        lua_rawget(L, index);
        if (lua_isfunction(L, -1)) return 1;  // the table stays beneath, out of the call
        // Only a nil field of a table with a metatable goes on to the protected lookup, as __index
        // may supply it. A field holding some other value, say a number, is final and gives 0.
        bool miss = lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!miss || !lua_getmetatable(L, index)) return 0;
        lua_pop(L, 1);
    } else if (type != LUA_TUSERDATA) {
        return 0;
    }
    lua_pushcfunction(L, CallFieldProtected);
    // Moves the C function below the value, giving CallFieldProtected, table, name: the order it
    // expects its arguments in.
    lua_insert(L, index);
    lua_pushlstring(L, name.data(), name.size());
    return 2;
}

void LuaComponent::ReportFailure(lua_State* L) {
    size_t len = 0;
    // The length is taken along so that a message with zero bytes in it isn't cut short. Null
    // comes back for error values that are neither strings nor numbers, such as a table.
    const char* text = lua_tolstring(L, -1, &len);
    std::string message = text ? std::string(text, len) : std::string("(error object is not a string)");
    LogException(message, m_LuaState->TakeTraceback());
}

// Calls a function of the "GameMain" table, passing `flag` only when it holds a value: focus and
// pause hand over a boolean, quit passes no argument. Without a state nothing happens.
void LuaComponent::CallEntry(std::string_view name, std::optional<bool> flag) {
    lua_State* L = m_LuaState ? m_LuaState->L() : nullptr;
    if (!L) return;
    int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_LuaState->TracebackRef());
    lua_pushliteral(L, "GameMain");
    // A raw read, so a metamethod on the globals table can't run, or fail, outside a protected
    // call.
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (flag)
        CallFieldOnTop(L, top, name, *flag);
    else
        CallFieldOnTop(L, top, name);
}

void LuaComponent::OnAppFocus(bool focused) { CallEntry("OnApplicationFocus", focused); }
void LuaComponent::OnAppPause(bool paused) { CallEntry("OnApplicationPause", paused); }
void LuaComponent::OnAppQuit() { CallEntry("OnApplicationQuit", std::nullopt); }

// ---- Functions kept per object ----

void LuaComponent::AssociateObjectToLuaFunction(eng::Object* o, const std::string& subTypeName,
                                                 luab::LuaFunction luaFunction) {
    if (!o) return;
    AssociatedFunctions& entry = objectToLuaFunctionDictionary[o->InstanceId()];
    if (!entry.object.IsSet()) entry.object = eng::Ref<eng::Object>(o);
    // The first function stays in force and the new one is dropped. To replace it, dispose the old
    // one first.
    if (entry.functions.count(subTypeName) != 0) {
        fw::Log::Error(
            "AssociateObjectToLuaFunction 对于一个object的一种sub type name,只能关联一个luafunction,"
            "可能是上一次注册的事件还没有释放导致了重复注册." +
            HierarchyPath(o));
        return;
    }
    entry.functions.emplace(subTypeName, std::move(luaFunction));
}

void LuaComponent::DisposeObjectAssociatedLuaFunctions(eng::Object* o, const std::string& subTypeName) {
    if (!o) return;
    auto it = objectToLuaFunctionDictionary.find(o->InstanceId());
    if (it == objectToLuaFunctionDictionary.end()) return;
    auto fn = it->second.functions.find(subTypeName);
    if (fn == it->second.functions.end()) return;
    // Moved to the list and not destroyed at once, so a function may dispose of itself while it is
    // running. The name is free again immediately, before the next Update.
    needDisposeLuaFunctionList.push_back(std::move(fn->second));
    it->second.functions.erase(fn);
}

void LuaComponent::DisposeObjectAssociatedLuaFunctions(eng::Object* o) {
    if (!o) return;
    auto it = objectToLuaFunctionDictionary.find(o->InstanceId());
    if (it == objectToLuaFunctionDictionary.end()) return;
    for (auto& [name, fn] : it->second.functions) needDisposeLuaFunctionList.push_back(std::move(fn));
    // Forgets the object's whole entry, whereas the overload for one name leaves the entry in
    // place even when no function remains in it.
    objectToLuaFunctionDictionary.erase(it);
}

void LuaComponent::OpenLuaSocket() {
    LuaConst::OpenSocket = true;
    if (m_LuaState) m_LuaState->PreloadSocket();
}

}  // namespace GameMain::Runtime
