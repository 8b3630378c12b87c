#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// Module "Networks": the game server's socket and the HTTP client.
void BindWsNetwork(luab::Registrar& r);
void BindHttpNetwork(luab::Registrar& r);
// Module "Networks.Utils": the message buffer.
void BindByteArray(luab::Registrar& r);

}  // namespace GameMain::Runtime
