/*
 * Checks that a size fitter sets each axis of a text's rectangle from the text's minimum or
 * preferred size, or leaves it alone. Each case builds its own canvas and label, applies both fits
 * by direct calls and compares the resulting size.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/SizeFitter.h"
#include "platform/engine/ui/Text.h"
#include "tests/platform/engine/UiFixture.h"

namespace {

class SizeFitterTest : public enginetest::UiFixture {};

// Ten 10-pixel characters in a 40-pixel-wide box: three lines of 10 pixels at that width.
TEST_F(SizeFitterTest, EachModeSizesItsAxisFromTheText) {
    using Mode = eng::SizeFitter::FitMode;
    struct Case {
        Mode horizontal, vertical;
        base::Vector2 size;
    };
    // At 40 pixels four characters fit on a line, so ten need lines of 4, 4 and 2, and the
    // preferred height is 3 x 10 = 30. The minimum size of the text is 0 on either axis.
    for (const Case& c : {Case{Mode::Unconstrained, Mode::Unconstrained, {40, 100}},
                          Case{Mode::Unconstrained, Mode::PreferredSize, {40, 30}},
                          Case{Mode::Unconstrained, Mode::MinSize, {40, 0}},
                          Case{Mode::MinSize, Mode::Unconstrained, {0, 100}}}) {
        eng::GameObject* canvas = MakeCanvas("Canvas");
        eng::GameObject* go = eng::GameObject::Create("Label", canvas->GetTransform());
        auto* text = go->AddComponent<eng::Text>();
        Place(*go, {0, 0, 40, 100});
        text->SetFontSize(10);
        text->SetText("0123456789");
        auto* fitter = go->AddComponent<eng::SizeFitter>();
        fitter->SetHorizontalFit(c.horizontal);
        fitter->SetVerticalFit(c.vertical);
        // Width goes first, because the preferred height depends on where the text wraps.
        fitter->SetLayoutHorizontal();
        fitter->SetLayoutVertical();
        EXPECT_EQ(dynamic_cast<eng::RectTransform*>(go->GetTransform())->Size(), c.size)
            << static_cast<int>(c.horizontal) << " " << static_cast<int>(c.vertical);
        // The frame lets the destruction finish, so the next case starts without this canvas.
        eng::GameObject::Destroy(canvas);
        h.Step();
    }
}

}  // namespace
