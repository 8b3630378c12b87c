/*
 * Setters drop writes that change nothing and otherwise mark what needs rebuilding, while Layout
 * measures the current fields afresh on each call and stores no result.
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    Changed();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so writing -5 to a label already at 0 marks nothing dirty.
    size = std::max(size, 0);
    if (size == m_FontSize) return;
    m_FontSize = size;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == m_LineSpacing) return;
    m_LineSpacing = spacing;
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == m_Font) return;
    m_Font = std::move(font);
    Changed();
    SetMaterialDirty();
}

void Text::SetSupportRichText(bool v) {
    if (v == m_RichText) return;
    m_RichText = v;
    Changed();
}

void Text::SetAlignment(int v) {
    if (v == m_Alignment) return;
    m_Alignment = v;
    // Layout takes no alignment, so the measured size stands and only the vertices are marked.
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrap v) {
    if (v == m_HorizontalOverflow) return;
    m_HorizontalOverflow = v;
    Changed();
}

TextLayout::Result Text::Layout() const {
    RectTransform* rect = GetRectTransform();
    // A width of 0 turns wrapping off, which is also what a label without a rectangle gets.
    float wrap = m_HorizontalOverflow == HorizontalWrap::Wrap && rect ? rect->Size().x : 0;
    return TextLayout::Layout(m_Text, m_FontSize, m_LineSpacing, wrap, m_RichText);
}

void Text::RegisterType() {
    auto builder = ComponentTypes::Register<Text>("Text");
    TextFields(builder);
}

}  // namespace eng
