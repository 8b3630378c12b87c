/*
 * Keeps the GUI calls of one pass as a list of entries in a single global recorder. BeginPass
 * opens the list and hands over the injected presses, the drawing calls append to it through
 * Record, and EndPass publishes it for LastFrame. Calls made outside that bracket add no entry.
 */
#include "platform/engine/ImmediateGui.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace eng {

namespace {
struct Recorder {
    bool inPass = false;
    std::vector<ImmediateGui::Entry> current;
    std::vector<ImmediateGui::Entry> last;
    // Two lists, so that a press injected during a pass waits for the next one.
    std::vector<std::string> presses;  // for the next pass
    std::vector<std::string> live;     // for this pass
};
Recorder g_Gui;

bool Record(ImmediateGui::Entry::Kind kind, base::Rect rect, std::string text, ImmediateGui::LabelStyle style = {}) {
    if (!g_Gui.inPass) {
        EngineLog::Error(base::Format("ImmediateGui '{0}' called outside OnImmediateGui; ignored", text));
        return false;
    }
    g_Gui.current.push_back({kind, rect, std::move(text), style});
    return true;
}

// The lookup comes first because the text is moved into the entry. Record runs whether or not a
// press is found, so an unpressed button is still listed. Each hit uses up one press: two presses
// of "OK" answer the first two "OK" buttons.
bool RecordButton(base::Rect rect, std::string text) {
    auto it = std::find(g_Gui.live.begin(), g_Gui.live.end(), text);
    if (!Record(ImmediateGui::Entry::Kind::Button, rect, std::move(text)) || it == g_Gui.live.end()) return false;
    g_Gui.live.erase(it);
    return true;
}
}  // namespace

void ImmediateGui::Label(base::Rect rect, std::string text) { Record(Entry::Kind::Label, rect, std::move(text)); }

void ImmediateGui::Label(base::Rect rect, std::string text, LabelStyle style) {
    Record(Entry::Kind::Label, rect, std::move(text), style);
}

bool ImmediateGui::Button(base::Rect rect, std::string text) { return RecordButton(rect, std::move(text)); }

base::Vector2 ImmediateGui::BeginScrollView(base::Vector2 scrollPosition) {
    Record(Entry::Kind::BeginScrollView, {}, "");
    return scrollPosition;
}

void ImmediateGui::EndScrollView() { Record(Entry::Kind::EndScrollView, {}, ""); }

void ImmediateGui::BeginHorizontal(std::string style) { Record(Entry::Kind::BeginHorizontal, {}, std::move(style)); }

void ImmediateGui::EndHorizontal() { Record(Entry::Kind::EndHorizontal, {}, ""); }

void ImmediateGui::Label(std::string text) { Record(Entry::Kind::Label, {}, std::move(text)); }

bool ImmediateGui::Button(std::string text, float height) { return RecordButton({0, 0, 0, height}, std::move(text)); }

const std::vector<ImmediateGui::Entry>& ImmediateGui::LastFrame() { return g_Gui.last; }

void ImmediateGui::PressButton(std::string text) { g_Gui.presses.push_back(std::move(text)); }

void ImmediateGui::BeginPass() {
    g_Gui.inPass = true;
    g_Gui.current.clear();
    g_Gui.live = std::move(g_Gui.presses);
    // A moved-from vector has no guaranteed content, hence the explicit clear.
    g_Gui.presses.clear();
}

void ImmediateGui::EndPass() {
    g_Gui.inPass = false;
    g_Gui.last = std::move(g_Gui.current);
    g_Gui.current.clear();
    // Presses that no button took end here and do not carry over.
    g_Gui.live.clear();
}

void ImmediateGui::Reset() { g_Gui = Recorder{}; }

}  // namespace eng
