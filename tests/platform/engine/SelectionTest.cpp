#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiInput.h"
#include "tests/platform/engine/UiFixture.h"

namespace enginetest {
namespace {

using eng::GameObject;
using K = eng::UiEventKind;
using Names = std::vector<std::string>;

class Selection : public UiFixture {
protected:
    Names events;
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* a = Selectable("A", {0, 0, 100, 100});
    GameObject* b = Selectable("B", {200, 0, 100, 100});

    // A button that notes the selection kinds and the ones only code may raise.
    GameObject* Selectable(const std::string& name, base::Rect rect) {
        GameObject* go = MakeBox(name, canvas, rect);
        go->AddComponent<eng::Button>();
        auto* recorder = go->AddComponent<UiEventRecorder>();
        recorder->journal = &events;
        recorder->kinds = eng::UiKindBit(K::UpdateSelected) | eng::UiKindBit(K::Select) | eng::UiKindBit(K::Deselect) |
                          eng::UiKindBit(K::Move) | eng::UiKindBit(K::Submit) | eng::UiKindBit(K::Cancel);
        return go;
    }
    Names Take() { return std::exchange(events, {}); }
};

TEST_F(Selection, APressSelectsItsTakerUntilAPressElsewhere) {
    // Kind numbers: 8 update-selected, 9 select, 10 deselect.
    h.Tap({50, 50});  // down in one frame, up in the next
    EXPECT_EQ(Take(), (Names{"A.9", "A.8"}));
    EXPECT_EQ(eng::UiInput::Selected(), a);
    h.Step(2);
    EXPECT_EQ(Take(), (Names{"A.8", "A.8"}));
    h.Tap({50, 50});  // the same object again: still selected, no new select
    EXPECT_EQ(Take(), (Names{"A.8", "A.8"}));

    h.Tap({250, 50});
    EXPECT_EQ(Take(), (Names{"A.8", "A.10", "B.9", "B.8"}));
    // A press that nothing takes clears the selection.
    h.Tap({900, 600});
    EXPECT_EQ(Take(), (Names{"B.8", "B.10"}));
    EXPECT_EQ(eng::UiInput::Selected(), nullptr);
    h.Step();
    EXPECT_TRUE(Take().empty());

    // Drags and taps never raised move, submit or cancel; code selects as a press would.
    eng::UiInput::SetSelected(b);
    EXPECT_EQ(Take(), Names{"B.9"});
    GameObject::Destroy(b);
    h.Step();
    EXPECT_EQ(eng::UiInput::Selected(), nullptr);
    EXPECT_TRUE(Take().empty());
}

// Selects another object from its Select handler.
class Grabby : public eng::ScriptComponent, public eng::IUiHandler {
public:
    GameObject* other = nullptr;
    uint32_t HandledKinds() const override { return eng::UiKindBit(K::Select); }
    void HandleUi(K, eng::BaseEventData&) override { eng::UiInput::SetSelected(other); }
};

TEST_F(Selection, ASelectHandlerCannotChangeTheSelectionUnderway) {
    a->AddComponent<Grabby>()->other = b;
    h.Tap({50, 50});
    EXPECT_EQ(eng::UiInput::Selected(), a);
    EXPECT_EQ(h.Logs().Count("tried to change the selection"), 1);
}

}  // namespace
}  // namespace enginetest
