#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"

namespace GameMain::Runtime {

// The stored form of designer values: standard Base64 of the raw little-endian bytes (a
// boolean 1 byte, integers and floats 4, a string its UTF-8, colours and vectors their 4-byte
// float components, a rectangle x, y, width, height). A reader takes the first bytes it needs;
// an empty, malformed or too short text gives the kind's default: false, 0, "", white, the
// zero vector, the zero rectangle.
class DataConverter {
public:
    static std::string GetString(bool value);
    static std::string GetString(int32_t value);
    static std::string GetString(float value);
    static std::string GetString(std::string_view value);
    static std::string GetString(const base::Color& value);
    static std::string GetString(const base::Vector2& value);
    static std::string GetString(const base::Vector3& value);
    static std::string GetString(const base::Vector4& value);
    static std::string GetString(const base::Rect& value);

    static bool ToBoolean(std::string_view data);
    static int32_t ToInt32(std::string_view data);
    static float ToSingle(std::string_view data);
    static std::string ToString(std::string_view data);
    static base::Color ToColor(std::string_view data);
    static base::Vector2 ToVector2(std::string_view data);
    static base::Vector3 ToVector3(std::string_view data);
    static base::Vector4 ToVector4(std::string_view data);
    static base::Rect ToRect(std::string_view data);
};

}  // namespace GameMain::Runtime
