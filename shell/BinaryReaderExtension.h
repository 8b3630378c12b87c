#pragma once
#include <cstdint>
#include <istream>

#include "platform/base/Color.h"
#include "platform/base/Color32.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"

namespace GameMain::Runtime {

// Values of binary data rows, read little-endian from a stream opened in binary mode: bytes,
// single-precision floats and 64-bit tick counts. A read past the end raises
// std::runtime_error. Nothing in the system calls them.
class BinaryReaderExtension {
public:
    static base::Color32 ReadColor32(std::istream& reader);
    static base::Color ReadColor(std::istream& reader);
    static int64_t ReadDateTime(std::istream& reader);  // the date-time's tick count
    static base::Quaternion ReadQuaternion(std::istream& reader);
    static base::Rect ReadRect(std::istream& reader);
    static base::Vector2 ReadVector2(std::istream& reader);
    static base::Vector3 ReadVector3(std::istream& reader);
    static base::Vector4 ReadVector4(std::istream& reader);
};

}  // namespace GameMain::Runtime
