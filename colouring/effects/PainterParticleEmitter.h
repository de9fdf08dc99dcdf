#pragma once
// What follows the painting finger: each tool may have a particle effect that moves with the
// newest stroke point and a sound that plays while the finger is down (restarted whenever it ends
// and cut at release), or once per press for tools whose sound is a single event.
//
// Index: PainterParticleEmitter | PaintebleObjectsEmitter
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "colouring/tools/ToolController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine
namespace Chromix::Controllers {
class ScreenCameraController;
}
class UIParticleSystem;

class PainterParticleEmitter : public Engine::Component {
public:
    struct ToolParticle {
        ToolController::Tool Tool = ToolController::Tool::Pencil;
        Engine::Ref<Engine::Transform> Particle;  // an interface effect; none: no particle
        std::string FXSound;                      // empty: no sound
        bool PlayMouseUp = false;                 // plays once per press and is not cut at release
    };

    std::vector<ToolParticle> m_ToolParticles;
    // Maps the stroke's world points to the screen, where the interface effects live.
    Engine::Ref<Chromix::Controllers::ScreenCameraController> ScreenCamera;

    // --- state -------------------------------------------------------------------------------
    Engine::Ref<Engine::Transform> m_CurrentParticle;
    std::string m_CurrentFXSound;
    Zelq::Audio::PlayingSound m_CurrentPlayingSound;
    Engine::Vector2 mousePos{};  // the newest stroke point, world units
    bool m_PlayOncePerClick = false, m_IsPlayed = false;

    void SetCurrentParticle(ToolController::Tool tool);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Subscription m_Points;
};

// Stars that follow one finger (or the held mouse) and stop when it lifts.
class PaintebleObjectsEmitter : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> Follower;  // an interface object: screen pixels
    Engine::Ref<UIParticleSystem> StarsParticles;
    void Update() override;

private:
    bool _emitting = false;
};
