#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/CardLayoutItem.h"
#include "cards/CardListContainer.h"
#include "cards/CardListManager.h"
#include "cards/CardListReport.h"
#include "cards/CardsComponentTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRaycaster.h"
#include "platform/framework/Log.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

namespace cardstest {

using namespace GameMain::Runtime;

// A UI rectangle of size under parent, centred on its parent's centre plus at.
inline eng::RectTransform* Rect(const std::string& name, eng::Transform* parent, base::Vector2 at = {},
                                base::Vector2 size = {}) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// A card as the hand expects one: a 120 x 170 hit area on the hand's canvas, and its picture
// on a child "Root" with a canvas of its own and no raycaster.
inline CardLayoutItem* MakeCard(eng::Transform* parent, const std::string& name = "Card") {
    eng::RectTransform* card = Rect(name, parent, {}, {120, 170});
    card->GetGameObject()->AddComponent<eng::Image>();
    eng::RectTransform* root = Rect("Root", card, {}, {120, 170});
    root->GetGameObject()->AddComponent<eng::Canvas>();
    root->GetGameObject()->AddComponent<eng::Image>();
    return card->GetGameObject()->AddComponent<CardLayoutItem>();
}

// The demo's hand on a 1280 x 720 canvas: the hand is 800 x 300 at the bottom centre, its
// root at (640, 150) when open, the spawn point off to the right, the discard pile at the
// lower left and the use position above the middle. Cards are laid out with a curve of 1.
// Every report is kept in `reports`; the framework log in `log`.
class HandFixture : public ::testing::Test {
public:
    HandFixture() { CardsComponentTypes::Register(); }

    // Builds the hand; configure may change the manager before it wakes.
    void Build(const std::function<void(CardListManager&)>& configure = {}) {
        canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::UiRaycaster>();
        eng::RectTransform* hand = Rect("Hand", canvas->GetTransform(), {}, {800, 300});
        hand->SetAnchorMin({0.5f, 0});
        hand->SetAnchorMax({0.5f, 0});
        hand->SetPivot({0.5f, 0});
        handObject = hand->GetGameObject();
        handObject->SetActive(false);  // wakes once configured
        root = Rect("HandRoot", hand);
        entry = Rect("Entry", root, {330, 0});
        auto point = [&](const char* name, base::Vector2 at) -> eng::Ref<eng::Transform> { return Rect(name, hand, at); };
        container = handObject->AddComponent<CardListContainer>();
        container->root = root;
        container->IntoListPoint = entry;
        manager = handObject->AddComponent<CardListManager>();
        manager->SpawnPoint = point("Spawn", {700, 0});
        manager->DrawCardGuidePoints = {point("DrawGuide", {470, 60})};
        manager->DrawCardListRoot = point("DrawRoot", {});
        manager->DisCardListRoot = point("DiscardRoot", {});
        manager->UseHandCardRoot = point("UseRoot", {});
        manager->DisCardGuidePoints = {point("D0", {}), point("D1", {-60, 20}), point("D2", {-340, -110})};
        manager->UseHandCardGuidePoints = {point("U0", {}), point("U1", {0, 120}), point("U2", {0, 100})};
        manager->prefabItem = MakeCard(hand, "Template");
        manager->cardListContainer = container;
        manager->preLoadCount = 6;
        if (configure) configure(*manager);
        handObject->SetActive(true);
        manager->AddReportListener([this](const CardListReport& r) { reports.push_back(r); });
    }

    // Draws n cards and steps until they are all in the hand.
    void Draw(int n) {
        for (int i = 0; i < n; ++i) ASSERT_NE(manager->AddCardToList(), nullptr);
        ASSERT_TRUE(h.StepUntil([&] { return manager->BeDrawCardList.empty() && !container->IsLayOutMove; }));
    }
    // Opens the hand and steps until it is marked open and laid out.
    void Open() {
        manager->ChangeState(CardListState::OpenCardList);
        ASSERT_TRUE(h.StepUntil([&] { return container->IsOpen && !container->IsLayOutMove; }));
    }
    CardLayoutItem* Slot(int i) const { return container->Items.at(static_cast<size_t>(i)).Get(); }
    static base::Vector2 Centre(const CardLayoutItem* card) {
        return testsupport::EngineHarness::ScreenCenter(*card->GetGameObject());
    }
    int Reported(CardListReport::Kind kind) const {
        int n = 0;
        for (const CardListReport& r : reports) n += r.kind == kind;
        return n;
    }
    bool Recovering(const CardLayoutItem* card) const {
        for (const auto& c : manager->recoverTouchItems)
            if (c.Get() == card) return true;
        return false;
    }

    testsupport::EngineHarness h;
    testsupport::LogCapture log{fw::Log::Channel()};
    eng::GameObject* canvas = nullptr;
    eng::GameObject* handObject = nullptr;
    eng::RectTransform* root = nullptr;
    eng::RectTransform* entry = nullptr;
    CardListContainer* container = nullptr;
    CardListManager* manager = nullptr;
    std::vector<CardListReport> reports;
};

}  // namespace cardstest
