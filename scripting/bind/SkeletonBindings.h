#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// Module "Skeleton": the skeletal runtime's components that scripts reach.
void BindSkeleton(luab::Registrar& r);

}  // namespace GameMain::Runtime
