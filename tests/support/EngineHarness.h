#pragma once
#include <functional>
#include <memory>

#include "platform/base/Vector2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

namespace eng {
class GameObject;
}

namespace testsupport {

// An engine over temporary folders, with the engine log captured. At the end it destroys
// the engine (which resets the class-wide state) and fails the test on engine Exception
// lines that the test did not announce with ExpectEngineErrors.
class EngineHarness {
public:
    explicit EngineHarness(std::function<void(eng::EngineConfig&)> configure = {});
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    eng::Engine& Engine() { return *m_Engine; }
    TempContent& Content() { return m_Content; }
    LogCapture& Logs() { return *m_Logs; }

    void Step(int frames = 1, double dt = 1.0 / 60.0);
    // Steps whole frames of dt until at least seconds of real time have passed.
    void StepSeconds(double seconds, double dt = 1.0 / 60.0);
    // Steps until pred holds (checked before each frame); false when maxFrames ran out.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600, double dt = 1.0 / 60.0);
    void ExpectEngineErrors(int count) { m_ExpectedExceptions += count; }

    // A tap through the real UI pass: the finger goes down in one frame and up in the next
    // (both frames are stepped).
    void Tap(base::Vector2 screenPoint, int fingerId = 0);
    // One touch step through the real input, then one frame stepped: the finger goes down,
    // moves, or is lifted at the screen point.
    void TouchDown(base::Vector2 screenPoint, int fingerId = 0, double dt = 1.0 / 60.0);
    void TouchMove(base::Vector2 screenPoint, int fingerId = 0, double dt = 1.0 / 60.0);
    void TouchUp(base::Vector2 screenPoint, int fingerId = 0, double dt = 1.0 / 60.0);
    // Taps the centre of the object's rectangle (root canvases: world units are pixels).
    // False (and a test failure) when the object has no RectTransform.
    bool TapObject(const eng::GameObject& object, int fingerId = 0);
    // The centre of the object's rectangle on the screen.
    static base::Vector2 ScreenCenter(const eng::GameObject& object);

private:
    TempContent m_Content;
    std::unique_ptr<LogCapture> m_Logs;
    std::unique_ptr<eng::Engine> m_Engine;
    int m_ExpectedExceptions = 0;
};

}  // namespace testsupport
