#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/SizeFitter.h"
#include "platform/framework/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/platform/engine/UiFixture.h"
#include "ui/AutoSuitText.h"

namespace {

using GameMain::Runtime::AutoSuitText;

// Layout is monospace: a code point is as wide as the font size, tags take no width.
class AutoSuitTextTest : public enginetest::UiFixture {
protected:
    AutoSuitText* Make(float width) {
        eng::GameObject* canvas = MakeCanvas("Canvas");
        eng::GameObject* go = eng::GameObject::Create("Tip", canvas->GetTransform());
        AutoSuitText* t = go->AddComponent<AutoSuitText>();
        Place(*go, {0, 0, width, 100});
        return t;
    }
    testsupport::LogCapture logs{fw::Log::Channel()};
};

TEST_F(AutoSuitTextTest, AMarkStartingALineTakesTheCharacterAndItsTagsAlong) {
    struct Case {
        const char* text;
        const char* fitted;
    };
    const Case cases[] = {
        // "，" would start line 2; line 1 ends in a character and a closing colour tag.
        {"一二三四<color=#ff0000>五</color>，六七", "一二三四<color=#ff0000>\n五</color>，六七"},
        // A plain last character: the end pattern needs a mark or tag behind it.
        {"一二三四五，六七", "一二三四五，六七"},
        // Two moved breaks in one pass: the second counts the line feed the first put in.
        {"一二三四<color=#ff0000>五</color>，六七八<color=#00ff00>九</color>，十",
         "一二三四<color=#ff0000>\n五</color>，六七八<color=#00ff00>\n九</color>，十"},
        // "：" and a bold tag are marks too.
        {"一二三四五<b>：六", "一二三四\n五<b>：六"},
    };
    for (const Case& c : cases) {
        AutoSuitText* t = Make(50);
        t->SetFontSize(10);
        t->heightMax = 1000;
        t->maxTxtNumber = 99;
        t->SetText(c.text);  // maxFontSize 0: nothing fits on the write
        EXPECT_EQ(t->GetText(), c.text);
        t->CheckVerticesDirty();
        EXPECT_EQ(t->GetText(), c.fitted) << c.text;
        EXPECT_EQ(t->FontSize(), 10) << c.text;
        EXPECT_FALSE(t->isHaveChange);
        eng::GameObject::Destroy(t->GetTransform()->Root()->GetGameObject());
        h.Step();
    }
}

TEST_F(AutoSuitTextTest, TheFontSizeFollowsTheHeightBandAndTheLastLine) {
    struct Case {
        const char* what;
        int characters;
        int maxFont, heightMax, heightMin, maxTxtNumber, minFont;
        int fontSize;
    };
    const Case cases[] = {
        {"two lines at 40 lie inside the band: one size down", 20, 40, 100, 60, 99, 10, 39},
        {"under the band: the starting size", 8, 40, 100, 60, 99, 10, 40},
        {"over the band: down until it fits", 30, 40, 100, 60, 99, 10, 33},
        {"two lines: no last-line rule", 12, 40, 100, 10, 1, 10, 39},
        {"a long last line shrinks the font until it holds 3", 25, 40, 200, 60, 3, 10, 36},
        {"the last-line rule stops at minFontSize", 25, 40, 200, 60, 3, 38, 38},
    };
    for (const Case& c : cases) {
        AutoSuitText* t = Make(400);
        std::string text;
        for (int i = 0; i < c.characters; ++i) text += "字";
        t->SetText(text);
        t->RefreshTxtLayOut(c.maxFont, c.heightMax, 0, c.heightMin, c.maxTxtNumber, c.minFont, std::nullopt);
        EXPECT_EQ(t->FontSize(), c.fontSize) << c.what;
        EXPECT_FALSE(t->isHaveChange) << c.what;
        ASSERT_NE(t->content.Get(), nullptr);
        EXPECT_EQ(t->content->VerticalFit(), eng::SizeFitter::FitMode::PreferredSize);
        eng::GameObject::Destroy(t->GetTransform()->Root()->GetGameObject());
        h.Step();
    }
}

TEST_F(AutoSuitTextTest, WritesFitOnlyWhenTheTextChangesAndFittingIsOn) {
    AutoSuitText* t = Make(400);
    t->SetText("一二三");
    EXPECT_EQ(t->LayoutPasses(), 0);  // maxFontSize 0
    t->RefreshTxtLayOut(40, 100, 0, 60, 99, 10, std::nullopt);
    int passes = t->LayoutPasses();
    // Fitting still works after RefreshTxtLayOut, and the same text twice fits once.
    t->SetText("字字字字字字字字字字字字字字字字字字字字");
    EXPECT_GT(t->LayoutPasses(), passes);
    EXPECT_EQ(t->FontSize(), 39);
    passes = t->LayoutPasses();
    t->SetText("字字字字字字字字字字字字字字字字字字字字");
    EXPECT_EQ(t->LayoutPasses(), passes);
}

TEST_F(AutoSuitTextTest, AnUnreachableHeightEndsAtTheSmallestSizeWithAWarningPerPass) {
    AutoSuitText* t = Make(400);
    std::string text;
    for (int i = 0; i < 200; ++i) text += "字";
    t->SetText(text);
    t->RefreshTxtLayOut(100, 0, 0, 0, 999, 0, std::nullopt);
    EXPECT_EQ(t->FontSize(), 1);
    EXPECT_LE(t->LayoutPasses(), 2 * 100 + 4);
    // One warning from the font-size step, one from the height rule.
    EXPECT_EQ(logs.Count("the height limit not met at the smallest font size 1"), 2);
}

TEST_F(AutoSuitTextTest, ScriptMarksReplaceThePlaceholderAndABadPatternOnlySkipsTheLineStartRule) {
    AutoSuitText* t = Make(50);
    t->SetFontSize(10);
    t->RefreshTxtLayOut(0, 1000, 0, 0, 99, 0, std::string("！|？"));
    EXPECT_EQ(t->markList, "(\\，|\\。）|\\：|\\(|\\)|</b>|<b>|！|？)");
    t->RefreshTxtLayOut(0, 1000, 0, 0, 99, 0, std::string("ignored"));
    EXPECT_EQ(t->markList, "(\\，|\\。）|\\：|\\(|\\)|</b>|<b>|！|？)");
    t->SetFontSize(10);
    t->markList = "(unclosed";
    t->SetText("一二三四<color=#ff0000>五</color>，六七");
    t->CheckVerticesDirty();
    t->CheckVerticesDirty();
    EXPECT_EQ(t->GetText(), "一二三四<color=#ff0000>五</color>，六七");
    EXPECT_EQ(logs.Count("is not a valid pattern"), 1);
}

}  // namespace
