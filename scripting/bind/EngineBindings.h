#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// Module "Engine": objects, transforms and script components.
void BindEngineObjects(luab::Registrar& r);
// Module "Engine": sprites, renderers and the camera.
void BindEngineWorld(luab::Registrar& r);
// Module "Engine.UI": the UI state scripts read and write.
void BindEngineUi(luab::Registrar& r);
// Module "Engine.Video": clips and the player with its event delegate constructors.
void BindEngineVideo(luab::Registrar& r);
// After the global module closes: the engine classes registered on first use.
void BindEngineLazy(luab::Registrar& r);
// Module "Engine.Events": the event records, the controls' events and the event trigger.
void BindEngineEvents(luab::Registrar& r);

}  // namespace GameMain::Runtime
