/*
 * Checks how list items are bent onto a circle and enlarged near its centre. The first test feeds
 * distances straight into the formula. The second builds a horizontal list, runs a frame and
 * compares the "Root" of the shown items with the same formula worked out in the test. It ends by
 * destroying the list and checking that the style has switched itself off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/listview/LoopList.h"
#include "platform/listview/LoopListItem.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/UiLayout.h"
#include "ui/CircleStyle.h"

namespace uitest {
namespace {

using eng::GameObject;
using GameMain::Runtime::CircleStyle;
using testsupport::UiLayout;

TEST(CircleStyle, OffsetAndScaleByDistance) {
    struct Case {
        float d;
        bool isUp;
        float scale;
        float scaleDistan;
        float offset;
        float scaled;
    };
    // The offset is sqrt(r * r - d * d) - r, with the sign turned round when IsUp is false. The
    // radius is left at its default, 2000, so d = 200 gives sqrt(3960000) - 2000 = -10.025. The
    // scale falls in a straight line from Scale at the centre to 1 at ScaleDistan and stays 1
    // beyond: 1.2 at d = 100 of 200 gives 1.1.
    for (const Case& c : {
             Case{200, true, 1, 200, -10.025f, 1},
             Case{-200, true, 1, 200, -10.025f, 1},
             Case{0, true, 1, 200, 0, 1},
             Case{200, false, 1, 200, 10.025f, 1},
             Case{0, true, 1.2f, 200, 0, 1.2f},
             Case{100, true, 1.2f, 200, -2.5016f, 1.1f},
             Case{200, true, 1.2f, 200, -10.025f, 1},
             Case{350, true, 1.2f, 200, -30.9f, 1},
             Case{2500, true, 1, 200, -2000, 1},   // beyond the radius: on the circle's edge
             Case{2500, false, 1, 200, 2000, 1},
             Case{0, true, 1.2f, 0, 0, 1.2f},      // no scale distance: Scale at the centre only
             Case{50, true, 1.2f, 0, -0.625f, 1},
             Case{50, true, 1.2f, -5, -0.625f, 1},
         }) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << " up " << c.isUp << " scale " << c.scale << " over " << c.scaleDistan);
        CircleStyle style;
        style.IsUp = c.isUp;
        style.Scale = c.scale;
        style.ScaleDistan = c.scaleDistan;
        CircleStyle::Bend bend = style.BendAt(c.d);
        // Beyond the radius the term under the root would be negative and the result NaN, so the
        // distance has to be capped first.
        EXPECT_TRUE(std::isfinite(bend.offset));
        EXPECT_NEAR(bend.offset, c.offset, 0.05);
        EXPECT_NEAR(bend.scale, c.scaled, 1e-5);
    }
}

// A wheel of items 100 apart whose "Root" children are bent after the scroll views' turn.
TEST(CircleStyle, BendsTheRootOfEachShownItemAndStopsWithoutAListView) {
    testsupport::EngineHarness h;
    GameObject* canvas = UiLayout::MakeCanvas("Canvas");
    GameObject* wheel = UiLayout::MakeBox("Wheel", canvas, {100, 100, 400, 100});
    GameObject* contentObject = GameObject::Create("Content", wheel->GetTransform());
    auto* content = contentObject->AddComponent<eng::RectTransform>();
    GameObject* item = UiLayout::MakeBox("Item", contentObject, {0, 0, 80, 80});
    UiLayout::MakeBox("Root", item, {0, 0, 80, 80});
    item->SetActive(false);
    auto* view = wheel->AddComponent<eng::ScrollView>();
    view->SetContent(content);
    view->SetVertical(false);
    auto* list = wheel->AddComponent<lv::LoopList>();
    auto* style = wheel->AddComponent<CircleStyle>();
    style->radius = 300;
    style->Scale = 1.5f;
    list->Init(10, [&](lv::LoopList& l, int index) {
        // Item 2 comes without a "Root": it is left alone.
        if (index == 2) {
            GameObject* bare = UiLayout::MakeBox("Bare", contentObject, {0, 0, 80, 80});
            auto* plain = bare->AddComponent<lv::LoopListItem>();
            // This item is made by hand, so its index is set by hand too; the checks below pick it
            // out by that index.
            plain->SetItemIndex(2);
            return plain;
        }
        return style->OnGetItemByIndex(l, index);
    });
    // The bend is applied during the frame, so the positions can be read only after this step.
    h.Step();
    for (int i = 0; i < list->ShownItemCount(); ++i) {
        lv::LoopListItem* shown = list->ShownItem(i);
        SCOPED_TRACE(shown->ItemIndex());
        eng::Transform* root = shown->GetTransform()->Find("Root");
        if (shown->ItemIndex() == 2) {
            EXPECT_EQ(root, nullptr);
            continue;
        }
        auto* rect = dynamic_cast<eng::RectTransform*>(root);
        ASSERT_NE(rect, nullptr);
        float d = std::abs(shown->DistanceWithViewPortSnapCenter());
        // Capping d at the radius of 300 keeps the root real. For d = 100 the offset is
        // sqrt(80000) - 300 = -17.16 and the scale below is 1.5 - 0.25 = 1.25.
        EXPECT_NEAR(rect->AnchoredPosition().y, std::sqrt(300.0f * 300 - std::min(d, 300.0f) * std::min(d, 300.0f)) - 300, 1e-3);
        EXPECT_NEAR(rect->LocalScale().x, d >= 200 ? 1 : 1.5f - 0.5f * d / 200, 1e-5);
    }
    // Destroys the list component and not its game object, so the style is still there to find the
    // list gone.
    GameObject::Destroy(list);
    h.Step();
    EXPECT_FALSE(style->Enabled());
    // Enabled again without a list view, it turns itself off at once.
    style->SetEnabled(true);
    EXPECT_FALSE(style->Enabled());
}

}  // namespace
}  // namespace uitest
