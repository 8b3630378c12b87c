/*
 * Turns values into Base64 text of their raw bytes and back. Each GetString overload hands its
 * bytes to Encode, the multi-part ones by way of a float array; the readers decode, check the
 * length and copy the bytes out, falling back to a default. Writer and reader of a kind must keep
 * the same component order, as the text holds no type or field names.
 */
#include "scripting/DataConverter.h"

#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "platform/base/Base64.h"

namespace GameMain::Runtime {

namespace {

// Values are copied byte for byte with no swapping, so a big-endian build would write a different
// stored form; it is stopped at compile time.
static_assert(std::endian::native == std::endian::little, "stored values are little-endian bytes");

std::string Encode(const void* bytes, size_t size) {
    return base::Base64Encode(std::string_view(static_cast<const char*>(bytes), size));
}

// The first N floats of the decoded bytes; nullopt when there are fewer.
template <size_t N>
std::optional<std::array<float, N>> Floats(std::string_view data) {
    std::optional<std::string> bytes = base::Base64Decode(data);
    // Extra bytes are ignored, so a stored four-float value also reads as a Vector2 of its first
    // two floats.
    if (!bytes || bytes->size() < N * sizeof(float)) return std::nullopt;
    std::array<float, N> out{};
    // Copied instead of cast, because the decoded string's buffer is not a float array.
    std::memcpy(out.data(), bytes->data(), N * sizeof(float));
    return out;
}

template <size_t N>
std::string EncodeFloats(const std::array<float, N>& values) {
    return Encode(values.data(), N * sizeof(float));
}

}  // namespace

std::string DataConverter::GetString(bool value) {
    // An explicit byte fixes the stored size at 1, whatever the size of bool: true is stored as
    // "AQ==".
    char byte = value ? 1 : 0;
    return Encode(&byte, 1);
}

// The integer 1 is the bytes 01 00 00 00, stored as "AQAAAA==".
std::string DataConverter::GetString(int32_t value) { return Encode(&value, sizeof value); }

// 1.0f is the bytes 00 00 80 3F, stored as "AACAPw==".
std::string DataConverter::GetString(float value) { return Encode(&value, sizeof value); }

std::string DataConverter::GetString(std::string_view value) { return base::Base64Encode(value); }

std::string DataConverter::GetString(const base::Color& value) {
    return EncodeFloats<4>({value.r, value.g, value.b, value.a});
}

std::string DataConverter::GetString(const base::Vector2& value) { return EncodeFloats<2>({value.x, value.y}); }

std::string DataConverter::GetString(const base::Vector3& value) { return EncodeFloats<3>({value.x, value.y, value.z}); }

std::string DataConverter::GetString(const base::Vector4& value) {
    return EncodeFloats<4>({value.x, value.y, value.z, value.w});
}

std::string DataConverter::GetString(const base::Rect& value) {
    return EncodeFloats<4>({value.x, value.y, value.width, value.height});
}

bool DataConverter::ToBoolean(std::string_view data) {
    std::optional<std::string> bytes = base::Base64Decode(data);
    // Looks at the first byte alone, and any value but 0 is true; a stored integer 256, whose
    // first byte is 0, reads as false.
    return bytes && !bytes->empty() && (*bytes)[0] != 0;
}

int32_t DataConverter::ToInt32(std::string_view data) {
    std::optional<std::string> bytes = base::Base64Decode(data);
    int32_t value = 0;
    if (bytes && bytes->size() >= sizeof value) std::memcpy(&value, bytes->data(), sizeof value);
    return value;
}

float DataConverter::ToSingle(std::string_view data) {
    auto f = Floats<1>(data);
    return f ? (*f)[0] : 0.0f;
}

// A malformed text and a stored empty string both come back as "", so a caller can not tell them
// apart.
std::string DataConverter::ToString(std::string_view data) { return base::Base64Decode(data).value_or(std::string()); }

base::Color DataConverter::ToColor(std::string_view data) {
    auto f = Floats<4>(data);
    // Missing data gives white, not the zero value the other float kinds fall back to.
    return f ? base::Color{(*f)[0], (*f)[1], (*f)[2], (*f)[3]} : base::Color::White();
}

base::Vector2 DataConverter::ToVector2(std::string_view data) {
    auto f = Floats<2>(data);
    return f ? base::Vector2{(*f)[0], (*f)[1]} : base::Vector2{};
}

base::Vector3 DataConverter::ToVector3(std::string_view data) {
    auto f = Floats<3>(data);
    return f ? base::Vector3{(*f)[0], (*f)[1], (*f)[2]} : base::Vector3{};
}

base::Vector4 DataConverter::ToVector4(std::string_view data) {
    auto f = Floats<4>(data);
    return f ? base::Vector4{(*f)[0], (*f)[1], (*f)[2], (*f)[3]} : base::Vector4{};
}

base::Rect DataConverter::ToRect(std::string_view data) {
    auto f = Floats<4>(data);
    return f ? base::Rect{(*f)[0], (*f)[1], (*f)[2], (*f)[3]} : base::Rect{};
}

}  // namespace GameMain::Runtime
