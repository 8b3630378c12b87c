/*
 * Lets a test see which hooks the engine calls on a component, and in what order across objects,
 * by writing each to one shared list. Nearly all hooks pass through Note, which records first and
 * then runs the test's optional action.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ScriptComponent.h"

namespace enginetest {

// The hooks seen by HookRecorder components, as "tag.Hook" (Update and friends also carry the stage).
inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object for the whole program, so every file that
    // includes this shares the list.
    static std::vector<std::string> journal;
    return journal;
}

// Records its hooks; optional actions let a test act from inside one.
class HookRecorder : public eng::ScriptComponent {
public:
    std::string tag = "p";
    bool recordFrames = false;  // also record Update/LateUpdate/FixedUpdate/OnImmediateGui
    std::function<void(HookRecorder&)> onAwake, onStart, onUpdate, onDestroy, onDisable;
    std::vector<std::string> messages;
    int updates = 0;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", nullptr); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate", nullptr);
    }
    void Update() override {
        // Counted even when frames are not recorded, and before the action, which thus sees the
        // current update included.
        ++updates;
        if (recordFrames) Note("Update", nullptr);
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate", nullptr);
    }
    void OnImmediateGui() override {
        if (recordFrames) Note("OnImmediateGui", nullptr);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnAppFocus(bool f) override { Note(f ? "Focus1" : "Focus0", nullptr); }
    void OnAppPause(bool p) override { Note(p ? "Pause1" : "Pause0", nullptr); }
    void OnAppQuit() override { Note("OnAppQuit", nullptr); }
    void OnMessage(const std::string& method, const std::string& text) override {
        messages.push_back(method + ":" + text);
        Note("OnMessage", nullptr);
    }

private:
    void Note(const char* hook, const std::function<void(HookRecorder&)>& action) {
        // The tag is read at this moment: on an active object Awake and OnEnable run inside
        // AddComponent, so they appear under "p" whatever tag is set afterwards.
        Journal().push_back(tag + "." + hook);
        if (action) action(*this);
    }
};

}  // namespace enginetest
