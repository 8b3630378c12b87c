/*
 * Runs each kind of targeted tween for one second on real engine objects and reads the target
 * halfway and at the end. Rows of a table hold the creation call and the two checks, and one loop
 * gives every row its own engine and objects. Halfway values allow a small tolerance, while most
 * end values must match exactly, so a tween has to write its end value and not merely come close.
 * A second table covers calls that cannot work: they return null and log a warning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/MeshRenderer.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineHarness.h"

namespace tweentest {
namespace {

using base::Color;
using base::Vector2;
using base::Vector3;
using eng::GameObject;
using tw::Tweens;

// A scene object under a moved parent, and a UI object, both fresh for every row.
struct Scene {
    // Members are initialised in the order they are declared, so the engine has to come before the
    // objects created in it, and the objects before the pointers taken from them.
    testsupport::EngineHarness h;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* thing = GameObject::Create("Thing", parent->GetTransform());
    GameObject* panel = GameObject::Create("Panel");
    eng::Transform* t = thing->GetTransform();
    eng::RectTransform* rect = panel->AddComponent<eng::RectTransform>();

    // With the parent at x 10, the thing starts at world (10, 0, 0) but local (0, 0, 0), so a
    // tween that mixes up the two spaces misses its expected values.
    Scene() { parent->GetTransform()->SetPosition({10, 0, 0}); }

    // A renderer on object whose own material has this colour slot.
    static std::shared_ptr<eng::Material> MaterialWith(std::string_view slot, Color c) {
        auto m = eng::Material::Create("M");
        m->SetColor(slot, c);
        return m;
    }
};

// The tolerance absorbs float rounding in interpolated values and rotated directions. Values that
// must be exact are compared with EXPECT_EQ instead.
void Near(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
void Near(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4);
    EXPECT_NEAR(a.g, b.g, 1e-4);
    EXPECT_NEAR(a.b, b.b, 1e-4);
    EXPECT_NEAR(a.a, b.a, 1e-4);
}
void Near(Vector2 a, Vector2 b) { Near(Vector3(a), Vector3(b)); }

// The three functions of a row run on the same Scene in the order make, half, end. Whatever make
// adds to the objects is therefore still there for the checks.
struct Row {
    const char* name;
    std::function<tw::Tween*(Scene&)> make;
    // After half of the second (0.5 s), then after the whole of it.
    std::function<void(Scene&)> half;
    std::function<void(Scene&)> end;
};

TEST(TweenTargets, EveryCreationCallDrivesItsTargetToTheExactEndValue) {
    // Halfway is the mean of start and end, since no row sets an ease. World x goes from 10 to 20
    // and reads 15, and a scale from 1 to 3 reads 2.
    const std::vector<Row> rows = {
        {"Position is the world position",
         [](Scene& s) { return Tweens::Position(s.t, {20, 4, 0}, 1); },
         [](Scene& s) { Near(s.t->Position(), {15, 2, 0}); },
         [](Scene& s) { EXPECT_EQ(s.t->Position(), (Vector3{20, 4, 0})); }},
        {"LocalPosition",
         [](Scene& s) { return Tweens::LocalPosition(s.t, {2, 4, 6}, 1); },
         [](Scene& s) { Near(s.t->LocalPosition(), {1, 2, 3}); },
         [](Scene& s) { EXPECT_EQ(s.t->LocalPosition(), (Vector3{2, 4, 6})); }},
        {"PositionAxis moves one world axis and leaves the others",
         [](Scene& s) { return Tweens::PositionAxis(s.t, 1, 8, 1); },
         [](Scene& s) { Near(s.t->Position(), {10, 4, 0}); },
         [](Scene& s) { EXPECT_EQ(s.t->Position(), (Vector3{10, 8, 0})); }},
        {"PositionAxis on the local position",
         [](Scene& s) { return Tweens::PositionAxis(s.t, 2, 6, 1, true); },
         [](Scene& s) { Near(s.t->LocalPosition(), {0, 0, 3}); },
         [](Scene& s) { EXPECT_EQ(s.t->LocalPosition(), (Vector3{0, 0, 6})); }},
        {"AnchoredPosition",
         [](Scene& s) { return Tweens::AnchoredPosition(s.rect, {100, 50}, 1); },
         [](Scene& s) { Near(s.rect->AnchoredPosition(), {50, 25}); },
         [](Scene& s) { EXPECT_EQ(s.rect->AnchoredPosition(), (Vector2{100, 50})); }},
        {"AnchoredAxis",
         [](Scene& s) {
             // A start x other than zero shows whether the other axis is left alone: y reads 20
             // and then 40 while x stays 7.
             s.rect->SetAnchoredPosition({7, 0});
             return Tweens::AnchoredAxis(s.rect, 1, 40, 1);
         },
         [](Scene& s) { Near(s.rect->AnchoredPosition(), {7, 20}); },
         [](Scene& s) { EXPECT_EQ(s.rect->AnchoredPosition(), (Vector2{7, 40})); }},
        {"Scale is the local scale",
         [](Scene& s) { return Tweens::Scale(s.t, {3, 3, 3}, 1); },
         [](Scene& s) { Near(s.t->LocalScale(), {2, 2, 2}); },
         [](Scene& s) { EXPECT_EQ(s.t->LocalScale(), (Vector3{3, 3, 3})); }},
        {"ScaleAxis",
         [](Scene& s) { return Tweens::ScaleAxis(s.t, 0, 5, 1); },
         [](Scene& s) { Near(s.t->LocalScale(), {3, 1, 1}); },
         [](Scene& s) { EXPECT_EQ(s.t->LocalScale(), (Vector3{5, 1, 1})); }},
        {"RotationZ turns about the local z",
         [](Scene& s) { return Tweens::RotationZ(s.t, 90, 1); },
         [](Scene& s) { EXPECT_NEAR(s.t->LocalEulerAngles().z, 45, 1e-3); },
         [](Scene& s) { Near(s.t->Right(), {0, 1, 0}); }},
        {"Rotation takes world Euler angles",
         [](Scene& s) { return Tweens::Rotation(s.t, {0, 90, 0}, 1); },
         [](Scene& s) { EXPECT_NEAR(s.t->EulerAngles().y, 45, 1e-3); },
         [](Scene& s) { Near(s.t->Forward(), {1, 0, 0}); }},
        {"LocalRotation takes local Euler angles",
         [](Scene& s) { return Tweens::LocalRotation(s.t, {90, 0, 0}, 1); },
         [](Scene& s) { EXPECT_NEAR(s.t->LocalEulerAngles().x, 45, 1e-3); },
         [](Scene& s) { Near(s.t->Forward(), {0, -1, 0}); }},
        {"Orbit turns about a world axis through the object",
         [](Scene& s) { return Tweens::Orbit(s.t, {0, 1, 0}, 180, 1); },
         [](Scene& s) { Near(s.t->Forward(), {1, 0, 0}); },
         [](Scene& s) {
             // Forward starts at (0, 0, 1), passes (1, 0, 0) at 90 degrees and ends reversed at
             // 180. The position must not change, because the axis runs through the object itself
             // and not through the world's origin.
             Near(s.t->Forward(), {0, 0, -1});
             EXPECT_EQ(s.t->Position(), (Vector3{10, 0, 0}));
         }},
        {"Orbit about one of the object's own axes",
         [](Scene& s) {
             // Turning about its own up axis leaves that axis in place, so Up reads (-1, 0, 0)
             // throughout. Had the axis been taken as the world's y, Up would have swung away from
             // there.
             s.t->SetLocalEulerAngles({0, 0, 90});  // its up is now the world's left
             return Tweens::Orbit(s.t, {0, 1, 0}, 90, 1, true);
         },
         [](Scene& s) { Near(s.t->Up(), {-1, 0, 0}); },
         [](Scene& s) {
             Near(s.t->Up(), {-1, 0, 0});
             Near(s.t->Forward(), {0, 1, 0});
         }},
        {"ImageAlpha fades the image and keeps its colour",
         [](Scene& s) {
             // Red, green and blue hold three different values, so a channel that is overwritten
             // or swapped while fading shows up.
             s.panel->AddComponent<eng::Image>()->SetColor({1, 0.5f, 0, 1});
             return Tweens::ImageAlpha(s.rect, 0, 1);
         },
         [](Scene& s) { Near(s.panel->GetComponent<eng::Image>()->Color(), {1, 0.5f, 0, 0.5f}); },
         [](Scene& s) { EXPECT_EQ(s.panel->GetComponent<eng::Image>()->Color(), (Color{1, 0.5f, 0, 0})); }},
        {"ImageAlpha takes a raw image when there is no image",
         [](Scene& s) {
             // The raw image starts opaque, so fading to 0.2 passes 1 + (0.2 - 1) * 0.5 = 0.6
             // halfway.
             s.panel->AddComponent<eng::RawImage>();
             return Tweens::ImageAlpha(s.rect, 0.2f, 1);
         },
         [](Scene& s) { EXPECT_NEAR(s.panel->GetComponent<eng::RawImage>()->Color().a, 0.6f, 1e-4); },
         [](Scene& s) { EXPECT_EQ(s.panel->GetComponent<eng::RawImage>()->Color().a, 0.2f); }},
        {"GraphicColor changes red, green and blue; the alpha stays",
         [](Scene& s) {
             // The target colour asks for alpha 1 while the image has 0.5. Reading 0.5 at both
             // checks proves that the target's alpha is ignored.
             s.panel->AddComponent<eng::Image>()->SetColor({1, 1, 1, 0.5f});
             return Tweens::GraphicColor(s.rect, {1, 0, 0, 1}, 1);
         },
         [](Scene& s) { Near(s.panel->GetComponent<eng::Image>()->Color(), {1, 0.5f, 0.5f, 0.5f}); },
         [](Scene& s) { EXPECT_EQ(s.panel->GetComponent<eng::Image>()->Color(), (Color{1, 0, 0, 0.5f})); }},
        {"TextColor",
         [](Scene& s) {
             // Here the target's alpha is 0, and the text would vanish if that were applied; it
             // stays at 1.
             s.panel->AddComponent<eng::Text>()->SetColor({0, 0, 0, 1});
             return Tweens::TextColor(s.rect, {0, 1, 0, 0}, 1);
         },
         [](Scene& s) { Near(s.panel->GetComponent<eng::Text>()->Color(), {0, 0.5f, 0, 1}); },
         [](Scene& s) { EXPECT_EQ(s.panel->GetComponent<eng::Text>()->Color(), (Color{0, 1, 0, 1})); }},
        {"GroupAlpha",
         [](Scene& s) { return Tweens::GroupAlpha(s.panel->AddComponent<eng::CanvasGroup>(), 0.2f, 1); },
         [](Scene& s) { EXPECT_NEAR(s.panel->GetComponent<eng::CanvasGroup>()->Alpha(), 0.6f, 1e-4); },
         [](Scene& s) { EXPECT_EQ(s.panel->GetComponent<eng::CanvasGroup>()->Alpha(), 0.2f); }},
        {"ObjectAlpha fades a sprite renderer first",
         [](Scene& s) {
             // The material has a colour slot of its own, so both the sprite's tint and the
             // material could be faded. The end check wants the tint at alpha 0 and the material
             // still opaque white.
             auto* sr = s.thing->AddComponent<eng::SpriteRenderer>();
             sr->SetSharedMaterial(Scene::MaterialWith("_Color", {1, 1, 1, 1}));
             return Tweens::ObjectAlpha(s.thing, 0, 1);
         },
         [](Scene& s) { EXPECT_NEAR(s.thing->GetComponent<eng::SpriteRenderer>()->Color().a, 0.5f, 1e-4); },
         [](Scene& s) {
             auto* sr = s.thing->GetComponent<eng::SpriteRenderer>();
             EXPECT_EQ(sr->Color(), (Color{1, 1, 1, 0}));
             EXPECT_EQ(sr->SharedMaterial()->MainColor(), (Color{1, 1, 1, 1}));
         }},
        {"ObjectAlpha on a renderer's own material, never on one it shares",
         [](Scene& s) {
             // Two objects begin with the very same material. Fading one has to give it a material
             // of its own, or the panel would fade along with it.
             auto shared = Scene::MaterialWith("_Color", {0, 0, 1, 1});
             s.thing->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(shared);
             s.panel->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(shared);
             return Tweens::ObjectAlpha(s.thing, 0, 1);
         },
         [](Scene& s) { EXPECT_NEAR(s.thing->GetComponent<eng::Renderer>()->SharedMaterial()->MainColor().a, 0.5f, 1e-4); },
         [](Scene& s) {
             // After the tween the thing's renderer reports its separate, faded material, while
             // the panel still shows the shared one at alpha 1.
             EXPECT_EQ(s.thing->GetComponent<eng::Renderer>()->SharedMaterial()->MainColor(), (Color{0, 0, 1, 0}));
             EXPECT_EQ(s.panel->GetComponent<eng::Renderer>()->SharedMaterial()->MainColor(), (Color{0, 0, 1, 1}));
         }},
        {"ObjectAlpha falls back on the tint colour",
         [](Scene& s) {
             // This material has no "_Color", so the fade must find "_TintColor". It starts at
             // alpha 0 and rises, which also covers fading in.
             s.thing->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Scene::MaterialWith("_TintColor", {1, 1, 1, 0}));
             return Tweens::ObjectAlpha(s.thing, 1, 1);
         },
         [](Scene& s) {
             EXPECT_NEAR(s.thing->GetComponent<eng::Renderer>()->SharedMaterial()->GetColor("_TintColor").a, 0.5f, 1e-4);
         },
         [](Scene& s) {
             auto m = s.thing->GetComponent<eng::Renderer>()->SharedMaterial();
             EXPECT_EQ(m->GetColor("_TintColor").a, 1);
             // Falling back must not create the missing slot as a side effect.
             EXPECT_FALSE(m->HasColor("_Color"));
         }},
        {"ObjectAlpha without a renderer of its own fades its direct children",
         [](Scene& s) {
             // Each child gets a separate material here, so both reaching alpha 0 means that both
             // were driven and not that one change showed up twice.
             for (const char* name : {"A", "B"})
                 GameObject::Create(name, s.t)->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(
                     Scene::MaterialWith("_Color", {1, 0, 0, 1}));
             // The grandchild sits under A and marks the limit of the fade: it goes one level
             // down, so this material has to keep alpha 1.
             GameObject* grandchild = GameObject::Create("C", s.t->GetChild(0));
             grandchild->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Scene::MaterialWith("_Color", {1, 0, 0, 1}));
             return Tweens::ObjectAlpha(s.thing, 0, 1);
         },
         [](Scene& s) {
             EXPECT_NEAR(s.t->GetChild(1)->GetComponent<eng::Renderer>()->SharedMaterial()->MainColor().a, 0.5f, 1e-4);
         },
         [](Scene& s) {
             for (int i = 0; i < 2; ++i)
                 EXPECT_EQ(s.t->GetChild(i)->GetComponent<eng::Renderer>()->SharedMaterial()->MainColor().a, 0);
             EXPECT_EQ(s.t->GetChild(0)->GetChild(0)->GetComponent<eng::Renderer>()->SharedMaterial()->MainColor().a, 1);
         }},
        {"ObjectColor changes red, green and blue of the tint; the alpha stays",
         [](Scene& s) {
             // Red and green fall from 1 to 0 and read 0.5 halfway, blue is already at its target,
             // and the sprite's alpha of 0.5 survives a target alpha of 1.
             s.thing->AddComponent<eng::SpriteRenderer>()->SetColor({1, 1, 1, 0.5f});
             return Tweens::ObjectColor(s.thing, {0, 0, 1, 1}, 1);
         },
         [](Scene& s) { Near(s.thing->GetComponent<eng::SpriteRenderer>()->Color(), {0.5f, 0.5f, 1, 0.5f}); },
         [](Scene& s) { EXPECT_EQ(s.thing->GetComponent<eng::SpriteRenderer>()->Color(), (Color{0, 0, 1, 0.5f})); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built inside the loop, so the engine and objects of one row are gone before the next row
        // begins.
        Scene s;
        tw::Tween* t = row.make(s);
        ASSERT_NE(t, nullptr);
        // The id is taken while the tween is alive. After the steps the tween has ended and its
        // place may serve another, so the check at the bottom asks by id and not through the
        // pointer.
        int32_t id = t->Id();
        // One frame of 0.5 s. Two such frames add up to the tween's one second without rounding,
        // since 0.5 is exact in binary, so the second frame must both reach the end value and
        // finish the tween.
        s.h.Step(1, 0.5);
        row.half(s);
        s.h.Step(1, 0.5);
        row.end(s);
        EXPECT_FALSE(Tweens::IsRunning(id));
    }
}

TEST(TweenTargets, AMissingTargetOrComponentMakesNoTweenAndSaysWhy) {
    struct Missing {
        const char* name;
        std::function<tw::Tween*(Scene&)> make;
        const char* line;
    };
    // Each row pairs a call that cannot work with the text its warning must carry. The bad axes
    // are the first values out of range: 3 for a position with axes 0 to 2, and 2 for an anchored
    // position with axes 0 and 1.
    const std::vector<Missing> rows = {
        {"no transform", [](Scene&) { return Tweens::Position(nullptr, {}, 1); }, "Tweens.Position: no target"},
        {"no object", [](Scene&) { return Tweens::ObjectAlpha(nullptr, 0, 1); }, "Tweens.ObjectAlpha: no target"},
        {"no image", [](Scene& s) { return Tweens::ImageAlpha(s.rect, 0, 1); }, "'Panel' has no image"},
        {"a text is no image",
         [](Scene& s) {
             // A text is a coloured UI element too, but the image calls must not accept it in
             // place of an image or raw image.
             s.panel->AddComponent<eng::Text>();
             return Tweens::GraphicColor(s.rect, {}, 1);
         },
         "'Panel' has no image"},
        {"no text", [](Scene& s) { return Tweens::TextColor(s.rect, {}, 1); }, "'Panel' has no text"},
        {"nothing to tint",
         [](Scene& s) {
             // A renderer alone is not enough: without a material it has no colour to drive. The
             // warning gives the object's path from its root, which tells equal names apart.
             s.thing->AddComponent<eng::MeshRenderer>();  // no material
             return Tweens::ObjectColor(s.thing, {}, 1);
         },
         "'Parent/Thing' has nothing to tint"},
        {"bad axis", [](Scene& s) { return Tweens::PositionAxis(s.t, 3, 0, 1); }, "axis 3 is not between 0 and 2"},
        {"bad anchored axis", [](Scene& s) { return Tweens::AnchoredAxis(s.rect, 2, 0, 1); },
         "axis 2 is not between 0 and 1"},
    };
    for (const Missing& row : rows) {
        SCOPED_TRACE(row.name);
        Scene s;
        EXPECT_EQ(row.make(s), nullptr);
        // The count is exact, so a call that warns twice fails as well. The fresh Scene keeps
        // warnings of earlier rows out of it.
        EXPECT_EQ(s.h.Logs().Count(base::LogLevel::Warning, row.line), 1);
    }
}

}  // namespace
}  // namespace tweentest
