/*
 * Checks a full-screen mask that covers everything except a hole over a target and lets pointers
 * through to that target. SetTarget fixes the corners used for the mesh, while the pointer filter
 * reads the target's place at the time of the hit. A target that moves therefore shifts the
 * passage at once, but the drawn hole waits for the next SetTarget. Coordinates run from the
 * bottom left of a 1280 by 720 canvas.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/MeshBuilder.h"
#include "tests/platform/engine/UiFixture.h"
#include "ui/GuideOutMask.h"

namespace {

using GameMain::Runtime::GuideOutMask;

// A full-screen mask over a "Start" box; the mask is drawn after it, so it comes first in hits.
class GuideOutMaskTest : public enginetest::UiFixture {
protected:
    GuideOutMaskTest() {
        canvas = MakeCanvas("Canvas");
        start = MakeBox("Start", canvas, {500, 300, 200, 100});
        eng::GameObject* go = eng::GameObject::Create("Mask", canvas->GetTransform());
        mask = go->AddComponent<GuideOutMask>();
        Place(*go, {0, 0, 1280, 720});
    }
    eng::RectTransform* Rect(eng::GameObject* go) { return dynamic_cast<eng::RectTransform*>(go->GetTransform()); }
    // Builds the mesh afresh on each call and keeps only x and y, so the corners can be compared
    // directly.
    std::vector<std::array<float, 2>> Vertices() {
        eng::MeshBuilder mesh;
        mask->OnBuildMesh(mesh);
        std::vector<std::array<float, 2>> out;
        for (const auto& v : mesh.Vertices()) out.push_back({v.position.x, v.position.y});
        return out;
    }
    // The first name is the object on top; an empty string means that nothing was hit.
    std::string FirstHit(base::Vector2 p) {
        std::vector<std::string> names = HitNames(p);
        return names.empty() ? "" : names.front();
    }

    eng::GameObject* canvas;
    eng::GameObject* start;
    GuideOutMask* mask;
};

TEST_F(GuideOutMaskTest, WithoutATargetOneQuadCoversAllAndEveryPointerIsBlocked) {
    mask->SetTarget(nullptr);
    eng::MeshBuilder mesh;
    mask->OnBuildMesh(mesh);
    EXPECT_EQ(mesh.Vertices().size(), 4u);
    EXPECT_EQ(mesh.TriangleCount(), 2);
    // (600, 350) lies inside Start, which must be out of reach as well while no target is set.
    for (base::Vector2 p : {base::Vector2{600, 350}, base::Vector2{10, 10}, base::Vector2{1279, 719}})
        EXPECT_EQ(FirstHit(p), "Mask") << p.x << "," << p.y;
}

TEST_F(GuideOutMaskTest, ATargetCutsAnEightVertexFrameAndLetsPointersThroughTheHoleOnly) {
    mask->SetColor({0, 0, 0, 0.5f});
    mask->SetTarget(Rect(start));
    // The four outer corners come first, then the four of the hole, both clockwise from the top
    // left. Start sits at (500, 300) with size 200 by 100, so its top is 300 + 100 = 400.
    EXPECT_EQ(Vertices(), (std::vector<std::array<float, 2>>{
                              {0, 720}, {1280, 720}, {1280, 0}, {0, 0}, {500, 400}, {700, 400}, {700, 300}, {500, 300}}));
    eng::MeshBuilder mesh;
    mask->OnBuildMesh(mesh);
    // Two triangles for each side, in the order top, right, bottom, left: 8 triangles, 24 indices.
    // No triangle joins three corners of the hole, so the middle stays open.
    EXPECT_EQ(mesh.Indices(), (std::vector<int>{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}));
    // 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(mesh.Vertices()[5].color, base::Color32(0, 0, 0, 128));

    EXPECT_EQ(FirstHit({600, 350}), "Start");
    // The lower left corner still belongs to the hole.
    EXPECT_EQ(FirstHit({500, 300}), "Start");
    EXPECT_EQ(FirstHit({499, 350}), "Mask");
    EXPECT_EQ(FirstHit({600, 400}), "Mask");  // the top edge is outside
    // The filter follows the target's current place; the hole stays until SetTarget.
    Place(*start, {100, 100, 50, 50});
    EXPECT_EQ(FirstHit({120, 120}), "Start");
    EXPECT_EQ(Vertices()[4], (std::array<float, 2>{500, 400}));
}

// Through the real input: a press in the cut-out clicks the target, one a pixel outside the mask.
TEST_F(GuideOutMaskTest, TapsReachTheTargetThroughTheHoleAndTheMaskElsewhere) {
    // Both buttons write to one list, which shows the order of the clicks and that no tap reaches
    // both.
    std::vector<std::string> clicks;
    start->AddComponent<eng::Button>()->onClick.AddListener([&] { clicks.push_back("Start"); });
    mask->GetGameObject()->AddComponent<eng::Button>()->onClick.AddListener([&] { clicks.push_back("Mask"); });
    mask->SetTarget(Rect(start));
    h.Step();
    h.Tap({600, 350});
    h.Tap({499, 350});
    h.Tap({600, 401});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start", "Mask", "Mask"}));
}

TEST_F(GuideOutMaskTest, APartlyOutsideTargetKeepsItsCornersButTheMeshStaysInside) {
    Place(*start, {1200, 650, 200, 100});
    mask->SetTarget(Rect(start));
    // 1200 + 200 = 1400 and 650 + 100 = 750: the corner is kept unclipped. The cut to 1280 and 720
    // is made for the mesh alone, as the vertices below show.
    EXPECT_EQ(mask->TargetMax(), (base::Vector3{1400, 750, 0}));
    std::vector<std::array<float, 2>> v = Vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[4], (std::array<float, 2>{1200, 720}));
    EXPECT_EQ(v[5], (std::array<float, 2>{1280, 720}));
    EXPECT_EQ(v[6], (std::array<float, 2>{1280, 650}));
    EXPECT_EQ(v[7], (std::array<float, 2>{1200, 650}));
}

TEST_F(GuideOutMaskTest, TheSameUnmovedTargetRebuildsNothingAndADestroyedOneBlocksEverywhere) {
    mask->SetTarget(Rect(start));
    // Read after the first SetTarget, so that only the later calls are measured.
    int vertices = mask->VerticesDirtyCount(), layout = mask->LayoutDirtyCount(), material = mask->MaterialDirtyCount();
    mask->SetTarget(Rect(start));
    EXPECT_EQ(mask->VerticesDirtyCount(), vertices);
    EXPECT_EQ(mask->LayoutDirtyCount(), layout);
    EXPECT_EQ(mask->MaterialDirtyCount(), material);
    // The object is the same but sits ten units further right; comparing the object alone would
    // miss the change.
    Place(*start, {510, 300, 200, 100});
    mask->SetTarget(Rect(start));
    EXPECT_EQ(mask->VerticesDirtyCount(), vertices + 1);
    EXPECT_EQ(mask->MaterialDirtyCount(), material + 1);

    eng::GameObject::Destroy(start);
    h.Step();
    EXPECT_EQ(mask->Target(), nullptr);
    // This point was in the hole before. With the target gone the mask takes it again.
    EXPECT_EQ(FirstHit({600, 350}), "Mask");
}

}  // namespace
