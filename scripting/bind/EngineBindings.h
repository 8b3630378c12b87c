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
// Module "Engine.Events": the event records, the controls' events and the event trigger.
void BindEngineEvents(luab::Registrar& r);

}  // namespace GameMain::Runtime
