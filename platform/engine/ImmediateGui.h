#pragma once
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"

namespace eng {

// Immediate-mode debug GUI, recorded instead of drawn: what OnImmediateGui hooks (the Gui stage)
// show in a frame is kept until the next pass. Rectangles are in GUI pixels (origin at the
// top left). Calls outside the pass are logged and ignored.
class ImmediateGui {
public:
    // How a label is drawn; a font size of 0 is the skin's.
    struct LabelStyle {
        int fontSize = 0;
        base::Color color = base::Color::White();
        bool background = true;
    };
    struct Entry {
        enum class Kind { Label, Button, BeginScrollView, EndScrollView, BeginHorizontal, EndHorizontal };
        Kind kind;
        base::Rect rect;    // layout entries: zero but for a button's height
        std::string text;   // a group's style name
        LabelStyle style{};
    };

    static void Label(base::Rect rect, std::string text);
    static void Label(base::Rect rect, std::string text, LabelStyle style);
    // True when a press of a button with this text was injected for this pass.
    static bool Button(base::Rect rect, std::string text);

    // Layout calls: placed by the layout, so they carry no rectangle. Nothing scrolls here;
    // the position is kept as given.
    static base::Vector2 BeginScrollView(base::Vector2 scrollPosition);
    static void EndScrollView();
    static void BeginHorizontal(std::string style);
    static void EndHorizontal();
    static void Label(std::string text);
    static bool Button(std::string text, float height);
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
