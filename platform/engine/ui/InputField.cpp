/*
 * Passes each text change through Set, which cuts, compares, stores and then notifies, in that
 * order.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/base/Utf8.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

void InputField::Set(std::string text, bool notify) {
    if (m_CharacterLimit > 0 && base::Utf8Length(text) > static_cast<size_t>(m_CharacterLimit))
        text = base::Utf8Substring(text, 0, static_cast<size_t>(m_CharacterLimit));
    // Compared after the cut: with limit 3 and "abc" held, "abcd" raises nothing.
    if (text == m_Text) return;
    m_Text = std::move(text);
    if (notify) onValueChanged.Invoke(m_Text);
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit;
    // Limit 3 turns "hello" into "hel" and notifies; raising it later brings nothing back.
    Set(m_Text, true);
}

void InputField::EndEdit() { onEndEdit.Invoke(m_Text); }

void InputField::RegisterType() {
    auto builder = ComponentTypes::Register<InputField>("InputField");
    // The registered limit is stored directly, so setting it this way neither cuts the text nor
    // notifies.
    ControlFields(builder)
        .Property("characterLimit", &InputField::CharacterLimit, [](InputField& f, int v) { f.m_CharacterLimit = v; })
        .Property("text", &InputField::GetText, &InputField::SetTextWithoutNotify)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace eng
