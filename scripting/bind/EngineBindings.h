#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// Module "Engine": objects, transforms and script components.
void BindEngineObjects(luab::Registrar& r);
// Module "Engine": sprites and renderers.
void BindEngineWorld(luab::Registrar& r);
// Module "Engine.UI": the UI state scripts read and write.
void BindEngineUi(luab::Registrar& r);

}  // namespace GameMain::Runtime
