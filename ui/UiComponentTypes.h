#pragma once

namespace GameMain::Runtime {

// The component types of ui/ (and the list-view package they stand on) for templates and
// scenes; RegisterGameTypes calls it.
class UiComponentTypes {
public:
    static void Register();
};

}  // namespace GameMain::Runtime
