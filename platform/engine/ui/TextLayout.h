#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace eng {

// Monospace text layout:
// - every code point advances by the font size;
// - with rich text, tags (<b>, </i>, <color=#fff>, <size=20>, <material=1>, <quad ...>)
//   have no width but count as characters;
// - a line is font size x line spacing high; "\n" ends one;
// - a line too wide for the wrap width breaks after its last space, else before the
//   character that does not fit (a line keeps at least one character);
// - every line records the index of its first code point.
class TextLayout {
public:
    struct Line {
        size_t startIndex = 0;  // in code points
        float width = 0;        // trailing spaces at a wrap excluded
    };
    struct Result {
        std::vector<Line> lines;
        size_t characterCount = 0;
        float preferredWidth = 0;   // the widest line
        float preferredHeight = 0;  // lines x line height
    };

    // wrapWidth <= 0 (or infinite) lays out without wrapping. An empty text has no lines.
    static Result Layout(std::string_view text, int fontSize, float lineSpacing, float wrapWidth, bool richText);
};

}  // namespace eng
