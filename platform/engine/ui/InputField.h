#pragma once
#include <string>

#include "platform/engine/ui/Control.h"
#include "platform/engine/ui/events/EndEditEvent.h"
#include "platform/engine/ui/events/TextChangedEvent.h"

namespace eng {

// A text that the user would edit; nothing is typed here, so scripts and tests set the
// text and end the editing. onValueChanged is raised when the text really changes.
class InputField final : public Control {
public:
    TextChangedEvent onValueChanged{this};
    EndEditEvent onEndEdit{this};

    const std::string& GetText() const { return m_Text; }
    // Cut to the character limit (in code points).
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    int CharacterLimit() const { return m_CharacterLimit; }
    // 0 (or less) is no limit; the text is cut at once.
    void SetCharacterLimit(int limit);
    // The user leaves the field: raises onEndEdit with the text.
    void EndEdit();

    static void RegisterType();

private:
    void Set(std::string text, bool notify);

    std::string m_Text;
    int m_CharacterLimit = 0;
};

}  // namespace eng
