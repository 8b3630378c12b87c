/*
 * Checks that renderers, legacy animations and curves are filled correctly from JSON templates,
 * and how renderers share or copy materials. The tests instantiate a tree through the template
 * code and read the values back from the components, with the harness log showing whether a field
 * was refused. One test feeds well-formed fields and then clones the result, another feeds
 * malformed ones row by row, and the last builds renderers directly. The fixture registers the
 * curve-holding component before any tree names it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/animation/LegacyAnimation.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/world/MeshRenderer.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using base::Color;
using eng::GameObject;
using Json = nlohmann::ordered_json;

// Curves are fields of other components (the card hand's layout).
class CurveHolder : public eng::ScriptComponent {
public:
    eng::AnimationCurve curve;
    // The registered name and field name are the keys that a tree must use: "type": "CurveHolder"
    // and "curve".
    static void Register() { eng::ComponentTypes::Register<CurveHolder>("CurveHolder").Field("curve", &CurveHolder::curve); }
};

class World : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so registration happens with the engine
    // already up and ahead of the test body.
    World() { CurveHolder::Register(); }
    testsupport::EngineHarness h;
};

// Covers one tree with nested assets and a child object, then a clone of it. The clone must point
// to the same material and sprite objects, while its clips and curve keys must also have come
// across.
TEST_F(World, RenderersAnimationsAndCurvesComeFromTemplatesAndClonesShareTheirMaterial) {
    h.Content().AddPng("Assets/Map/tile.png", 64, 32);
    Json tree = Json::parse(R"({"name": "Tile", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": {"asset": "Assets/Map/tile.png"}, "sortingOrder": 12,
          "color": [1, 0.5, 0.5, 1],
          "sharedMaterial": {"name": "Sky", "floats": {"_ScrollX": 0.25}, "colors": {"_Color": [1, 1, 1, 0.5]}}}},
        {"type": "LegacyAnimation", "fields": {"clip": {"name": "Open", "length": 0.5},
          "clips": [{"name": "Close", "length": 0.25}]}},
        {"type": "CurveHolder", "fields": {"curve": {"keys": [{"time": 1, "value": 3, "inTangent": 2},
                                                              {"time": 0, "value": 1}]}}}],
      "children": [{"name": "Back", "components": [
        {"type": "MeshRenderer", "fields": {"sortingOrder": -3, "sharedMaterial": {"floats": {"_ScrollX": 2}}}}]}]})");
    GameObject* tile = eng::Templates::Instantiate(tree, nullptr);
    ASSERT_NE(tile, nullptr);
    auto* sr = tile->GetComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(sr && sr->GetSprite() && sr->SharedMaterial());
    EXPECT_EQ(sr->GetSprite()->Size(), (base::Vector2{64, 32}));
    EXPECT_EQ(sr->SortingOrder(), 12);
    EXPECT_EQ(sr->Color(), (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(sr->SharedMaterial()->Name(), "Sky");
    EXPECT_EQ(sr->SharedMaterial()->GetFloat("_ScrollX"), 0.25f);
    EXPECT_EQ(sr->SharedMaterial()->MainColor(), (Color{1, 1, 1, 0.5f}));
    auto* anim = tile->GetComponent<eng::LegacyAnimation>();
    ASSERT_TRUE(anim->Clip());
    EXPECT_EQ(anim->Clip()->name, "Open");
    // The single "clip" and the "clips" list end up in one set: Open plus Close makes 2.
    EXPECT_EQ(anim->ClipCount(), 2);
    EXPECT_EQ(anim->State("Close")->Length(), 0.25f);
    const auto& keys = tile->GetComponent<CurveHolder>()->curve.Keys();
    ASSERT_EQ(keys.size(), 2u);
    // The tree lists the key at time 1 first. Finding its tangent at index 1 shows that the keys
    // were put in time order.
    EXPECT_EQ(keys[1].inTangent, 2);
    // A cubic Hermite curve from value 1 with slope 0 to value 3 with slope 2, halfway: 0.5 * 1 +
    // 0.5 * 3 - 0.125 * 2 = 1.75. The first key names no tangent and counts as flat; a straight
    // line would give 2.
    EXPECT_FLOAT_EQ(tile->GetComponent<CurveHolder>()->curve.Evaluate(0.5f), 1.75f);
    auto* back = tile->GetTransform()->Find("Back")->GetGameObject()->GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(back->SortingOrder(), -3);
    EXPECT_EQ(back->SharedMaterial()->GetFloat("_ScrollX"), 2);

    GameObject* copy = GameObject::Instantiate(tile);
    auto* copySr = copy->GetComponent<eng::SpriteRenderer>();
    // Compares the pointers, not the contents: cloning must not make a second material.
    EXPECT_EQ(copySr->SharedMaterial(), sr->SharedMaterial());
    EXPECT_EQ(copySr->GetSprite(), sr->GetSprite());
    EXPECT_EQ(copySr->SortingOrder(), 12);
    EXPECT_EQ(copy->GetComponent<eng::LegacyAnimation>()->ClipCount(), 2);
    EXPECT_EQ(copy->GetComponent<eng::LegacyAnimation>()->Clip()->name, "Open");
    EXPECT_EQ(copy->GetComponent<CurveHolder>()->curve.Keys().size(), 2u);
    // The other half of the malformed-field test: well-formed fields must not set off its warning.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "wrong kind"), 0);
}

// A refused field must not stop the object from being created. Each row gives one bad JSON value
// for one field, and a check that the component still holds what it has without that field.
TEST_F(World, AFieldOfTheWrongShapeIsLoggedAndLeavesTheNeutralValue) {
    struct Bad {
        const char* type;
        const char* field;
        const char* value;
        std::function<void(GameObject&)> neutral;
    };
    auto sprite = [](GameObject& go) { return go.GetComponent<eng::SpriteRenderer>(); };
    auto anim = [](GameObject& go) { return go.GetComponent<eng::LegacyAnimation>(); };
    auto noMaterial = [sprite](GameObject& go) { EXPECT_EQ(sprite(go)->SharedMaterial(), nullptr); };
    auto noClip = [anim](GameObject& go) {
        EXPECT_EQ(anim(go)->Clip(), nullptr);
        EXPECT_EQ(anim(go)->ClipCount(), 0);
    };
    auto flatCurve = [](GameObject& go) { EXPECT_TRUE(go.GetComponent<CurveHolder>()->curve.Keys().empty()); };
    // A bad part spoils the whole field, with nothing kept from its good parts. The clip list with
    // a valid "Open" followed by 3 yields no clips, and the curve whose second key has a bad
    // tangent loses its valid first key too. Numbers are not rounded to fit either: a sorting
    // order of 1.5 leaves 0, not 1 or 2.
    const std::vector<Bad> rows = {
        {"SpriteRenderer", "sortingOrder", R"("high")", [sprite](GameObject& go) { EXPECT_EQ(sprite(go)->SortingOrder(), 0); }},
        {"SpriteRenderer", "color", "[1, 0]", [sprite](GameObject& go) { EXPECT_EQ(sprite(go)->Color(), Color::White()); }},
        {"SpriteRenderer", "sprite", R"("tile.png")", [sprite](GameObject& go) { EXPECT_EQ(sprite(go)->GetSprite(), nullptr); }},
        {"SpriteRenderer", "sharedMaterial", R"("Sky")", noMaterial},
        {"SpriteRenderer", "sharedMaterial", R"({"name": 3})", noMaterial},
        {"SpriteRenderer", "sharedMaterial", R"({"floats": {"_ScrollX": "fast"}})", noMaterial},
        {"SpriteRenderer", "sharedMaterial", R"({"colors": {"_Color": [1, 1]}})", noMaterial},
        {"MeshRenderer", "sortingOrder", "1.5",
         [](GameObject& go) { EXPECT_EQ(go.GetComponent<eng::MeshRenderer>()->SortingOrder(), 0); }},
        {"LegacyAnimation", "clip", R"({"name": "", "length": 1})", noClip},
        {"LegacyAnimation", "clip", R"({"name": "Open", "length": -1})", noClip},
        {"LegacyAnimation", "clip", R"({"name": "Open"})", noClip},
        {"LegacyAnimation", "clip", R"("Open")", noClip},
        {"LegacyAnimation", "clips", R"([{"name": "Open", "length": 1}, 3])", noClip},
        {"CurveHolder", "curve", R"({"keys": "x"})", flatCurve},
        {"CurveHolder", "curve", "[1, 2]", flatCurve},
        {"CurveHolder", "curve", R"({"keys": [{"time": 0}]})", flatCurve},
        {"CurveHolder", "curve", R"({"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1, "inTangent": "steep"}]})",
         flatCurve},
    };
    for (const Bad& row : rows) {
        SCOPED_TRACE(std::string(row.type) + "." + row.field + " = " + row.value);
        // Without clearing, warnings from earlier rows on the same field would add to this row's
        // count, which must be exactly 1.
        h.Logs().Clear();
        // Json::array states outright that the components form a list. With bare braces the
        // library itself decides between an object and an array from the shape of the elements.
        Json tree = {{"name", "Thing"},
                     {"components", Json::array({{{"type", row.type}, {"fields", {{row.field, Json::parse(row.value)}}}}})}};
        GameObject* go = eng::Templates::Instantiate(tree, nullptr);
        ASSERT_NE(go, nullptr);
        row.neutral(*go);
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning,
                                 std::string("field '") + row.field + "' of " + row.type + " has the wrong kind"),
                  1);
        GameObject::Destroy(go);
    }
}

// A renderer's own material is a copy made on first request, and it then stays with that renderer.
// Changes to the copy must reach neither the shared material nor another renderer that uses it.
TEST_F(World, ARenderersOwnMaterialIsACopyThatOthersDoNotSee) {
    auto shared = eng::Material::Create("Fog");
    shared->SetColor("_Color", {1, 1, 1, 1});
    shared->SetFloat("_ScrollX", 1);
    auto* a = GameObject::Create("A")->AddComponent<eng::MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<eng::SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    auto own = a->OwnMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Fog");
    EXPECT_EQ(own->GetFloat("_ScrollX"), 1);
    // Painting the copy red is what gives the later check meaning: the shared material must still
    // be white.
    own->SetMainColor({1, 0, 0, 1});
    EXPECT_EQ(a->OwnMaterial(), own);  // made once
    EXPECT_EQ(shared->MainColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(b->SharedMaterial(), shared);
    a->SetSharedMaterial(shared);
    EXPECT_NE(a->OwnMaterial(), own);  // a shared one again: a new copy

    // With no shared material there is nothing to copy, so null comes back instead of an empty
    // material.
    EXPECT_EQ(GameObject::Create("C")->AddComponent<eng::MeshRenderer>()->OwnMaterial(), nullptr);
    EXPECT_FALSE(shared->HasProperty("_TintColor"));
    // Reading an unknown property gives zero or a clear colour and does not add it, as the size
    // check further down confirms.
    EXPECT_EQ(shared->GetFloat("_Missing"), 0);
    EXPECT_EQ(shared->GetColor("_Missing"), Color::Clear());
    shared->SetFloat("_ScrollX", 3);
    // Setting a name again replaces its value in place. A second entry for the same name would
    // make the size 2.
    ASSERT_EQ(shared->Floats().size(), 1u);
    EXPECT_EQ(shared->Floats()[0].second, 3);
}

}  // namespace
}  // namespace enginetest
