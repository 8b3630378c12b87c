/*
 * Runs an engine inside a test. The constructor attaches a log capture, points the config at
 * temporary folders and builds the engine. The touch and tap helpers queue input with the injector
 * and then step frames so that the engine sees it. The destructor tears the engine down first and
 * then compares the captured exception lines with the announced number.
 */
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/MainThreadQueue.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/input/InputInjector.h"

namespace testsupport {

EngineHarness::EngineHarness(std::function<void(eng::EngineConfig&)> configure) {
    // The capture comes before the engine, so exceptions logged during engine construction count
    // too.
    m_Logs = std::make_unique<LogCapture>(eng::EngineLog::Channel());
    eng::EngineConfig config;
    config.contentRoot = m_Content.ContentRoot();
    config.persistentRoot = m_Content.PersistentRoot();
    // Runs after the roots are set, so a test can override them.
    if (configure) configure(config);
    // The queue is a process-wide singleton: callbacks left by an earlier test would otherwise run
    // in this one.
    base::MainThreadQueue::Instance().Clear();
    m_Engine = std::make_unique<eng::Engine>(std::move(config));
}

EngineHarness::~EngineHarness() {
    m_Engine.reset();
    base::MainThreadQueue::Instance().Clear();
    auto exceptions = m_Logs->Lines(base::LogLevel::Exception);
    // The match is exact: announcing two exceptions and getting one also fails the test.
    if (static_cast<int>(exceptions.size()) != m_ExpectedExceptions) {
        std::string all;
        for (auto& line : exceptions) all += line + "\n";
        ADD_FAILURE() << "engine exceptions: expected " << m_ExpectedExceptions << ", got " << exceptions.size()
                      << "\n" << all;
    }
}

void EngineHarness::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) m_Engine->Step(dt);
}

void EngineHarness::StepSeconds(double seconds, double dt) {
    if (!(dt > 0)) return;
    // Rounds up to whole frames: 0.05 s at 0.02 gives 2.5, so 3 frames. The small subtraction
    // absorbs division error, so 6.0000000001 gives 6 and not 7.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    Step(frames, dt);
}

bool EngineHarness::StepUntil(const std::function<bool()>& pred, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        m_Engine->Step(dt);
    }
    // Covers a condition that the last frame made true.
    return pred();
}

void EngineHarness::Tap(base::Vector2 screenPoint, int fingerId) {
    eng::InputInjector::TouchDown(fingerId, screenPoint);
    eng::InputInjector::TouchUp(fingerId, screenPoint);
    Step(2);
}

void EngineHarness::TouchDown(base::Vector2 screenPoint, int fingerId, double dt) {
    eng::InputInjector::TouchDown(fingerId, screenPoint);
    Step(1, dt);
}

void EngineHarness::TouchMove(base::Vector2 screenPoint, int fingerId, double dt) {
    eng::InputInjector::TouchMove(fingerId, screenPoint);
    Step(1, dt);
}

void EngineHarness::TouchUp(base::Vector2 screenPoint, int fingerId, double dt) {
    eng::InputInjector::TouchUp(fingerId, screenPoint);
    Step(1, dt);
}

base::Vector2 EngineHarness::ScreenCenter(const eng::GameObject& object) {
    auto* rect = dynamic_cast<const eng::RectTransform*>(object.GetTransform());
    // A default point stands for "no rectangle"; TapObject checks the transform itself, so it does
    // not tap there.
    if (!rect) return {};
    return rect->TransformPoint(base::Vector3(rect->Rect().Center())).XY();
}

bool EngineHarness::TapObject(const eng::GameObject& object, int fingerId) {
    if (!dynamic_cast<const eng::RectTransform*>(object.GetTransform())) {
        ADD_FAILURE() << "TapObject: '" << object.Path() << "' has no RectTransform";
        return false;
    }
    Tap(ScreenCenter(object), fingerId);
    return true;
}

}  // namespace testsupport
