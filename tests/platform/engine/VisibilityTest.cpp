/*
 * Checks when objects are told that they come into view or leave it, and which bounds decide that.
 * Scenes are built in code: a camera ten units up looks straight down, an object is moved or
 * switched, and one harness step lets the visibility pass run before results are read. The first
 * test reads the callbacks collected by a script on the object; the second reads the renderer's
 * own flag for boxes, sprites and an orthographic camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/MeshRenderer.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using base::Vector3;
using eng::GameObject;

// Notes what the visibility pass tells its object.
class VisibilityNotes final : public eng::ScriptComponent {
public:
    std::vector<std::string> heard;

protected:
    void OnVisible() override { heard.emplace_back("visible"); }
    void OnInvisible() override { heard.emplace_back("invisible"); }
};

eng::Camera* LookingDown(const char* name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetEulerAngles({90, 0, 0});
    return go->AddComponent<eng::Camera>();  // 60 degrees high: 5.77 units each way at depth 10
}

// Joins the notes with single spaces and empties the list, so a check covers what was heard since
// the last call. Two calls in one frame would give "visible invisible" and fail, and silence gives
// "".
std::string Take(VisibilityNotes* notes) {
    std::string all;
    for (const std::string& s : notes->heard) all += (all.empty() ? "" : " ") + s;
    notes->heard.clear();
    return all;
}

TEST(VisibilityTest, ObjectsHearWhenTheirRendererEntersOrLeavesEveryView) {
    testsupport::EngineHarness h;
    eng::Camera* camera = LookingDown("Eye", {0, 10, 0});
    GameObject* token = GameObject::Create("Token");
    token->AddComponent<eng::SpriteRenderer>();  // no sprite: a point
    auto* notes = token->AddComponent<VisibilityNotes>();
    auto* renderer = token->GetComponent<eng::SpriteRenderer>();
    eng::Transform* t = token->GetTransform();

    struct Frame {
        const char* what;
        std::function<void()> change;
        const char* heard;
    };
    // The rows run on one scene and each starts from the state the row before it left, so their
    // order matters. "beyond the far plane" expects silence because the object was already out of
    // view behind the camera.
    for (const Frame& f : std::vector<Frame>{
             {"in view from the start", [] {}, "visible"},
             {"still in view", [] {}, ""},
             {"moved within the view", [&] { t->SetPosition({3, 0, 2}); }, ""},
             {"out to the side", [&] { t->SetPosition({12, 0, 0}); }, "invisible"},
             {"still out", [] {}, ""},
             {"back in", [&] { t->SetPosition({0, 0, -5}); }, "visible"},
             {"behind the camera", [&] { t->SetPosition({0, 20, 0}); }, "invisible"},
             {"beyond the far plane", [&] { t->SetPosition({0, -2000, 0}); }, ""},
             {"in view again", [&] { t->SetPosition({0, 0, 0}); }, "visible"},
             {"renderer disabled", [&] { renderer->SetEnabled(false); }, "invisible"},
             {"renderer enabled", [&] { renderer->SetEnabled(true); }, "visible"},
             {"camera disabled: no view left", [&] { camera->SetEnabled(false); }, "invisible"},
             {"camera enabled", [&] { camera->SetEnabled(true); }, "visible"},
         }) {
        f.change();
        h.Step();
        EXPECT_EQ(Take(notes), f.heard) << f.what;
    }
    // A second camera that sees it keeps it visible when the first looks away.
    LookingDown("Other", {0, 10, 0});
    // The second camera still stands over the token, so losing one of two views must not be
    // reported.
    camera->GetTransform()->SetPosition({100, 10, 0});
    h.Step();
    EXPECT_EQ(Take(notes), "");
    EXPECT_TRUE(renderer->IsVisible());
}

TEST(VisibilityTest, BoxesCountWithTheirSizeAndOrthographicViewsWithTheirs) {
    testsupport::EngineHarness h;
    eng::Camera* camera = LookingDown("Eye", {0, 10, 0});
    camera->SetOrthographic(true);  // 5 units each way up and down the screen, 8.9 across
    GameObject* quad = GameObject::Create("Quad");
    quad->GetTransform()->SetEulerAngles({90, 0, 0});  // lying on the ground
    quad->GetTransform()->SetLocalScale({4, 4, 1});    // 4 x 4 units
    auto* mesh = quad->AddComponent<eng::MeshRenderer>();
    quad->AddComponent<VisibilityNotes>();
    struct Case {
        Vector3 at;
        bool visible;
    };
    // The quad reaches 2 units from its centre, so it leaves the view at 5 + 2 = 7 along z and at
    // about 8.9 + 2 = 10.9 along x. The positions sit just inside and just outside those limits.
    for (Case c : {Case{{0, 0, 0}, true}, Case{{0, 0, 6.9f}, true}, Case{{0, 0, 7.1f}, false},
                   Case{{10.8f, 0, 0}, true}, Case{{11.0f, 0, 0}, false}}) {
        quad->GetTransform()->SetPosition(c.at);
        h.Step();
        EXPECT_EQ(mesh->IsVisible(), c.visible) << c.at.x << ", " << c.at.z;
    }
    // A sprite's rectangle at 100 pixels per unit, around its pivot.
    auto texture = eng::Texture::Create(400, 200, "flag");
    GameObject* flag = GameObject::Create("Flag");
    flag->GetTransform()->SetEulerAngles({90, 0, 0});
    flag->GetTransform()->SetPosition({0, 0, 6.5f});
    auto* sprite = flag->AddComponent<eng::SpriteRenderer>();
    sprite->SetSprite(eng::Sprite::Create(texture, {0, 0, 400, 200}, {0.5f, 0}));  // 4 x 2, pivot at the bottom
    h.Step();
    EXPECT_FALSE(sprite->IsVisible());  // it reaches from z 6.5 away from the view
    // Turned the other way, the sprite's 2 units of height run from z 6.5 down to 4.5, which
    // crosses the view's edge at 5. Before the turn they ran from 6.5 to 8.5.
    flag->GetTransform()->SetEulerAngles({-90, 0, 0});
    h.Step();
    EXPECT_TRUE(sprite->IsVisible());
}

}  // namespace
}  // namespace enginetest
