/*
 * Shared base for the UI tests: it starts an engine, builds canvases and boxes at given pixel
 * rects, and reports what a point hits. The event recorder turns UI events into short strings, so
 * a test can compare a whole sequence with one list.
 */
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
#include "tests/support/UiLayout.h"

namespace enginetest {

// Notes the UI events it gets, as "<object>.<kind number>", into a shared list.
class UiEventRecorder : public eng::ScriptComponent, public eng::IUiHandler {
public:
    // Borrowed from the test, which must keep the list alive while events can arrive. Without one,
    // events are dropped.
    std::vector<std::string>* journal = nullptr;
    // A bit mask of the event kinds wanted; all bits are set at first, so a test narrows it.
    uint32_t kinds = ~0u;

    uint32_t HandledKinds() const override { return kinds; }
    void HandleUi(eng::UiEventKind kind, eng::BaseEventData&) override {
        if (journal) journal->push_back(GetGameObject()->Name() + "." + std::to_string(static_cast<int>(kind)));
    }
};

// An engine with a 1280x720 screen and helpers that lay out boxes in screen pixels.
class UiFixture : public ::testing::Test {
protected:
    // As a base class member it is built before the members of derived fixtures, which create
    // objects in their initializers and need the engine running.
    testsupport::EngineHarness h;

    eng::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true,
                                eng::GameObject* parent = nullptr, bool overrideSorting = false) {
        return testsupport::UiLayout::MakeCanvas(name, sortingOrder, raycaster, parent, overrideSorting);
    }
    eng::GameObject* MakeBox(const std::string& name, eng::GameObject* parent, base::Rect rect) {
        return testsupport::UiLayout::MakeBox(name, parent, rect);
    }
    static void Place(eng::GameObject& go, base::Rect rect) { testsupport::UiLayout::Place(go, rect); }
    // Keeps the raycaster's order, with the topmost hit first.
    static std::vector<std::string> HitNames(base::Vector2 point) {
        std::vector<std::string> names;
        for (const auto& hit : eng::UiRaycaster::RaycastAll(point)) names.push_back(hit.gameObject->Name());
        return names;
    }
};

}  // namespace enginetest
