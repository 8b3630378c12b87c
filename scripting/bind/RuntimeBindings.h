/*
 * Declares the binders for the shell and the script host. Their bodies open classes, libraries and
 * an enum but no module, so the caller must have the module named above each group open before
 * calling them.
 */
#pragma once

namespace luab {
// Only references to Registrar appear here, so this declaration is enough and includers are spared
// the Lua headers.
class Registrar;
}

namespace GameMain::Runtime {

// Module "GameMain.Runtime": the shell's and the script host's own registrations, one
// function per row.
void BindGameEntry(luab::Registrar& r);
void BindGameConfigExtension(luab::Registrar& r);
void BindConfigExtension(luab::Registrar& r);
void BindDataTableExtension(luab::Registrar& r);
void BindLocalizationExtension(luab::Registrar& r);
void BindSoundExtension(luab::Registrar& r);
void BindSceneExtension(luab::Registrar& r);
void BindResExtension(luab::Registrar& r);
void BindWebExtension(luab::Registrar& r);
void BindDebuggerExtension(luab::Registrar& r);
void BindSpineExtension(luab::Registrar& r);
void BindLuaExtension(luab::Registrar& r);
void BindSceneType(luab::Registrar& r);
void BindAssetUtility(luab::Registrar& r);
void BindVersionUtility(luab::Registrar& r);
void BindBaseUtility(luab::Registrar& r);
// Module "GameMain.Runtime.Constant".
void BindProcedureData(luab::Registrar& r);
void BindAssetPriority(luab::Registrar& r);

}  // namespace GameMain::Runtime
