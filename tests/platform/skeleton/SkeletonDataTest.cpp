/*
 * Checks how skeleton text becomes slots, skins, atlas and animations, and how a skeleton resolves
 * what each slot shows. The tests share the fixture's well-formed text: one reads it as it is, one
 * damages a single piece of it per case and expects null plus a logged error, and one puts skins
 * on a skeleton built from it. Slots are addressed by their index in the file's order, so body is
 * 0, head is 1 and hat is 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/LogChannel.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/platform/skeleton/SkeletonFixture.h"

namespace {

TEST(SkeletonData, LoadsSlotsSkinsAtlasAndAnimations) {
    skeltest::SkeletonFixture f;
    auto data = f.Load();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Slots().size(), 3u);
    EXPECT_EQ(data->Slots()[2].name, "hat");
    EXPECT_EQ(data->Slots()[2].setupAttachment, "");
    EXPECT_EQ(data->SlotIndex("head"), 1);
    EXPECT_EQ(data->SlotIndex("tail"), -1);
    ASSERT_TRUE(data->DefaultSkin());
    const skel::Attachment* head = data->DefaultSkin()->GetAttachment(1, "head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->region, base::Rect(100, 0, 60, 60));
    EXPECT_EQ(head->texture, data->AtlasTexture());
    EXPECT_EQ(head->material, data->AtlasMaterial());
    EXPECT_FLOAT_EQ(data->AtlasMaterial()->GetFloat("_Cutoff"), 0.5f);
    // Names may repeat: the first one counts.
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration, 0.5f);
    EXPECT_EQ(data->FindAnimation("run"), nullptr);
}

TEST(SkeletonData, ABadFileLoadsAsNullWithALoggedError) {
    struct Case {
        const char* what;
        std::string from;  // replaced in the good file
        std::string to;
    };
    // Only the first match of each piece is replaced, so the pieces are long enough to hit the
    // intended spot. For instance, a width of 300 reaches past the 256 pixels of the atlas.
    const Case cases[] = {
        {"not JSON", "{", "["},
        {"no atlas", R"("atlas")", R"("atlasx")"},
        {"missing atlas texture", "hero.png", "none.png"},
        {"region outside the atlas", R"("width": 100)", R"("width": 300)"},
        {"skin naming an unknown slot", R"("red", "attachments": {"head")", R"("red", "attachments": {"tail")"},
        {"negative duration", R"("duration": 0.25)", R"("duration": -1)"},
        {"repeated slot", R"({"name": "hat"})", R"({"name": "body"})"},
        {"slot attachment not a name", R"({"name": "hat"})", R"({"name": "hat", "attachment": 3})"},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case keeps the error count below from including lines of an earlier
        // case.
        skeltest::SkeletonFixture f;
        std::string text = skeltest::SkeletonFixture::kSkeleton;
        size_t at = text.find(c.from);
        // Stops if the fixture's text was reworded and the piece is gone; replace would otherwise
        // throw on npos.
        ASSERT_NE(at, std::string::npos) << c.what;
        f.Engine().Content().AddText("Assets/S/hero.skel.json", text.replace(at, c.from.size(), c.to));
        EXPECT_EQ(f.Load(), nullptr) << c.what;
        EXPECT_GE(f.Engine().Logs().Lines(base::LogLevel::Error).size(), 1u) << c.what;
    }
    skeltest::SkeletonFixture f;
    EXPECT_EQ(skel::SkeletonData::Load("Assets/S/none.skel.json"), nullptr);
    EXPECT_EQ(skel::SkeletonData::Load("../hero.skel.json"), nullptr);
}

TEST(Skeleton, SkinsSlotsAndTheSetupPose) {
    skeltest::SkeletonFixture f;
    auto data = f.Load();
    skel::Skeleton skeleton(data);
    EXPECT_EQ(skeleton.SlotIndex("hat"), 2);
    EXPECT_EQ(skeleton.SlotAttachment(1)->region.y, 0);  // the default skin's head
    skeleton.SetSkin(data->FindSkin("red"));
    EXPECT_EQ(skeleton.SlotAttachment(1)->region.y, 60);
    EXPECT_EQ(skeleton.SlotAttachment(0)->region.width, 100);  // not in "red": the default's
    // The hat has no setup attachment, and 7 is past the last slot; both read as null.
    EXPECT_EQ(skeleton.SlotAttachment(2), nullptr);
    EXPECT_EQ(skeleton.SlotAttachment(7), nullptr);
}

}  // namespace
