#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// Module "GameMain.Runtime": the map components.
void BindRandomMap(luab::Registrar& r);
void BindRandomMapCreate(luab::Registrar& r);
// Module "GameMain.Runtime.RandomMap" (it adds to the class table of the same name).
void BindRandomMapGrid(luab::Registrar& r);
void BindRandomMapDrawType(luab::Registrar& r);

}  // namespace GameMain::Runtime
