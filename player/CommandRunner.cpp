/*
 * Carries out command lines across frames, each call to BeforeFrame standing for one frame. It
 * runs lines until one leaves work pending: input steps, a frame count or an await. Busy works
 * that off call by call, and no further line is read until it is done. Framework log lines are
 * collected from construction on, so an await can be met by a line older than itself. A refused
 * command is reported and skipped, while quit and an await past its limit stop the runner.
 */
#include "player/CommandRunner.h"

#include <chrono>
#include <iostream>
#include <utility>

#include "platform/base/Format.h"
#include "platform/base/FormatFixed.h"
#include "platform/base/LogChannel.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImmediateGui.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/world/Camera.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/SceneModule.h"
#include "player/CommandReader.h"

using base::Vector2;
using Verb = CommandParser::Verb;

namespace {
// Every touch uses this one finger, so down, move and up given on separate lines act on the same
// touch.
constexpr int kFinger = 0;

// A steady clock keeps a change of the system time from shortening or stretching an await.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

CommandRunner::CommandRunner(Options options) : m_Options(std::move(options)) {
    // Both defaults are filled in here so that later code can use them without a null test.
    if (!m_Options.clock) m_Options.clock = &SteadySeconds;
    if (!m_Options.messages) m_Options.messages = &std::cerr;
    m_Sink = fw::Log::Channel().AddSink([this](base::LogLevel, const std::string& line) {
        std::lock_guard lock(m_LogMutex);
        m_LogLines.push_back(line);
    });
}

// The sink writes to m_LogLines through this, so it has to go before the members do.
CommandRunner::~CommandRunner() { fw::Log::Channel().RemoveSink(m_Sink); }

void CommandRunner::BeforeFrame(CommandReader& reader) {
    // Commands that finish at once, such as gui, use up no frame: the next line runs in the same
    // call. After a tap is started, the next test of Busy sends its touch down, still in this
    // call.
    while (!m_Stopped && !Busy()) {
        std::optional<std::string> line = reader.Next();
        if (!line) return;
        Run(*line);
    }
}

// More than a query: with input steps or a frame count pending, each true answer uses up one of
// them. "step 3" answers true three times, and the fourth call goes on to the next command. At
// most one kind of work is pending, since a line is run only after a false answer.
bool CommandRunner::Busy() {
    if (m_Spread.next < m_Spread.frames) {
        m_Spread.step(m_Spread.next++);
        return true;
    }
    if (m_WaitFrames > 0) {
        --m_WaitFrames;
        return true;
    }
    if (m_Await) {
        // Tested before the deadline, so text that has already arrived counts even when the limit
        // has passed as well. The false answer lets the next command run in this same frame.
        if (AwaitMet()) {
            m_Await.reset();
            return false;
        }
        if (m_Options.clock() >= m_AwaitDeadline) {
            Fail(base::Format("gave up waiting for '{0}'", *m_Await));
            m_Stopped = true;
            m_ExitStatus = GaveUpStatus;
        }
        return true;
    }
    return false;
}

void CommandRunner::Run(const std::string& line) {
    CommandParser::Parsed parsed = CommandParser::Parse(line);
    if (!parsed.error.empty()) {
        Fail(base::Format("bad command '{0}': {1}", line, parsed.error));
        return;
    }
    if (parsed.command) Start(*parsed.command);
}

void CommandRunner::Start(const CommandParser::Command& c) {
    switch (c.verb) {
        case Verb::Tap:
            SpreadOver(2, [at = c.at](long i) {
                if (i == 0) eng::InputInjector::TouchDown(kFinger, at);
                else eng::InputInjector::TouchUp(kFinger, at);
            });
            break;
        case Verb::Down: SpreadOver(1, [at = c.at](long) { eng::InputInjector::TouchDown(kFinger, at); }); break;
        case Verb::Move: SpreadOver(1, [at = c.at](long) { eng::InputInjector::TouchMove(kFinger, at); }); break;
        case Verb::Up: SpreadOver(1, [at = c.at](long) { eng::InputInjector::TouchUp(kFinger, at); }); break;
        case Verb::Drag:
            // With N = 4, step 0 is the touch down, steps 1 to 4 move to 0.25, 0.5, 0.75 and 1 of
            // the way, and step 5 lifts the finger. The last move thus reaches the end point
            // before the touch ends. The parser's N >= 1 keeps the division from being by 0.
            SpreadOver(c.frames + 2, [c](long i) {
                if (i == 0) return eng::InputInjector::TouchDown(kFinger, c.at);
                if (i > c.frames) return eng::InputInjector::TouchUp(kFinger, c.to);
                float t = static_cast<float>(i) / static_cast<float>(c.frames);
                eng::InputInjector::TouchMove(kFinger, Vector2::LerpUnclamped(c.at, c.to, t));
            });
            break;
        case Verb::Hold:
            // With N = 3 the touch goes down at step 0 and up at step 3; steps 1 and 2 do nothing
            // but let their frames pass.
            SpreadOver(c.frames + 1, [c](long i) {
                if (i == 0) eng::InputInjector::TouchDown(kFinger, c.at);
                else if (i == c.frames) eng::InputInjector::TouchUp(kFinger, c.at);
            });
            break;
        case Verb::Scroll:
            // Even a single step takes a frame, so two scroll lines in a row fall in different
            // frames.
            SpreadOver(1, [c](long) { eng::InputInjector::Wheel({0, c.delta}, c.at); });
            break;
        case Verb::Key: SpreadOver(1, [](long) { eng::InputInjector::Key(eng::KeyCode::Escape); }); break;
        case Verb::TapObject: {
            std::string why;
            // The point is worked out once, so the finger lifts where it went down even if the
            // object moves in between.
            std::optional<Vector2> at = ObjectScreenPoint(c.text, why);
            if (!at) return Fail(base::Format("tap-object: {0}", why));
            CommandParser::Command tap;
            tap.verb = Verb::Tap;
            tap.at = *at;
            return Start(tap);
        }
        case Verb::Await:
            m_Await = c.text;
            m_AwaitDeadline = m_Options.clock() + m_Options.awaitLimitSeconds;
            // Scanning starts again from the first collected line, so a second await for the same
            // text is met at once by the old line.
            m_AwaitScanned = 0;
            break;
        case Verb::UnloadScene: {
            fw::SceneModule* scenes = fw::Modules::Get<fw::SceneModule>();
            if (!scenes) return Fail(base::Format("unload-scene: no scene module runs to unload '{0}'", c.text));
            scenes->UnloadScene(c.text);
            break;
        }
        case Verb::Step: m_WaitFrames = c.frames; break;
        case Verb::Sdk: {
            eng::Engine* engine = eng::Engine::Current();
            if (!engine) return Fail("sdk: no engine runs");
            engine->PostMessage("SDK_CALLBACK", "SDKCallMessage", c.text);
            break;
        }
        case Verb::Gui: PrintGui(std::cout); break;
        case Verb::Quit: m_Stopped = true; break;
    }
}

void CommandRunner::PrintGui(std::ostream& out) {
    using Kind = eng::ImmediateGui::Entry::Kind;
    // Whole values print without decimals, others with two: 12 gives "12" and 12.5 gives "12.50".
    auto number = [](float v) { return base::FormatFixed(v, v == static_cast<float>(static_cast<long>(v)) ? 0 : 2); };
    for (const eng::ImmediateGui::Entry& e : eng::ImmediateGui::LastFrame()) {
        const char* kind = "label";
        switch (e.kind) {
            case Kind::Label: kind = "label"; break;
            case Kind::Button: kind = "button"; break;
            case Kind::BeginScrollView: kind = "scroll-begin"; break;
            case Kind::EndScrollView: kind = "scroll-end"; break;
            case Kind::BeginHorizontal: kind = "horizontal-begin"; break;
            case Kind::EndHorizontal: kind = "horizontal-end"; break;
        }
        out << "gui " << kind << ' ' << number(e.rect.x) << ' ' << number(e.rect.y) << ' ' << number(e.rect.width) << ' '
            << number(e.rect.height) << ' ' << e.text << '\n';
    }
    // Flushed so that a program reading through a pipe gets the whole pass at once.
    out.flush();
}

// Only records the work; Busy runs the steps with indexes 0 to frames - 1. Replacing the old
// spread loses nothing, because a command starts only once that one is used up.
void CommandRunner::SpreadOver(long frames, std::function<void(long)> step) {
    m_Spread = {frames, 0, std::move(step)};
}

// Goes on from where the last call stopped, so an await searches each line once however many
// frames it lasts. The lock is needed because the sink may add lines from another thread.
bool CommandRunner::AwaitMet() {
    std::lock_guard lock(m_LogMutex);
    for (; m_AwaitScanned < m_LogLines.size(); ++m_AwaitScanned)
        if (m_LogLines[m_AwaitScanned].find(*m_Await) != std::string::npos) return true;
    return false;
}

void CommandRunner::Fail(const std::string& message) { *m_Options.messages << "player: " << message << std::endl; }

std::optional<Vector2> CommandRunner::ObjectScreenPoint(const std::string& path, std::string& why) {
    // A leading '/' keeps a single name to the roots.
    eng::GameObject* object = eng::GameObject::Find("/" + path);
    if (!object) {
        why = base::Format("no active object at '{0}'", path);
        return std::nullopt;
    }
    Vector2 point;
    // The kind of transform picks the way to the screen: a rectangle's centre through its canvas,
    // any other object's position through the main camera.
    if (auto* rect = dynamic_cast<eng::RectTransform*>(object->GetTransform())) {
        if (!object->FindInParents<eng::Canvas>()) {
            why = base::Format("'{0}' is a UI rectangle outside any canvas", path);
            return std::nullopt;
        }
        // Canvases are screen overlays: world units are pixels.
        point = rect->TransformPoint(base::Vector3(rect->Rect().Center())).XY();
    } else {
        eng::Camera* camera = eng::Camera::Main();
        if (!camera) {
            why = base::Format("no camera to see '{0}' through", path);
            return std::nullopt;
        }
        base::Vector3 screen = camera->WorldToScreenPoint(object->GetTransform()->Position());
        // A point behind the camera can still yield an x and y within the screen, so depth has to
        // be tested separately.
        if (screen.z <= 0) {
            why = base::Format("'{0}' is behind the camera", path);
            return std::nullopt;
        }
        point = screen.XY();
    }
    float w = static_cast<float>(eng::Device::ScreenWidth()), h = static_cast<float>(eng::Device::ScreenHeight());
    // The upper bounds are exclusive: on a screen 1080 wide, x = 1080 is already off. The negated
    // form refuses NaN coordinates too.
    if (!(point.x >= 0 && point.x < w && point.y >= 0 && point.y < h)) {
        why = base::Format("'{0}' is off screen, at ({1}, {2})", path, base::FormatFixed(point.x, 0),
                           base::FormatFixed(point.y, 0));
        return std::nullopt;
    }
    return point;
}
