#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// Module "Framework": the module base and the nineteen modules, with the members our
// scripts call.
void BindFramework(luab::Registrar& r);

}  // namespace GameMain::Runtime
