/*
 * Evaluates a keyed curve by finding the two keys around a time with a binary search and blending
 * them, and converts curves to and from JSON. The search relies on the keys being sorted by time,
 * which the constructor and AddKey both keep up; Read goes through the constructor, so its keys
 * may come in any order.
 */
#include "platform/engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

using Json = FieldContext::Json;

namespace {
bool EarlierKey(const AnimationCurve::Key& a, const AnimationCurve::Key& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_Keys(std::move(keys)) {
    // Stable, so among inner keys of equal time the last one given is the left key from that time
    // on.
    std::stable_sort(m_Keys.begin(), m_Keys.end(), EarlierKey);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0;
    if (!(time > m_Keys.front().time)) return m_Keys.front().value;  // NaN too
    // Past this line the time lies strictly between the first and last key, so both neighbours
    // looked up below exist.
    if (time >= m_Keys.back().time) return m_Keys.back().value;
    // The first key after time; the one before it is at or before time, so dt > 0.
    auto right = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    const Key& k0 = *(right - 1);
    const Key& k1 = *right;
    // Checked before the blend, where an infinite tangent would yield an infinity or NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Hermite weights: at s = 0 only h00 is 1, at s = 1 only h01 is. For keys (0, 0) and (2, 10)
    // with flat tangents, time 1 gives s = 0.5, h01 = 0.5 and the value 5.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, while s runs from 0 to 1, hence the factor dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Key key) {
    // Finds the first key not earlier than the new one, the only place where an equal time has to
    // be looked for.
    auto pos = std::lower_bound(m_Keys.begin(), m_Keys.end(), key, EarlierKey);
    if (pos != m_Keys.end() && pos->time == key.time) return -1;
    auto added = m_Keys.insert(pos, key);
    return static_cast<int>(added - m_Keys.begin());
}

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, const FieldContext&) {
    if (!j.is_object()) return false;
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array()) return false;
    // Filled apart from out, so a bad key halfway through leaves the old curve whole.
    std::vector<AnimationCurve::Key> read;
    read.reserve(keys->size());
    for (const Json& k : *keys) {
        if (!k.is_object()) return false;
        AnimationCurve::Key key;
        struct Member {
            const char* name;
            float* value;
            bool required;
        };
        for (Member m : {Member{"time", &key.time, true}, Member{"value", &key.value, true},
                         Member{"inTangent", &key.inTangent, false}, Member{"outTangent", &key.outTangent, false}}) {
            auto v = k.find(m.name);
            // A missing tangent keeps the default of Key, but one that is present and not a number
            // fails the read.
            if (v == k.end()) {
                if (m.required) return false;
                continue;
            }
            if (!v->is_number()) return false;
            *m.value = v->get<float>();
        }
        read.push_back(key);
    }
    out = AnimationCurve(std::move(read));
    return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& value, const FieldContext&) {
    Json keys = Json::array();
    for (const AnimationCurve::Key& k : value.Keys())
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return Json{{"keys", std::move(keys)}};
}

}  // namespace eng
