#pragma once
#include <string>
#include <vector>

#include "platform/base/Rect.h"

namespace eng {

// Immediate-mode debug GUI, recorded instead of drawn: what OnImmediateGui hooks (the Gui stage)
// show in a frame is kept until the next pass. Rectangles are in GUI pixels (origin at the
// top left). Calls outside the pass are logged and ignored.
class ImmediateGui {
public:
    struct Entry {
        enum class Kind { Label, Button };
        Kind kind;
        base::Rect rect;
        std::string text;
    };

    static void Label(base::Rect rect, std::string text);
    // True when a press of a button with this text was injected for this pass.
    static bool Button(base::Rect rect, std::string text);
    // What the last pass recorded, in call order.
    static const std::vector<Entry>& LastFrame();
    // The first Button with this text in the next pass returns true; unused presses lapse.
    static void PressButton(std::string text);

    // Engine side.
    static void BeginPass();
    static void EndPass();
    static void Reset();
};

}  // namespace eng
