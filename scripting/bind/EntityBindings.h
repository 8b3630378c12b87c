#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// Module "Std": the delegate types of the standard library that scripts make.
void BindStdDelegates(luab::Registrar& r);
// Module "GameMain.Runtime": entities driven by scripts, one function per row.
void BindEntityExtension(luab::Registrar& r);
void BindEntity(luab::Registrar& r);
void BindLuaEntity(luab::Registrar& r);
void BindEntityData(luab::Registrar& r);
void BindLuaEntityData(luab::Registrar& r);
void BindLuaEntityUserData(luab::Registrar& r);
void BindLuaEntityLogic(luab::Registrar& r);
// Module "Framework": the entity logic base, the entity record and the entity module.
void BindFrameworkEntities(luab::Registrar& r);

}  // namespace GameMain::Runtime
