/*
 * Fits a label by trial: set a font size, lay the text out, measure the height and step down until
 * the limits hold or the floor is reached. SetText and RefreshTxtLayOut both run
 * CalculateAutoTxtSize first and CheckVerticesDirty second, since the second pass starts from the
 * font size the first one chose. Both passes measure through UpdateHeight and step through
 * ShrinkOnce. The isHaveChange flag is up during the second pass and keeps SetText from starting
 * another fit inside it.
 */
#include "ui/AutoSuitText.h"

#include <algorithm>

#include "platform/base/Utf8.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/SizeFitter.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

namespace {
// Clears the running-pass flag however the pass ends.
struct PassGuard {
    bool& flag;
    explicit PassGuard(bool& f) : flag(f) { flag = true; }
    ~PassGuard() { flag = false; }
};

// Counts matches that do not overlap. The searched string must not be empty, or the search would
// never advance.
size_t CountOf(std::string_view text, std::string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}
}  // namespace

void AutoSuitText::SetText(std::string text) {
    // An unchanged text returns early, so it does not bring the fit up to date after a limit was
    // changed directly; RefreshTxtLayOut does.
    if (text == GetText()) return;
    eng::Text::SetText(std::move(text));
    if (maxFontSize != 0 && !isHaveChange) {
        CalculateAutoTxtSize();
        CheckVerticesDirty();
    }
}

void AutoSuitText::RefreshTxtLayOut(int _maxFontSize, int _heightMax, int _checkLastTxtSpace, int _heightMin,
                                    int _maxTxtNumber, int _minFontSize, const std::optional<std::string>& marks) {
    maxFontSize = _maxFontSize;
    heightMax = _heightMax;
    checkLastTxtSpace = _checkLastTxtSpace;
    heightMin = _heightMin;
    maxTxtNumber = _maxTxtNumber;
    minFontSize = _minFontSize;
    if (marks) {
        constexpr std::string_view kName = "NAME";
        // The search goes on behind the inserted marks, so marks that contain "NAME" themselves do
        // not loop forever. The placeholder is used up by this: a later call with other marks
        // finds none to replace unless markList was set anew.
        for (size_t at = markList.find(kName); at != std::string::npos; at = markList.find(kName, at + marks->size()))
            markList.replace(at, kName.size(), *marks);
    }
    CalculateAutoTxtSize();
    CheckVerticesDirty();
}

eng::SizeFitter* AutoSuitText::Fitter() {
    if (eng::SizeFitter* fitter = content.Get()) return fitter;
    eng::SizeFitter* fitter = GetComponent<eng::SizeFitter>();
    if (!fitter) {
        fitter = GetGameObject()->AddComponent<eng::SizeFitter>();
        // A fitter added here exists to size the height.
        fitter->SetVerticalFit(eng::SizeFitter::FitMode::PreferredSize);
    }
    // The fitter and the rectangle are cached together, which is why UpdateHeight calls Fitter
    // before it reads rect. A fitter found on the object keeps its own fit mode.
    content = eng::Ref<eng::SizeFitter>(fitter);
    rect = eng::Ref<eng::RectTransform>(GetRectTransform());
    return fitter;
}

float AutoSuitText::UpdateHeight() {
    eng::SizeFitter* fitter = Fitter();
    if (fitter) fitter->SetLayoutVertical();
    ++m_LayoutPasses;
    eng::RectTransform* r = rect.Get();
    return r ? r->SizeDelta().y : 0;
}

bool AutoSuitText::ShrinkOnce(bool& warned, const char* what) {
    // The floor is at least 1, even with a minFontSize of 0. The caller owns the warned flag, so
    // limits that share it give one warning between them.
    int floor = std::max(minFontSize, 1);
    if (FontSize() <= floor) {
        if (!warned)
            fw::Log::Warning("AutoSuitText '{0}': {1} not met at the smallest font size {2}.", GetGameObject()->Path(),
                             what, floor);
        warned = true;
        return false;
    }
    SetFontSize(FontSize() - 1);
    return true;
}

void AutoSuitText::CalculateAutoTxtSize() {
    SetFontSize(maxFontSize);
    float h = UpdateHeight();
    bool warned = false;
    // Three cases. With heightMin 40 and heightMax 80, a height of 30 keeps maxFontSize, 60 goes
    // one size below it, and 100 shrinks step by step until the height is 80 or less.
    if (h > heightMax) {
        while (h > heightMax && ShrinkOnce(warned, "the height limit")) h = UpdateHeight();
    } else if (h > heightMin) {
        SetFontSize(maxFontSize - 1);
        UpdateHeight();
    }
}

const AutoSuitText::Patterns* AutoSuitText::CurrentPatterns() {
    // A failed compile is cached too: the same markList returns null here without compiling or
    // logging again.
    if (m_Patterns.mark && m_Patterns.source == markList) return m_PatternsOk ? &m_Patterns : nullptr;
    m_Patterns.source = markList;
    m_Patterns.mark = std::make_unique<base::Regex>(markList);
    // Matches one character plus the run of marks and color tags that ends the line: "ab</b>"
    // gives "b</b>". The extra character is what moves down together with the marks.
    m_Patterns.lineEnd = std::make_unique<base::Regex>(".(</color>|<color=#\\w{6}>|" + markList + ")+$");
    m_PatternsOk = m_Patterns.mark->Ok() && m_Patterns.lineEnd->Ok();
    if (!m_PatternsOk)
        fw::Log::Error("AutoSuitText '{0}': the mark list '{1}' is not a valid pattern ({2}); line starts are left alone.",
                       GetGameObject()->Path(), markList,
                       m_Patterns.mark->Ok() ? m_Patterns.lineEnd->Error() : m_Patterns.mark->Error());
    return m_PatternsOk ? &m_Patterns : nullptr;
}

void AutoSuitText::CheckVerticesDirty() {
    PassGuard guard(isHaveChange);
    ++m_LayoutPasses;
    eng::TextLayout::Result layout = Layout();
    textStr = GetText();

    if (const Patterns* patterns = CurrentPatterns()) {
        size_t inserted = 0;  // line feeds put in so far, all before the line looked at
        // Line starts come from the layout made before the loop, so they are shifted by the line
        // feeds inserted since. The first line has no line before it and is skipped.
        for (size_t i = 1; i < layout.lines.size(); ++i) {
            size_t start = layout.lines[i].startIndex + inserted;
            size_t length = base::Utf8Length(textStr);
            if (start >= length) continue;
            // A single character is tested, so only alternatives one character long can match
            // here.
            if (!patterns->mark->IsMatch(base::Utf8Substring(textStr, start, 1))) continue;
            size_t previous = layout.lines[i - 1].startIndex + inserted;
            std::string before = base::Utf8Substring(textStr, previous, start - previous);
            base::RegexMatch end = patterns->lineEnd->Match(before);
            if (!end.success || end.length > start) continue;
            // Example: a line starts at 20 with ")" and the line before it ends in "b(". The match
            // has length 2, the line feed goes in at 18, and "b(" moves down to join the ")".
            size_t at = start - end.length;
            std::string head = base::Utf8Substring(textStr, 0, at);
            textStr = head + "\n" + base::Utf8Substring(textStr, at);
            ++inserted;
            // Calls the base setter directly, past the override and its refit.
            eng::Text::SetText(textStr);
        }
    }

    bool warned = false;
    if (layout.lines.size() > 2) {
        std::string last = base::Utf8Substring(GetText(), layout.lines.back().startIndex);
        // Counts the characters of the bold tags, which are not shown: "<b>ab</b>" has 9
        // characters, 7 of them tags, so 2 count as visible.
        size_t bold = 3 * CountOf(last, "<b>") + 4 * CountOf(last, "</b>");
        auto visible = [&](const eng::TextLayout::Result& l) {
            size_t count = l.characterCount - (l.lines.empty() ? 0 : l.lines.back().startIndex);
            return static_cast<long>(count) - static_cast<long>(bold);
        };
        long shown = visible(layout);
        while (shown > maxTxtNumber) {
            if (!ShrinkOnce(warned, "the last-line length")) break;
            UpdateHeight();
            ++m_LayoutPasses;
            shown = visible(Layout());
            if (FontSize() < minFontSize) {
                SetFontSize(minFontSize);
                break;
            }
        }
    }

    // Inserted line feeds can add lines, so the height limit is checked again after the first pass
    // has already met it.
    float h = UpdateHeight();
    while (h > heightMax && ShrinkOnce(warned, "the height limit")) h = UpdateHeight();
    SetVerticesDirty();
}

void AutoSuitText::RegisterType() {
    auto builder = eng::ComponentTypes::Register<AutoSuitText>("AutoSuitText");
    TextFields(builder)
        .Field("markList", &AutoSuitText::markList)
        .Field("maxFontSize", &AutoSuitText::maxFontSize)
        .Field("heightMax", &AutoSuitText::heightMax)
        .Field("checkLastTxtSpace", &AutoSuitText::checkLastTxtSpace)
        .Field("heightMin", &AutoSuitText::heightMin)
        .Field("maxTxtNumber", &AutoSuitText::maxTxtNumber)
        .Field("minFontSize", &AutoSuitText::minFontSize);
}

}  // namespace GameMain::Runtime
