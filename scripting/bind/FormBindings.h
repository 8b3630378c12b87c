#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// Module "GameMain.Runtime": the forms and widgets driven by scripts, one function per row.
void BindTweenProxy(luab::Registrar& r);
void BindUIExtension(luab::Registrar& r);
void BindUGuiForm(luab::Registrar& r);
void BindUIAnimation(luab::Registrar& r);
void BindLuaUGuiForm(luab::Registrar& r);
void BindLuaMapExtend(luab::Registrar& r);
// Tab bars and pages: ToggleTabGroup in the global module, the others in "GameMain.Runtime".
void BindToggleTabGroup(luab::Registrar& r);
void BindTabContainer(luab::Registrar& r);
void BindTabViewGroup(luab::Registrar& r);
void BindTabViewItem(luab::Registrar& r);

}  // namespace GameMain::Runtime
