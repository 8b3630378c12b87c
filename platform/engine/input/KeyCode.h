#pragma once

namespace eng {

// Keys that can be injected (the values are the usual key codes).
enum class KeyCode { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32 };

}  // namespace eng
