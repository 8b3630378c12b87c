#pragma once

namespace GameMain::Runtime {

// Ends the run through the framework, at the end of the current frame.
class BaseUtility {
public:
    // The framework restarts the application from the boot scene.
    static void ReStart();
    static void Quit();
};

}  // namespace GameMain::Runtime
