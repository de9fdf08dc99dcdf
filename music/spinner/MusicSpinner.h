#pragma once
// A pinwheel toy: 3 to 6 blades fanned out evenly with shuffled colours. A tap sets it turning
// with sparkles and its own tune: eight half turns of 0.5 s, then the tune fades over 0.6 s while
// the hub slows down over one more turn of 2 s. Taps while it turns are ignored.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "music/spinner/SpinnerBlade.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace MusicSpinnerGame {

class MusicSpinner : public Engine::Component {
public:
    // ---- Scene data ----
    Engine::Ref<Engine::Transform> m_RootBlades;  // what turns
    std::vector<Engine::Ref<SpinnerBlade>> m_Blades;
    int m_MinCountBlades = 3;
    int m_MaxCountBlades = 6;
    bool m_IsNeedRandomizeColor = true;
    std::vector<SpinnerBladeColor> m_BladeColors;
    Engine::Ref<Engine::SpriteRenderer> m_Point;  // the hub; optional
    std::vector<std::shared_ptr<Engine::Sprite>> m_PointSpriteVariants;
    Engine::Ref<Engine::SpriteRenderer> m_Decor;  // optional
    std::vector<Engine::Color> m_DecorColors;     // for hub and decor
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    int m_CountRotation = 9;       // half turns at full speed are one fewer
    float m_RotationSpeed = 0.5f;  // seconds per half turn

    // ---- State ----
    int m_CountActiveBlades = 3;
    float m_InitialVolume = 1;

    Engine::Event<> OnStartPlay;
    Engine::Event<> OnStopPlay;

    void Click();  // the tap
    // n blades (clamped to the blades there are), blade i turned to (360 / n) * i degrees over 1 s.
    void SetCountBlades(int n);
    void SetColorBlades();
    void SetColorDecor();
    void SetPoint();
    void SetSound(std::shared_ptr<Engine::AudioClip> clip);
    // The tune fades to silence over `seconds`, then stops; the volume is set back after.
    void Fallout(float seconds);
    void StopFallout();
    [[nodiscard]] bool IsTurning() const { return m_RotationTween.IsActive(); }
    [[nodiscard]] float Volume() const;
    void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;

private:
    void StopTurning();
    Engine::Sequence m_RotationTween;
    Engine::Tween m_FalloutTween;
    bool m_FalloutMade = false;
};

}  // namespace MusicSpinnerGame
