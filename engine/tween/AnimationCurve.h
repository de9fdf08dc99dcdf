#pragma once
// A keyframed curve: cubic Hermite pieces between keys, each key with its own in and out slope.
// Outside the first and last key the curve holds the end values. Used as a custom ease and by
// game code that glides along designer-made curves.
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key, value per time unit
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time here

    // Flat tangents at both keys: 3t² − 2t³ between (t0, v0) and (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // An empty curve reads 0; one key reads its value everywhere.
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return m_Keys; }
    void AddKey(Keyframe key);

private:
    std::vector<Keyframe> m_Keys;
};

}  // namespace Engine
