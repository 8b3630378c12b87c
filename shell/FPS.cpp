/*
 * Counts frames against real time and draws the average rate. Update stores a new fps when the
 * interval has passed and starts the next count; OnImmediateGui draws the last stored value, which
 * is 0 until then.
 */
#include "shell/FPS.h"

#include "platform/base/FormatFixed.h"
#include "platform/engine/ImmediateGui.h"
#include "platform/engine/Time.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

namespace {
double RealSeconds() { return eng::Time::ToSeconds(eng::Time::RealTime()); }
}  // namespace

void FPS::Start() {
    frames = 0;
    lastInterval = RealSeconds();
}

void FPS::Update() {
    ++frames;
    double now = RealSeconds();
    if (now > lastInterval + updateInterval) {
        // Divides by the time really passed, not by updateInterval: 31 frames in 0.52 s give about
        // 59.6.
        fps = static_cast<float>(frames / (now - lastInterval));
        frames = 0;
        lastInterval = now;
    }
}

void FPS::OnImmediateGui() {
    eng::ImmediateGui::Label(base::Rect(250, 500, 200, 200), base::FormatFixed(fps, 2),
                             {.fontSize = 40, .color = base::Color(1, 1, 1, 1), .background = false});
}

void FPS::RegisterType() { eng::ComponentTypes::Register<FPS>("FPS").Field("updateInterval", &FPS::updateInterval); }

}  // namespace GameMain::Runtime
