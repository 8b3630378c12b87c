/*
 * Converts plain values, vectors and colours between template json and C++ types. Each Read checks
 * the json kind before it assigns, so a refused value leaves the target as it was. The vector-like
 * types share ReadFloats and go through a local buffer for the same reason. Each Write produces a
 * form that the matching Read accepts for ordinary finite values.
 */
#include "platform/engine/templates/FieldCodec.h"

namespace eng {

using Json = FieldContext::Json;

namespace {
// Fills n floats from an array of n numbers.
bool ReadFloats(const Json& j, float* out, size_t n) {
    // The count must match exactly: [1, 2] is refused for a Vector3 instead of leaving z at a
    // default.
    if (!j.is_array() || j.size() != n) return false;
    // All elements are checked before the first is stored, so [1, "a"] writes nothing to out.
    for (size_t i = 0; i < n; ++i)
        if (!j[i].is_number()) return false;
    for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return true;
}
}  // namespace

bool FieldCodec<bool>::Read(const Json& j, bool& out, const FieldContext&) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
Json FieldCodec<bool>::Write(const bool& v, const FieldContext&) { return v; }

bool FieldCodec<int>::Read(const Json& j, int& out, const FieldContext&) {
    // Only integer json passes: 3 is read, but 3.0 is a float to the json library and is refused.
    if (!j.is_number_integer()) return false;
    int64_t v = j.get<int64_t>();
    // Reading through 64 bits makes the range visible: 2147483648 is one above INT32_MAX and is
    // refused instead of wrapping to a negative int.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
Json FieldCodec<int>::Write(const int& v, const FieldContext&) { return v; }

bool FieldCodec<int64_t>::Read(const Json& j, int64_t& out, const FieldContext&) {
    if (!j.is_number_integer()) return false;
    out = j.get<int64_t>();
    return true;
}
Json FieldCodec<int64_t>::Write(const int64_t& v, const FieldContext&) { return v; }

bool FieldCodec<float>::Read(const Json& j, float& out, const FieldContext&) {
    // Integers count as numbers too, so a template may say 1 for 1.0.
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}
// Json stores floats as doubles, so 0.1f is written as 0.10000000149011612 and narrows back to the
// same float.
Json FieldCodec<float>::Write(const float& v, const FieldContext&) { return v; }

bool FieldCodec<double>::Read(const Json& j, double& out, const FieldContext&) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
Json FieldCodec<double>::Write(const double& v, const FieldContext&) { return v; }

bool FieldCodec<std::string>::Read(const Json& j, std::string& out, const FieldContext&) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    // An asset reference is kept as its path for now.
    if (j.is_object()) {
        // Other keys of the object are ignored; an object without a string under "asset" is
        // refused.
        auto asset = j.find("asset");
        if (asset != j.end() && asset->is_string()) {
            out = asset->get<std::string>();
            return true;
        }
    }
    return false;
}
// Writes plain text even if the value came from an asset object, so that form is not restored.
Json FieldCodec<std::string>::Write(const std::string& v, const FieldContext&) { return v; }

bool FieldCodec<base::Vector2>::Read(const Json& j, base::Vector2& out, const FieldContext&) {
    float f[2];
    if (!ReadFloats(j, f, 2)) return false;
    out = {f[0], f[1]};
    return true;
}
Json FieldCodec<base::Vector2>::Write(const base::Vector2& v, const FieldContext&) { return Json::array({v.x, v.y}); }

bool FieldCodec<base::Vector3>::Read(const Json& j, base::Vector3& out, const FieldContext&) {
    float f[3];
    if (!ReadFloats(j, f, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}
Json FieldCodec<base::Vector3>::Write(const base::Vector3& v, const FieldContext&) {
    return Json::array({v.x, v.y, v.z});
}

bool FieldCodec<base::Vector4>::Read(const Json& j, base::Vector4& out, const FieldContext&) {
    float f[4];
    if (!ReadFloats(j, f, 4)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}
Json FieldCodec<base::Vector4>::Write(const base::Vector4& v, const FieldContext&) {
    return Json::array({v.x, v.y, v.z, v.w});
}

bool FieldCodec<base::Quaternion>::Read(const Json& j, base::Quaternion& out, const FieldContext&) {
    float f[4];
    if (!ReadFloats(j, f, 4)) return false;
    // The order is x, y, z, w with the scalar last, as in Write; the values are not normalized
    // here.
    out = {f[0], f[1], f[2], f[3]};
    return true;
}
Json FieldCodec<base::Quaternion>::Write(const base::Quaternion& v, const FieldContext&) {
    return Json::array({v.x, v.y, v.z, v.w});
}

bool FieldCodec<base::Color>::Read(const Json& j, base::Color& out, const FieldContext&) {
    float f[4];
    // Alpha is required: [1, 0, 0] is refused, [1, 0, 0, 1] is opaque red.
    if (!ReadFloats(j, f, 4)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}
Json FieldCodec<base::Color>::Write(const base::Color& v, const FieldContext&) {
    return Json::array({v.r, v.g, v.b, v.a});
}

}  // namespace eng
