#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Rect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRaycaster.h"
#include "platform/engine/ui/events/BaseEventData.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {

// Notes the UI events it gets, as "<object>.<kind number>", into a shared list.
class UiEventRecorder : public eng::ScriptComponent, public eng::IUiHandler {
public:
    std::vector<std::string>* journal = nullptr;
    uint32_t kinds = ~0u;

    uint32_t HandledKinds() const override { return kinds; }
    void HandleUi(eng::UiEventKind kind, eng::BaseEventData&) override {
        if (journal) journal->push_back(GetGameObject()->Name() + "." + std::to_string(static_cast<int>(kind)));
    }
};

// An engine with a 1280x720 screen and helpers that lay out boxes in screen pixels.
class UiFixture : public ::testing::Test {
protected:
    testsupport::EngineHarness h;

    // A root canvas (or a nested one under parent) with a raycaster unless told otherwise.
    eng::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true,
                                eng::GameObject* parent = nullptr, bool overrideSorting = false) {
        eng::GameObject* go = eng::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
        go->AddComponent<eng::RectTransform>();
        auto* canvas = go->AddComponent<eng::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        canvas->SetOverrideSorting(overrideSorting);
        if (parent) Place(*go, {0, 0, 1280, 720});
        if (raycaster) go->AddComponent<eng::UiRaycaster>();
        return go;
    }
    // An object with an Image covering rect (screen pixels; the parent covers the screen).
    eng::GameObject* MakeBox(const std::string& name, eng::GameObject* parent, base::Rect rect) {
        eng::GameObject* go = eng::GameObject::Create(name, parent->GetTransform());
        go->AddComponent<eng::Image>();
        Place(*go, rect);
        return go;
    }
    static void Place(eng::GameObject& go, base::Rect rect) {
        auto* rt = dynamic_cast<eng::RectTransform*>(go.GetTransform());
        ASSERT_NE(rt, nullptr);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(rect.Size());
        rt->SetAnchoredPosition(rect.Position());
    }
    static std::vector<std::string> HitNames(base::Vector2 point) {
        std::vector<std::string> names;
        for (const auto& hit : eng::UiRaycaster::RaycastAll(point)) names.push_back(hit.gameObject->Name());
        return names;
    }
};

}  // namespace enginetest
