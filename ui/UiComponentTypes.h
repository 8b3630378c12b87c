#pragma once

namespace GameMain::Runtime {

// Registers the interface toolkit's components with the engine, so that templates and scenes
// can carry them.
class UiComponentTypes {
public:
    static void Register();
};

}  // namespace GameMain::Runtime
