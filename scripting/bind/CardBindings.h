#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// The global module: the scene curve component. Nothing else of the card hand is visible
// to scripts.
void BindBezierExt(luab::Registrar& r);

}  // namespace GameMain::Runtime
