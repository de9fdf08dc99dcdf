#pragma once
// A row of equalizer bars that jump with every pluck: each bar has a list of positions (its
// states), and on Play the bars walk m_Steps steps over m_Duration, bar c taking at step i the
// state its curve (the curves shuffled anew every Play) gives at i / m_Steps. With the defaults the
// bars change ten times in one second and stay where the last step left them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Transform;
}

namespace MusicalInstruments {

class GuitarEqualizer : public Engine::Component {
public:
    struct EqualizerControl {
        Engine::Ref<Engine::Transform> Control;
        std::vector<Engine::Vector2> States;  // local positions, lowest first
    };

    std::vector<EqualizerControl> m_Controls;
    std::vector<Engine::AnimationCurve> m_Curves;  // at least one per control; values 0..1
    float m_Duration = 1;                          // seconds for all the steps
    int m_Steps = 10;

    void Start() override;
    void Play();

    // The state index control `c` takes at step `step` (curve `c` of the current order).
    [[nodiscard]] int StateAt(int c, int step) const;

private:
    void ApplyStep(int step);

    Engine::Sequence m_Sequence;
};

}  // namespace MusicalInstruments
