#pragma once
#include <string_view>

namespace GameMain::Runtime {

// Start-up fetches its descriptions and updates only over https; plain http is accepted
// for a loopback host (127.0.0.0/8, ::1, "localhost"), which development and tests use.
class TransportRule {
public:
    static bool Allows(std::string_view address);
    // Allows, logging an error that names `what` (e.g. "Bridge") when the address is refused.
    static bool Check(std::string_view what, std::string_view address);
};

}  // namespace GameMain::Runtime
