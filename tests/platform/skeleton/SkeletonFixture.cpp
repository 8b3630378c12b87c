/*
 * Supplies the skeleton text, its atlas image and its material as test content, under the paths by
 * which the text refers to them.
 */
#include "tests/platform/skeleton/SkeletonFixture.h"

namespace skeltest {

// Other tests search this text for exact pieces, spacing included, so rewording it can break their
// cases. Its regions reach at most x 160 and y 120, well inside the atlas.
const char* const SkeletonFixture::kSkeleton = R"({
  "slots": [{"name": "body", "attachment": "body"}, {"name": "head", "attachment": "head"}, {"name": "hat"}],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"x": 0, "y": 0, "width": 100, "height": 120}},
      "head": {"head": {"x": 100, "y": 0, "width": 60, "height": 60}}}},
    {"name": "red", "attachments": {"head": {"head": {"x": 100, "y": 60, "width": 60, "height": 60}}}}
  ],
  "atlas": {"texture": "Assets/S/hero.png", "material": "Assets/S/hero.mat"},
  "animations": [{"name": "idle", "duration": 0.5}, {"name": "attack", "duration": 0.25},
                 {"name": "pose", "duration": 0}, {"name": "idle", "duration": 2}]
})";

SkeletonFixture::SkeletonFixture() {
    h.Content().AddPng("Assets/S/hero.png", 256, 256);
    h.Content().AddText("Assets/S/hero.mat", R"({"floats": {"_Cutoff": 0.5}})");
    h.Content().AddText("Assets/S/hero.skel.json", kSkeleton);
}

}  // namespace skeltest
