#pragma once
#include <cstdint>

namespace GameMain::Runtime {

// The kind of a designer variable: objects are stored as references, the rest as Base64 text
// of their little-endian bytes (DataConverter).
enum class VariableType : int32_t {
    Object = 0,
    GameObject = 1,
    Component = 2,
    Boolean = 3,
    Integer = 4,
    Float = 5,
    String = 6,
    Color = 7,
    Vector2 = 8,
    Vector3 = 9,
    Vector4 = 10,
};

}  // namespace GameMain::Runtime
