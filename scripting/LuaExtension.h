#pragma once

namespace GameMain::Runtime {

// Script-callable helpers of the script host.
class LuaExtension {
public:
    // Asks GameEntry.Lua for one full collection on its next update.
    static void TryGC();
    // Kept for scripts that call it; does nothing.
    static void SwithLogModle();
};

}  // namespace GameMain::Runtime
