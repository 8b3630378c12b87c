/*
 * Covers four small components: the button sound, the common button's alpha feedback, the
 * stretching of a form on notched phones and the label filled from a script table. Components are
 * created directly or from JSON templates, and events are passed straight to HandleUi. Where a
 * component asks Lua for data, the test first defines the script function it calls, with good and
 * bad answers selected by id. Outcomes are read from component state, the sound agents and the
 * captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/EngineConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "platform/framework/Modules.h"
#include "platform/framework/SoundAgent.h"
#include "platform/framework/SoundModule.h"
#include "tests/support/ScriptHarness.h"
#include "ui/AdaptRecover.h"
#include "ui/CommonButton.h"
#include "ui/StringUI.h"
#include "ui/UIBtnSound.h"

namespace {

using GameMain::Runtime::AdaptRecover;
using GameMain::Runtime::CommonButton;
using Json = nlohmann::ordered_json;

// Reads the sound module of the framework now running, so a harness must be alive. It lists what
// is playing at this moment, not what has been played.
std::vector<std::string> PlayingSounds() {
    std::vector<std::string> names;
    for (const fw::SoundAgent* agent : fw::Modules::Get<fw::SoundModule>()->Agents())
        if (agent->IsPlaying()) names.push_back(agent->AssetName());
    return names;
}

TEST(UIBtnSound, APressPlaysTheButtonsOwnSoundWhenTheEntryIsGood) {
    testsupport::ScriptHarness h;
    h.Framework().Content().AddText("Assets/GameMain/Music/Chime.ogg", "OggS");
    h.Framework().Content().AddText("Assets/GameMain/Music/Chime.ogg.meta.json", R"({"length": 1})");
    // The ids are compared with numbers, and in Lua '7' == 7 is false, so the component has to
    // convert its text id before the call. An id other than 7 or 8 gets an empty table, which
    // stands for an entry without a name.
    h.Run(R"(GameMain = {}
        function GameMain.GetUISoundInfo(id)
            if id == 7 then return {AssetName = 'Chime'} end
            if id == 8 then return 'Chime' end
            return {}
        end)");
    struct Case {
        const char* id;
        bool interactable;
        // Three states: null means silence with nothing logged, a text means one warning
        // containing it and no sound, and "" means the sound plays.
        const char* warning;  // "" when it plays
    };
    // The good row must stay last: all rows share one harness, and a sound started earlier could
    // still be playing when a later row expects silence. The first row has a good id too, so its
    // silence comes from the button not being interactable.
    for (Case c : {Case{"7", false, nullptr}, Case{"seven", true, "is not a decimal integer"},
                   Case{"7 ", true, "is not a decimal integer"}, Case{"8", true, "gave no table"},
                   Case{"9", true, "has no AssetName"}, Case{"7", true, ""}}) {
        h.Logs().Clear();
        eng::GameObject* go = eng::Templates::Instantiate(
            {{"name", "Buy"},
             {"components", {{{"type", "Button"}, {"fields", {{"interactable", c.interactable}}}}, {{"type", "UIBtnSound"}, {"fields", {{"id", c.id}}}}}}},
            nullptr);
        eng::PointerEventData press;
        // Called on the component itself, past the Button, so the sound component must check for
        // itself whether the button is interactable.
        go->GetComponent<GameMain::Runtime::UIBtnSound>()->HandleUi(eng::UiEventKind::PointerDown, press);
        h.Step();
        std::string what = std::string("id '") + c.id + "'";
        if (!c.warning) {
            EXPECT_TRUE(PlayingSounds().empty()) << what;
            EXPECT_EQ(h.Logs().All().size(), 0u) << what;
        } else if (*c.warning) {
            EXPECT_EQ(h.Logs().Count(c.warning), 1) << what;
            EXPECT_TRUE(PlayingSounds().empty()) << what;
        } else {
            // The blank after the name is part of the logged text.
            EXPECT_EQ(h.Logs().Count("generic call return:Chime "), 1) << what;
            EXPECT_EQ(PlayingSounds(), (std::vector<std::string>{"Assets/GameMain/Music/Chime.ogg"})) << what;
        }
        eng::GameObject::Destroy(go);
    }
}

TEST(CommonButton, FeedbackForThePrimaryButtonAndBackToOpaqueWhenDisabled) {
    testsupport::ScriptHarness h;
    auto* button = eng::GameObject::Create("Card")->AddComponent<CommonButton>();
    eng::CanvasGroup* group = button->Group();
    // Asserted rather than expected, because the rest of the test dereferences the group.
    ASSERT_NE(group, nullptr);
    int hovers = 0;
    int clicks = 0;
    button->m_OnHover.AddListener([&] { ++hovers; });
    button->m_OnClick.AddListener([&] { ++clicks; });
    h.Framework().Step(1, 0.1);
    // Pointer button 0 is the primary one; the test passes 1 for a secondary button.
    auto send = [&](eng::UiEventKind kind, int pointerButton = 0) {
        eng::PointerEventData data;
        data.button = pointerButton;
        button->HandleUi(kind, data);
    };
    send(eng::UiEventKind::PointerDown, 1);
    EXPECT_EQ(group->Alpha(), 1.0f) << "a secondary button changes nothing";
    send(eng::UiEventKind::PointerEnter);
    send(eng::UiEventKind::PointerDown);
    // Checked without a step in between, so pressing and releasing set the alpha at once, whereas
    // entering and leaving are given time to fade.
    EXPECT_FLOAT_EQ(group->Alpha(), CommonButton::OnClickAlpha);
    send(eng::UiEventKind::PointerUp);
    // The pointer is still over the button after the release, so the alpha returns to the hover
    // value and not to 1.
    EXPECT_FLOAT_EQ(group->Alpha(), CommonButton::OnHoverAlpha);
    send(eng::UiEventKind::PointerExit);
    // Three steps of 0.1 s give the fade back 0.3 s, after which the alpha must be exactly 1.
    h.Framework().Step(3, 0.1);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(hovers, 1);
    // No PointerClick is sent in this test: the one click comes from the primary down and up, and
    // the secondary press adds none.
    EXPECT_EQ(clicks, 1);

    send(eng::UiEventKind::PointerEnter);
    h.Framework().Step(1, 0.1);
    EXPECT_LT(group->Alpha(), 1.0f);
    button->SetEnabled(false);
    // No step follows the disabling, so the alpha is put back directly and not by a fade, which a
    // disabled button could not be relied on to finish.
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST(AdaptRecover, OnlyTheTwoNotchedModelsStretchTheForm) {
    for (const char* model : {"iPhone10,3", "iPhone10,6", "Pixel 7"}) {
        testsupport::FrameworkSetup setup;
        // The model is part of the engine set-up, so it is configured before the harness exists
        // and each model gets a harness of its own.
        setup.Configure([model](eng::EngineConfig& c) { c.deviceModel = model; });
        testsupport::FrameworkHarness h(setup);
        eng::GameObject* go = eng::GameObject::Create("Form");
        auto* rect = go->AddComponent<eng::RectTransform>();
        rect->SetOffsetMin({5, 6});
        rect->SetOffsetMax({7, 8});
        go->AddComponent<AdaptRecover>()->Recover();
        bool notched = std::string(model) != "Pixel 7";
        // The offsets are replaced, not added to: a minimum of (5, 6) becomes (0, -100) and not
        // (5, -94). Other models keep what was set.
        EXPECT_EQ(rect->OffsetMin(), notched ? base::Vector2(0, -100) : base::Vector2(5, 6)) << model;
        EXPECT_EQ(rect->OffsetMax(), notched ? base::Vector2(0, 100) : base::Vector2(7, 8)) << model;
    }
}

TEST(StringUI, FillsItsLabelOnceAndDisablesItselfEvenWhenTheScriptFails) {
    testsupport::ScriptHarness h;
    // One id per outcome: 'bad' raises an error, 'none' returns nil, and other ids give a text
    // built from the id.
    h.Run(R"(StringUtils = {}
        function StringUtils.GetStr(id)
            if id == 'bad' then error('no such text') end
            if id == 'none' then return nil end
            return 'text of ' .. id
        end)");
    struct Case {
        const char* id;
        const char* shown;
        int errors;
    };
    // The objects are left alive so that the first label can be looked at again after the script
    // table has changed.
    std::vector<eng::Text*> labels;
    for (Case c : {Case{"Shop.Title", "text of Shop.Title", 0}, Case{"bad", "before", 1}, Case{"none", "before", 0}}) {
        h.Logs().Clear();
        eng::GameObject* go = eng::Templates::Instantiate(
            {{"name", "Label"},
             {"components", {{{"type", "Text"}, {"fields", {{"text", "before"}}}}, {{"type", "StringUI"}, {"fields", {{"id", c.id}}}}}}},
            nullptr);
        labels.push_back(go->GetComponent<eng::Text>());
        // There is no step after the creation, so the text must be in place when Instantiate
        // returns. On an error or nil the label keeps "before", and only the error is logged.
        EXPECT_EQ(labels.back()->GetText(), c.shown) << c.id;
        EXPECT_FALSE(go->GetComponent<GameMain::Runtime::StringUI>()->Enabled()) << c.id;
        EXPECT_EQ(h.Logs().Count("Lua exception : "), c.errors) << c.id;
    }
    // Later changes of the table do not reach it.
    h.Run("StringUtils.GetStr = function() return 'changed' end");
    h.Step();
    // The component disabled itself after its one attempt, so neither the new function nor another
    // step changes the label.
    EXPECT_EQ(labels[0]->GetText(), "text of Shop.Title");
}

}  // namespace
