#pragma once
#include <vector>

#include "platform/engine/templates/FieldCodec.h"

namespace eng {

// A curve of keys (time, value, in and out tangent), kept sorted by time. Between two keys
// it is the cubic Hermite of their values and tangents (the left key's out tangent, the
// right key's in tangent); before the first key and after the last it holds their values.
// An empty curve is 0 everywhere; an infinite tangent holds the left key's value until the
// next key (a step).
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    // Keys in any order; keys of equal time keep their order.
    explicit AnimationCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_Keys; }
    // Index of the new key, or -1 when a key already has its time.
    int AddKey(Key key);

private:
    std::vector<Key> m_Keys;
};

// Template fields: {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]};
// time and value are required, the tangents default to 0.
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const FieldContext::Json& j, AnimationCurve& out, const FieldContext& ctx);
    static FieldContext::Json Write(const AnimationCurve& value, const FieldContext& ctx);
};

}  // namespace eng
