#pragma once
// The guitar's backing-track button: as any backing-track button, and it presses in while its
// track plays and springs back out when it stops.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "music/backing/BackgroundMusicButton.h"

namespace MusicalInstruments {

class GuitarBackgroundMusicButton : public BackgroundMusicButton {
public:
    float m_PressDuration = 0.25f;
    Engine::Vector3 m_PressedScale{0.9f, 0.9f, 0.9f};
    Engine::Vector3 m_DefaultScale{1, 1, 1};  // its own scale when it first runs

    void Awake() override;
    void OnDestroy() override;
    void SetActive(bool active) override;

private:
    Engine::Tween m_Scale;
};

}  // namespace MusicalInstruments
