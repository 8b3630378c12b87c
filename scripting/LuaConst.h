#pragma once
#include <string>

namespace GameMain::Runtime {

// Directory settings of the script binding. They matter only to reads from disk (editor
// resource mode); a device build serves every script from the cache. The paths follow the
// running engine's folders, so they are computed on each call.
class LuaConst {
public:
    // The data path followed by "/GameMain/Lua".
    static std::string ScriptDir();
    // The binding's own scripts under the script directory.
    static std::string BindingScriptDir();
    static constexpr const char* OsFolder = "Android";
    // "{0}/{1}/Lua" with the persistent data path and OsFolder.
    static std::string DownloadedScriptDir();
    static std::string DebuggerDir();

    // Set by LuaComponent::OpenLuaSocket.
    static inline bool OpenSocket = true;
    static constexpr bool OpenDebugger = false;
};

}  // namespace GameMain::Runtime
