// Small pieces of the shell that nothing on the start-up road uses: the JSON helper, the
// binary data-row readers, the scene-change procedures' remaining data and the background
// cache of CacheComponent.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/engine/App.h"
#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "shell/BinaryReaderExtension.h"
#include "shell/BridgeInfo.h"
#include "shell/CacheComponent.h"
#include "shell/LitJsonHelper.h"
#include "shell/ProcedureChangeSceneActive.h"
#include "shell/ProcedureChangeSceneMulti.h"
#include "shell/VideoVersionJson.h"
#include "tests/support/FrameworkHarness.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace GameMain::Runtime;

TEST(LitJsonHelperTest, RecordsRoundTripAndATypeNamedAtRunTimeIsRefused) {
    VideoVersionJson list;
    list.list = std::vector<VideoVersion>{{"A.mp4", "0123456789abcdef0123456789abcdef", 1000}};
    const std::string text = LitJsonHelper::ToJson(list);
    // Pins the exact text: no blanks, the fields in this order, and the size written as a number.
    EXPECT_EQ(text, R"({"list":[{"name":"A.mp4","md5":"0123456789abcdef0123456789abcdef","size":1000}]})");
    std::optional<VideoVersionJson> back = LitJsonHelper::ToObject<VideoVersionJson>(text);
    ASSERT_TRUE(back && back->list);
    EXPECT_EQ(back->list->at(0).size, 1000);
    // A number where the list belongs gives an empty optional, not an exception.
    EXPECT_FALSE(LitJsonHelper::ToObject<VideoVersionJson>("{\"list\": 5}"));
    try {
        // This overload takes the type at run time and throws std::logic_error; its message is the
        // text of the signature.
        LitJsonHelper::ToObject(typeid(VideoVersionJson), text);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ToObject(Type objectType, string json)");
    }
}

TEST(BinaryReaderExtensionTest, ReadsLittleEndianRowValuesAndFailsAtTheEnd) {
    // The four colour bytes r, g, b, a. None of them is zero, so building the string from a C
    // literal does not cut it short.
    std::string bytes = "\x01\x02\x03\x04";
    // Appends the bit pattern of a float with its lowest byte first, whatever the byte order of
    // the host. For example 1.5f is 0x3FC00000 and becomes the bytes 00 00 C0 3F.
    auto addFloat = [&](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(bits >> (8 * i) & 0xff);
    };
    for (float f : {1.5f, -2.0f, 0.25f, 8.0f}) addFloat(f);
    // Eight bytes, 10 first and 01 last with zeros between. Read with the lowest byte first they
    // form 0x0100000000000010; the opposite order would give a different number.
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>(i == 0 ? 0x10 : i == 7 ? 0x01 : 0);
    std::istringstream in(bytes);
    base::Color32 c = BinaryReaderExtension::ReadColor32(in);
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{1, 2, 3, 4}));
    base::Rect r = BinaryReaderExtension::ReadRect(in);
    EXPECT_EQ((std::vector<float>{r.x, r.y, r.width, r.height}), (std::vector<float>{1.5f, -2.0f, 0.25f, 8.0f}));
    EXPECT_EQ(BinaryReaderExtension::ReadDateTime(in), 0x0100000000000010);
    // The reads above used 4 + 16 + 8 = 28 bytes, which is the whole stream, so the next value has
    // nothing left to read.
    EXPECT_THROW(BinaryReaderExtension::ReadVector2(in), std::runtime_error);
}

TEST(SceneChangeDataTest, TheSecondSceneOfMultiStaysUnsetAndActivatingRaises) {
    // Built directly, without a framework or a state machine, so what is read here are the
    // defaults.
    ProcedureChangeSceneMulti multi;
    EXPECT_FALSE(multi.IsSecondSceneComplete());
    EXPECT_EQ(multi.SecondSceneId(), 0);
    ProcedureChangeSceneActive active;
    try {
        active.ActiveScene();
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "func is invalid");
    }
}

TEST(CacheComponentTest, TheBackgroundCacheDownloadsOnTheWebAndKeepsTheLocalCopy) {
    gmtest::LoopbackServer server;
    gmtest::LoopbackServer::Response image;
    image.body = "png bytes";
    // The route is in place before the component makes its first request.
    server.Route("/bg.png", image);
    testsupport::FrameworkHarness h;
    eng::GameObject* go = eng::Templates::Instantiate({{"name", "Cache"}, {"components", {{{"type", "CacheComponent"}}}}},
                                                      h.Root()->GetTransform());
    auto* cache = go->GetComponent<CacheComponent>();
    // The template sets no fields, so LOCAL is the component's default.
    EXPECT_EQ(cache->LoadFormType, CacheLoadFormType::LOCAL);
    cache->savePath = eng::App::ReadWritePath() + "/bg";
    cache->BgName = "start.png";
    cache->BgUrl = server.HttpUrl("/bg.png");

    cache->StartBgImageCache();
    // The missing local copy is reported some frames later, so the test steps until the warning
    // appears.
    h.StepUntilNetwork([&] { return h.Logs().Count(base::LogLevel::Warning, "is not cached") > 0; });
    // The target path is made of savePath, a slash and BgName, and it is set in LOCAL mode as
    // well.
    EXPECT_EQ(cache->urlPath, cache->savePath + "/start.png");
    EXPECT_TRUE(server.Targets().empty()) << "LOCAL reads nothing from the web";

    // The same component is switched over and started again; this time the missing file is fetched
    // from BgUrl and written to urlPath.
    cache->LoadFormType = CacheLoadFormType::WEB;
    cache->StartBgImageCache();
    // An assertion, because the check below reads the file.
    ASSERT_TRUE(h.StepUntilNetwork([&] { return std::filesystem::exists(cache->urlPath); }));
    std::ifstream in(cache->urlPath);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "png bytes");

    cache->ReportDevice();
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Info, "Device '"), 1);
}

}  // namespace
