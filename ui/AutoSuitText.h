#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Regex.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace eng {
class RectTransform;
class SizeFitter;
}  // namespace eng

namespace GameMain::Runtime {

// A label that fits itself into a height band: it picks a font size from maxFontSize down,
// moves a line break in front of the character before a mark that would start a line
// (markList), and shrinks the font while the last line holds more than maxTxtNumber
// characters. It fits on every change of the text (when maxFontSize is not 0) and when
// scripts call RefreshTxtLayOut.
//
// Every shrinking stops at minFontSize (1 when that is lower), with a warning. The default
// mark list keeps "\。）" (a full stop followed by a closing parenthesis) as the stored value
// that templates may carry, so a line that starts with a lone "。" is never moved.
class AutoSuitText final : public eng::Text {
public:
    static constexpr const char* DefaultMarkList = "(\\，|\\。）|\\：|\\(|\\)|</b>|<b>|NAME)";

    void SetText(std::string text) override;
    // Stores the numbers, puts marks (a script table's "String") in place of every "NAME" of
    // markList, then fits. The marks stay pattern text: scripts may give alternatives.
    void RefreshTxtLayOut(int _maxFontSize, int _heightMax, int _checkLastTxtSpace, int _heightMin, int _maxTxtNumber,
                          int _minFontSize, const std::optional<std::string>& marks);
    // The font-size step.
    void CalculateAutoTxtSize();
    // The line-break, last-line and height pass.
    void CheckVerticesDirty();

    std::string markList = DefaultMarkList;
    std::string textStr;
    int maxFontSize = 0;
    int heightMax = 0;
    int heightMin = 0;
    int checkLastTxtSpace = 0;
    int maxTxtNumber = 0;
    int minFontSize = 0;
    bool isHaveChange = false;
    eng::Ref<eng::SizeFitter> content;
    eng::Ref<eng::RectTransform> rect;

    // How many times the text was laid out since the object was made (for the benchmark).
    int LayoutPasses() const { return m_LayoutPasses; }

    static void RegisterType();

private:
    struct Patterns {
        std::string source;  // the markList they were made from
        std::unique_ptr<base::Regex> mark;
        std::unique_ptr<base::Regex> lineEnd;
    };
    // Compiled once per markList value; null when it does not compile (logged once).
    const Patterns* CurrentPatterns();
    eng::SizeFitter* Fitter();
    float UpdateHeight();
    // One size down unless the floor is reached; false (with a warning once per pass) then.
    bool ShrinkOnce(bool& warned, const char* what);

    Patterns m_Patterns;
    bool m_PatternsOk = false;
    int m_LayoutPasses = 0;
};

}  // namespace GameMain::Runtime
