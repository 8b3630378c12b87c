#pragma once
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Control.h"
#include "platform/engine/ui/events/IntChangedEvent.h"

namespace eng {

class Text;

// A choice among option texts; nothing pops up here, so scripts and tests set the value.
// The value is clamped to the options; onValueChanged is raised when it really changes.
// The caption text, when set, shows the chosen option.
class Dropdown final : public Control {
public:
    IntChangedEvent onValueChanged{this};

    const std::vector<std::string>& Options() const { return m_Options; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { SetOptions({}); }
    int Value() const { return Clamped(m_Value); }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    Ref<Text> CaptionText() const { return m_Caption; }
    void SetCaptionText(Ref<Text> caption);
    void RefreshShownValue();

    static void RegisterType();

protected:
    void Start() override { RefreshShownValue(); }

private:
    int Clamped(int v) const;
    void Set(int v, bool notify);

    std::vector<std::string> m_Options;
    int m_Value = 0;
    Ref<Text> m_Caption;
};

}  // namespace eng
