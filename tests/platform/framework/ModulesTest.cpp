#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/ModuleTypes.h"
#include "platform/framework/Modules.h"
#include "platform/framework/SettingModule.h"
#include "tests/support/FrameworkHarness.h"

namespace {

class PlainModule : public fw::ModuleComponent {};
class DerivedModule final : public PlainModule {};

class ModulesTest : public ::testing::Test {
protected:
    testsupport::LogCapture logs{fw::Log::Channel()};
    testsupport::EngineHarness h;
};

TEST_F(ModulesTest, LookupIsByExactClass) {
    EXPECT_EQ(fw::Modules::Get<PlainModule>(), nullptr);
    auto* derived = eng::GameObject::Create("Derived")->AddComponent<DerivedModule>();
    EXPECT_EQ(fw::Modules::Get<PlainModule>(), nullptr);
    EXPECT_EQ(fw::Modules::Get<DerivedModule>(), derived);
    auto* plain = eng::GameObject::Create("Plain")->AddComponent<PlainModule>();
    EXPECT_EQ(fw::Modules::Get<PlainModule>(), plain);
}

TEST_F(ModulesTest, SecondOfAClassIsRefusedAndADestroyedOneReadsNullAtOnce) {
    auto* first = eng::GameObject::Create("A")->AddComponent<PlainModule>();
    eng::GameObject::Create("B")->AddComponent<PlainModule>();
    EXPECT_EQ(fw::Modules::Get<PlainModule>(), first);
    EXPECT_EQ(logs.Count(base::LogLevel::Error, "is registered twice"), 1);

    eng::GameObject::Destroy(first->GetGameObject());
    EXPECT_EQ(fw::Modules::Get<PlainModule>(), nullptr);
    h.Step();
    auto* again = eng::GameObject::Create("C")->AddComponent<PlainModule>();
    EXPECT_EQ(fw::Modules::Get<PlainModule>(), again);
}

TEST_F(ModulesTest, QuitIsCarriedOutAtTheEndOfTheFrame) {
    eng::GameObject::Create("A")->AddComponent<PlainModule>();
    h.Engine().AddStageHook(eng::Stage::Update, 0, [] {
        if (eng::Time::Frame() == 2) fw::Modules::Shutdown(fw::ShutdownType::Quit);
    });
    h.Step();
    EXPECT_FALSE(h.Engine().HasQuit());
    h.Step();
    EXPECT_TRUE(h.Engine().HasQuit());
    EXPECT_FALSE(fw::Modules::PendingShutdown().has_value());
}

TEST_F(ModulesTest, RestartReloadsTheBootSceneWithFreshComponents) {
    fw::ModuleTypes::Register();
    nlohmann::ordered_json scene = {{"roots", {testsupport::FrameworkHarness::BootTree(
                                          testsupport::FrameworkSetup().NoGameEntry().Fields(
                                              "LocalizationModule", {{"m_DictionaryParserType", ""}}))}}};
    h.Content().AddText("Assets/Boot.scene", scene.dump());
    ASSERT_NE(eng::Scenes::Load("Assets/Boot.scene"), 0);
    eng::Ref<fw::SettingModule> settings(fw::Modules::Get<fw::SettingModule>());
    ASSERT_TRUE(settings);
    settings->SetInt("kept", 1);
    ASSERT_TRUE(settings->Save());
    h.Step();

    fw::Modules::Shutdown(fw::ShutdownType::Restart);
    h.Step();
    auto* fresh = fw::Modules::Get<fw::SettingModule>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(settings.IsNull());
    EXPECT_EQ(fresh->GetInt("kept"), 1);
    EXPECT_NE(fw::Modules::Get<fw::EventModule>(), nullptr);
    h.Step();
    // Both boots started their (empty) procedure component, and nothing else went wrong.
    EXPECT_EQ(logs.Lines(base::LogLevel::Error),
              (std::vector<std::string>(2, "The entrance procedure '' is not among the procedures.")));
}

}  // namespace
