/*
 * Passes a script's request for a collection to the script host, if there is one.
 */
#include "scripting/LuaExtension.h"

#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

void LuaExtension::TryGC() {
    if (LuaComponent* lua = GameEntry::Lua()) lua->TryFormGC();
}

void LuaExtension::SwithLogModle() {}

}  // namespace GameMain::Runtime
