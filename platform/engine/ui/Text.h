#pragma once
#include <memory>
#include <string>

#include "platform/engine/assets/Font.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/TextLayout.h"

namespace eng {

// A label. Its layout follows TextLayout, wrapped at the rectangle's width unless the
// horizontal overflow is Overflow.
class Text : public Graphic {
public:
    enum class HorizontalWrap { Wrap = 0, Overflow = 1 };

    const std::string& GetText() const { return m_Text; }
    // Marks vertices and layout dirty when the text changes. Every write of the text, from
    // C++ or scripts, comes here, so a label that fits itself overrides it.
    virtual void SetText(std::string text);
    int FontSize() const { return m_FontSize; }
    // Negative sizes count as 0.
    void SetFontSize(int size);
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    const std::shared_ptr<Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> font);
    bool SupportRichText() const { return m_RichText; }
    void SetSupportRichText(bool v);
    // 0..8: upper left, upper centre ... lower right; kept for the scripts.
    int Alignment() const { return m_Alignment; }
    void SetAlignment(int v);
    HorizontalWrap HorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrap v);

    TextLayout::Result Layout() const;
    float PreferredWidth() const { return Layout().preferredWidth; }
    float PreferredHeight() const { return Layout().preferredHeight; }

    static void RegisterType();
    // Registers the text's fields on a registered subclass.
    template <typename Builder>
    static Builder& TextFields(Builder& builder) {
        return GraphicFields(builder)
            .Property("text", &Text::GetText, &Text::SetText)
            .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
            .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing)
            .Property("font", &Text::GetFont, &Text::SetFont)
            .Property("supportRichText", &Text::SupportRichText, &Text::SetSupportRichText)
            .Property("alignment", &Text::Alignment, &Text::SetAlignment)
            .Property("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow);
    }

private:
    void Changed();

    std::string m_Text;
    int m_FontSize = 14;
    float m_LineSpacing = 1;
    std::shared_ptr<Font> m_Font;
    bool m_RichText = true;
    int m_Alignment = 0;
    HorizontalWrap m_HorizontalOverflow = HorizontalWrap::Wrap;
};

}  // namespace eng
