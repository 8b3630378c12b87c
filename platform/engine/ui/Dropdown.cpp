/*
 * Keeps a chosen index within the option list and shows the chosen text in the caption. The stored
 * index may lie outside the list; Value clamps it on reading, so changing the options needs no
 * correction of it.
 */
#include "platform/engine/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Text.h"

namespace eng {

// With 3 options, 5 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0 for an
// empty list, since std::clamp needs low <= high.
int Dropdown::Clamped(int v) const { return std::clamp(v, 0, std::max(0, static_cast<int>(m_Options.size()) - 1)); }

void Dropdown::Set(int v, bool notify) {
    v = Clamped(v);
    // Compared with the clamped value: a stored 5 among 3 options already reads as 2, so setting 2
    // raises no event.
    bool changed = v != Value();
    m_Value = v;
    if (!changed) return;
    // The caption is updated first, so listeners already find the new text.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_Value);
}

// Raises no onValueChanged, even if a shorter list changes what Value returns.
void Dropdown::SetOptions(std::vector<std::string> options) {
    m_Options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    // Works on a copy, so passing this dropdown's own Options() is fine.
    std::vector<std::string> all = m_Options;
    all.insert(all.end(), options.begin(), options.end());
    SetOptions(std::move(all));
}

void Dropdown::SetCaptionText(Ref<Text> caption) {
    m_Caption = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = m_Caption.Get();
    if (!caption) return;
    caption->SetText(m_Options.empty() ? std::string() : m_Options[static_cast<size_t>(Value())]);
}

void Dropdown::RegisterType() {
    auto builder = ComponentTypes::Register<Dropdown>("Dropdown");
    // These setters store the raw values without clamping, events or caption updates. A value read
    // before its options is therefore not cut to 0, and Start refreshes the caption later.
    ControlFields(builder)
        .Property("options", &Dropdown::Options, [](Dropdown& d, std::vector<std::string> o) { d.m_Options = std::move(o); })
        .Property("value", &Dropdown::Value, [](Dropdown& d, int v) { d.m_Value = v; })
        .Property("captionText", &Dropdown::CaptionText, [](Dropdown& d, Ref<Text> t) { d.m_Caption = t; })
        .Field("onValueChanged", &Dropdown::onValueChanged);
}

}  // namespace eng
