/*
 * Builds the script folders by appending to two roots, the data path and the writable path; of the
 * four results, only the debugger folder is given a closing slash.
 */
#include "scripting/LuaConst.h"

#include "platform/base/Format.h"
#include "platform/engine/App.h"
#include "shell/Constant.h"

namespace GameMain::Runtime {

std::string LuaConst::ScriptDir() { return Constant::ToLua::DataPath(); }

std::string LuaConst::BindingScriptDir() { return ScriptDir() + "/Luab"; }

std::string LuaConst::DownloadedScriptDir() {
    return base::Format("{0}/{1}/Lua", eng::App::ReadWritePath(), OsFolder);
}

std::string LuaConst::DebuggerDir() { return DownloadedScriptDir() + "/mobdebug/"; }

}  // namespace GameMain::Runtime
