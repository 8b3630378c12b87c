/*
 * Checks how text is broken into lines and measured, first on the layout function alone and then
 * through the text component that uses it. The table cases run with fixed metrics in which each
 * visible character is as wide as the font size, so every expected width can be worked out by
 * counting. The component test adds when a change marks the graphic dirty.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextLayout.h"
#include "tests/platform/engine/UiFixture.h"

namespace enginetest {
namespace {

using eng::TextLayout;

// One row of the table. An empty starts list means no lines at all, and a wrapWidth of 0 means no
// wrapping.
struct LayoutCase {
    const char* name;
    const char* text;
    float wrapWidth;
    bool rich;
    // Index of each line's first character in the source text, counted in code points and with
    // rich text tags included.
    std::vector<size_t> starts;
    std::vector<float> widths;
};

class TextLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

// With font size 10 a character is 10 wide, and with spacing 1.5 a line is 15 high, so the height
// is the number of lines times 15.
TEST_P(TextLayoutCases, FollowTheMonospaceRules) {
    const LayoutCase& c = GetParam();
    TextLayout::Result r = TextLayout::Layout(c.text, 10, 1.5f, c.wrapWidth, c.rich);
    std::vector<size_t> starts;
    std::vector<float> widths;
    for (const auto& line : r.lines) {
        starts.push_back(line.startIndex);
        widths.push_back(line.width);
    }
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(widths, c.widths);
    EXPECT_EQ(r.preferredHeight, static_cast<float>(c.starts.size()) * 15);
}

// "ab cd ef" at width 55 has room for five characters (50), so it breaks at the space at index 5
// and goes on at 6. In "<b>ab</b>cd" the tags take no room, so "abc" fills 30, and "d" starts at 3
// + 2 + 4 + 1 = 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutCases,
    ::testing::Values(LayoutCase{"empty", "", 100, true, {}, {}},
                      LayoutCase{"one line", "abc", 100, true, {0}, {30}},
                      LayoutCase{"no wrap width", "abcdefghijkl", 0, true, {0}, {120}},
                      LayoutCase{"newline", "ab\ncd", 100, true, {0, 3}, {20, 20}},
                      LayoutCase{"wraps at the last space", "ab cd ef", 55, true, {0, 6}, {50, 20}},
                      LayoutCase{"breaks a long word", "abcdefg", 30, true, {0, 3, 6}, {30, 30, 10}},
                      LayoutCase{"a space that does not fit is dropped", "abc def", 30, true, {0, 4}, {30, 30}},
                      LayoutCase{"tags have no width but count", "<b>ab</b>cd", 30, true, {0, 10}, {30, 10}},
                      LayoutCase{"tags are text without rich text", "<b>a", 100, false, {0}, {40}},
                      LayoutCase{"unknown tags are text", "<x>a", 100, true, {0}, {40}},
                      LayoutCase{"code points, not bytes", "日本語です", 30, true, {0, 3}, {30, 20}}),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores, so the others are replaced.
        // The cast is needed because isalnum is undefined for negative char values.
        std::string name = param.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

class TextGraphic : public UiFixture {};

TEST_F(TextGraphic, WrapsAtItsRectWidthAndCountsDirtyMarks) {
    eng::GameObject* canvas = MakeCanvas("Canvas");
    eng::GameObject* go = MakeBox("Label", canvas, {0, 0, 100, 40});
    go->GetComponent<eng::Image>()->SetEnabled(false);
    auto* text = go->AddComponent<eng::Text>();
    text->SetFontSize(20);
    int vertices = text->VerticesDirtyCount();
    int layout = text->LayoutDirtyCount();
    text->SetText("hello world");
    // Setting the same text again is no change, so the two calls add one mark to each counter.
    text->SetText("hello world");
    EXPECT_EQ(text->VerticesDirtyCount(), vertices + 1);
    EXPECT_EQ(text->LayoutDirtyCount(), layout + 1);
    EXPECT_EQ(text->PreferredHeight(), 40);  // "hello" / "world": five characters fill 100
    text->SetLineSpacing(2);
    // Two lines of 20 with spacing 2 make 80.
    EXPECT_EQ(text->PreferredHeight(), 80);
    text->SetHorizontalOverflow(eng::Text::HorizontalWrap::Overflow);
    // The preferred width ignores the rect: eleven characters of 20 make 220.
    EXPECT_EQ(text->PreferredWidth(), 220);
    int colour = text->VerticesDirtyCount();
    // White is the colour it already has, so only the change to red counts.
    text->SetColor(base::Color::White());
    text->SetColor(base::Color::Red());
    EXPECT_EQ(text->VerticesDirtyCount(), colour + 1);
}

}  // namespace
}  // namespace enginetest
