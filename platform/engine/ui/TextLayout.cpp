/*
 * Measures text in two passes over its code points. The first gives each one a width, with 0 for
 * newlines and rich-text tags; the second adds those widths up, closes a line at a newline or
 * where the wrap width would be passed, and keeps each line's start index and width. The preferred
 * size is then taken from the finished lines. No state outlives a call.
 */
#include "platform/engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Utf8.h"

namespace eng {

namespace {
bool IsTagName(std::u32string_view name) {
    static const std::u32string_view kNames[] = {U"b", U"i", U"size", U"color", U"material", U"quad"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Length of a rich-text tag starting at i, or 0 when there is none.
size_t TagLength(const std::u32string& text, size_t i) {
    if (text[i] != U'<') return 0;
    size_t close = text.find(U'>', i + 1);
    if (close == std::u32string::npos) return 0;
    std::u32string_view inner(text.data() + i + 1, close - i - 1);
    bool closing = !inner.empty() && inner.front() == U'/';
    if (closing) inner.remove_prefix(1);
    size_t nameEnd = inner.find_first_of(U"= ");
    std::u32string_view name = inner.substr(0, nameEnd);
    if (!IsTagName(name)) return 0;
    // A closing tag is only "</name>"; an opening one may carry "=value" or attributes.
    if (closing && nameEnd != std::u32string_view::npos) return 0;
    // Both brackets count: a bold tag opening at 4 closes at 6, giving 3.
    return close - i + 1;
}
}  // namespace

TextLayout::Result TextLayout::Layout(std::string_view utf8, int fontSize, float lineSpacing, float wrapWidth,
                                      bool richText) {
    Result result;
    std::u32string text = base::Utf8Decode(utf8);
    result.characterCount = text.size();
    if (text.empty()) return result;
    const float advance = static_cast<float>(std::max(fontSize, 0));
    const bool wrap = wrapWidth > 0 && std::isfinite(wrapWidth);

    // Width of each code point (0 for tags and newlines).
    std::vector<float> widths(text.size(), advance);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') widths[i] = 0;
        if (size_t tag = richText ? TagLength(text, i) : 0) {
            std::fill_n(widths.begin() + static_cast<std::ptrdiff_t>(i), tag, 0.0f);
            i += tag - 1;
        }
    }
    auto widthOf = [&](size_t from, size_t to) {
        float w = 0;
        for (size_t k = from; k < to; ++k) w += widths[k];
        return w;
    };
    auto trimmed = [&](size_t from, size_t to) {
        while (to > from && text[to - 1] == U' ') --to;
        return widthOf(from, to);
    };

    size_t start = 0;
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            result.lines.push_back({start, width});
            start = i + 1;
            width = 0;
            continue;
        }
        // Requiring width above 0 keeps at least one character on a line even when the wrap width
        // is narrower than it; zero-width tags never cause a break.
        if (wrap && widths[i] > 0 && width + widths[i] > wrapWidth && width > 0) {
            size_t space = text.find_last_of(U' ', i);
            if (space == i) {
                // The space that does not fit ends the line and is dropped.
                result.lines.push_back({start, trimmed(start, i)});
                start = i + 1;
                width = 0;
                continue;
            }
            // At size 10 and wrap width 35, the c of "ab cd" would reach 40, so the line closes at
            // the space with width 20 and the next starts at index 3. A space before start belongs
            // to an earlier line, and one at start would leave an empty line.
            if (space != std::u32string::npos && space > start) {
                // Break after the last space; what follows it starts the next line.
                result.lines.push_back({start, trimmed(start, space)});
                start = space + 1;
                width = widthOf(start, i);
            } else {
                result.lines.push_back({start, width});
                start = i;
                width = 0;
            }
        }
        width += widths[i];
    }
    // Added even when empty: text ending in a newline gets a last line of width 0.
    result.lines.push_back({start, width});

    for (const Line& line : result.lines) result.preferredWidth = std::max(result.preferredWidth, line.width);
    result.preferredHeight = static_cast<float>(result.lines.size()) * advance * lineSpacing;
    return result;
}

}  // namespace eng
