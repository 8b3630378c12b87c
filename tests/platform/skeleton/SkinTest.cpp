/*
 * Tests a skin as a set of attachments keyed by slot and name, and its repacking into a new
 * texture. Repacking yields a skin, a texture and a material that belong together, with entries in
 * the order of the source skin. The tests check the resulting layout by its geometry and not by
 * fixed positions, so the packing method may change freely. A set that cannot be placed gives an
 * empty result and one logged error.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/base/LogChannel.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/skeleton/Skin.h"
#include "tests/support/EngineHarness.h"

namespace {

// Slots cycle through 0 to 4 while the names a0, a1 and so on stay unique, so no entry replaces
// another and the skin has as many entries as sizes. The premultiplied flag alternates so that a
// mix-up between neighbours shows.
skel::Skin SkinOf(const std::vector<std::pair<int, int>>& sizes, const std::shared_ptr<eng::Texture>& texture) {
    skel::Skin skin("many");
    for (size_t i = 0; i < sizes.size(); ++i) {
        base::Rect region(0, 0, static_cast<float>(sizes[i].first), static_cast<float>(sizes[i].second));
        skin.SetAttachment(static_cast<int>(i % 5), "a" + std::to_string(i), skel::Attachment{"a", region, texture, nullptr, i % 2 == 0});
    }
    return skin;
}

TEST(Skin, CopiesAreTheirOwnAndSetReplacesByslotAndName) {
    testsupport::EngineHarness h;
    auto texture = eng::Texture::Create(64, 64, "t");
    skel::Skin skin("s");
    skin.SetAttachment(0, "a", skel::Attachment{"a", {0, 0, 8, 8}, texture, nullptr, false});
    skel::Skin copy = skin;
    copy.SetAttachment(0, "a", skel::Attachment{"a", {0, 0, 16, 16}, texture, nullptr, false});
    // The same name in another slot is a separate entry, hence two entries in the copy and still
    // one in the original.
    copy.SetAttachment(1, "a", skel::Attachment{"a", {0, 0, 4, 4}, texture, nullptr, false});
    EXPECT_EQ(skin.GetAttachment(0, "a")->region.width, 8);
    EXPECT_EQ(skin.GetAttachment(1, "a"), nullptr);
    EXPECT_EQ(copy.Entries().size(), 2u);
    // Adding overwrites an entry with the same slot and name: the width goes from 8 to 16.
    skin.AddAttachments(copy);
    EXPECT_EQ(skin.GetAttachment(0, "a")->region.width, 16);
    skin.Clear();
    EXPECT_TRUE(skin.Entries().empty());
}

TEST(Skin, RepackPlacesEveryRegionWithoutOverlapInsideThePadding) {
    testsupport::EngineHarness h;
    auto texture = eng::Texture::Create(1024, 1024, "atlas");
    auto source = eng::Material::Create("atlas");
    source->SetFloat("_Cutoff", 0.3f);
    // Fixed seeds make a failure repeatable with the same standard library. The distribution's
    // mapping is left to the library, so another one may produce other sizes.
    for (unsigned seed : {1u, 7u, 42u}) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> side(16, 128);
        std::vector<std::pair<int, int>> sizes;
        for (int i = 0; i < 50; ++i) sizes.emplace_back(side(random), side(random));
        skel::Skin skin = SkinOf(sizes, texture);
        const int padding = 2;
        auto packed = skin.Repack("Repacked skin", 1024, padding, source);
        ASSERT_TRUE(packed) << "seed " << seed;
        EXPECT_EQ(packed->skin->Name(), "Repacked skin");
        EXPECT_FLOAT_EQ(packed->material->GetFloat("_Cutoff"), 0.3f);
        EXPECT_NE(packed->material, source);
        const auto& entries = packed->skin->Entries();
        ASSERT_EQ(entries.size(), 50u);
        for (size_t i = 0; i < entries.size(); ++i) {
            const base::Rect& a = entries[i].attachment.region;
            EXPECT_EQ(entries[i].attachment.texture, packed->texture);
            EXPECT_EQ(entries[i].attachment.material, packed->material);
            // Entry i is compared with entry i of the source, which relies on repacking keeping
            // the order.
            EXPECT_EQ(entries[i].attachment.premultipliedAlpha, skin.Entries()[i].attachment.premultipliedAlpha);
            EXPECT_EQ(a.Size(), skin.Entries()[i].attachment.region.Size());
            EXPECT_GE(a.x, padding);
            EXPECT_GE(a.y, padding);
            EXPECT_LE(a.XMax() + padding, packed->texture->Width());
            EXPECT_LE(a.YMax() + padding, packed->texture->Height());
            for (size_t j = i + 1; j < entries.size(); ++j) {
                const base::Rect& b = entries[j].attachment.region;
                // Two regions are apart when a full padding lies between them on at least one
                // axis. With padding 2, a region from x 2 to 18 lets its right neighbour begin at
                // x 20 or later.
                bool apart = a.XMax() + padding <= b.x || b.XMax() + padding <= a.x || a.YMax() + padding <= b.y ||
                             b.YMax() + padding <= a.y;
                EXPECT_TRUE(apart) << "seed " << seed << ": regions " << i << " and " << j;
            }
        }
    }
}

TEST(Skin, ASetThatDoesNotFitGivesNothingAndLogs) {
    testsupport::EngineHarness h;
    auto texture = eng::Texture::Create(1024, 1024, "atlas");
    // Each square fits alone, but two side by side or stacked need 1200 pixels of the 1024
    // allowed.
    skel::Skin big = SkinOf({{600, 600}, {600, 600}}, texture);
    EXPECT_FALSE(big.Repack("Repacked skin", 1024, 2, nullptr));
    EXPECT_FALSE(skel::Skin("empty").Repack("Repacked skin", 1024, 2, nullptr));
    // Padding is needed on both sides: 1024 + 2 + 2 = 1028 is too wide, while the 1020 below comes
    // to exactly 1024.
    EXPECT_FALSE(SkinOf({{1024, 8}}, texture).Repack("Repacked skin", 1024, 2, nullptr));  // no room for padding
    EXPECT_EQ(h.Logs().Lines(base::LogLevel::Error).size(), 3u);
    EXPECT_TRUE(SkinOf({{1020, 8}}, texture).Repack("Repacked skin", 1024, 2, nullptr));
}

}  // namespace
