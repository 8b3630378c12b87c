#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// The global module: the scrolling scenery's manager.
void BindBackGroudMgr(luab::Registrar& r);
// Module "GameMain.Runtime": the map components and the map's script receiver.
void BindRandomMap(luab::Registrar& r);
void BindRandomMapExtension(luab::Registrar& r);
void BindRandomMapCreate(luab::Registrar& r);
void BindRandomMapDraw(luab::Registrar& r);
// Module "GameMain.Runtime.RandomMap" (it adds to the class table of the same name).
void BindRandomMapGrid(luab::Registrar& r);
void BindRandomMapDrawType(luab::Registrar& r);

}  // namespace GameMain::Runtime
