#pragma once

namespace eng {
class GameObject;
}

namespace GameMain::Runtime {

// Raises pointer events on an object without a real pointer, for scripts.
class ExecuteEventsUtility {
public:
    // With a fresh pointer record: type 2 runs go's own pointer-down handling, type 4 its
    // click handling (not its parents'). No object: nothing. Any other type throws
    // std::out_of_range naming the argument "type" and runs nothing.
    static void SimulateClickFunc(eng::GameObject* go, int type);
};

}  // namespace GameMain::Runtime
