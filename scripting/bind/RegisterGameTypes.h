#pragma once

namespace GameMain::Runtime {

// Makes every component and procedure type of the framework and the system known to scenes
// and templates by name: call it once before the boot scene loads (the player, the test
// harnesses). Registering again replaces the same entries, so a second call changes nothing.
// A folder with component types of its own adds its Register call here.
void RegisterGameTypes();

}  // namespace GameMain::Runtime
