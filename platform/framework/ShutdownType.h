#pragma once

namespace fw {

// None shuts the framework's objects down and keeps the process; Restart reloads the boot
// scene from scratch; Quit ends the application.
enum class ShutdownType { None, Restart, Quit };

}  // namespace fw
