#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// The interface toolkit's own classes for scripts: the fitted text (global module), the
// transform and widget helpers and the tutorial mask ("GameMain.Runtime").
void BindAutoSuitText(luab::Registrar& r);
void BindTransformUtility(luab::Registrar& r);
void BindUIFunctionUtillity(luab::Registrar& r);
void BindGuideOutMask(luab::Registrar& r);

}  // namespace GameMain::Runtime
