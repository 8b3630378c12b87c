#pragma once

namespace eng {

// Registers the engine's own component types (RectTransform and the UI) with
// ComponentTypes; done once, before the first lookup or registration.
class BuiltinComponents {
public:
    static void Register();
};

}  // namespace eng
