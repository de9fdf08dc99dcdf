#pragma once
// One finger's firework: while its finger is down it records the fuse the finger draws (a point
// for each move between m_DistanceBetweenPoints and m_MaxDistanceBetweenPoints from the last, with
// the time the move took, at most m_MaxDuration); when the finger lifts, a spark runs along the fuse
// at the pace it was drawn, the fuse burns away behind it, and at its end the firework bursts.
//
// A creator without a finger reads the touch at TouchIndex; once it owns a finger it follows that
// finger's id. While the spark runs and the burst shows it reads no touches. Every creator shares
// one looping fuse hiss, paused while no fuse burns (FireworksController drives it).
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Camera;
class ParticleSystem;
}  // namespace Engine

namespace Fireworks {

class Firework;
class FireworkParticles;
class LineRendererController;

class FireworkCreator : public Engine::Component {
public:
    static constexpr const char* WICK_SOUND = "Wick_bomb_2";
    static constexpr const char* EXPLOSION_SOUND = "msfx_explosion_1_explode";

    // ---- Scene data ----
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<LineRendererController> m_LineRendererController;
    Engine::Ref<Engine::ParticleSystem> m_TrailParticle;  // the spark
    Engine::Ref<Firework> m_Firework;
    Engine::Ref<FireworkParticles> m_FireworkParticles;
    float m_DistanceBetweenPoints = 0.1f;   // world units; a shorter move is not recorded
    float m_MaxDistanceBetweenPoints = 10;  // world units; a longer one neither
    float m_MaxDuration = 0.25f;            // seconds; the longest a recorded move takes in the spark's run
    int TouchIndex = 0;                     // the entry of the touch list read while no finger is owned

    // ---- Class-wide ----
    static Engine::Event<FireworkCreator*>& OnLaunchStart();
    static Engine::Event<FireworkCreator*>& OnLaunchComplete();
    static Engine::Event<FireworkCreator*>& OnWickComplete();
    static void SetWickSoundPause(bool pause);
    [[nodiscard]] static Zelq::Audio::PlayingSound& WickSound();

    // ---- State ----
    [[nodiscard]] bool IsWickBurning() const { return m_IsWickBurning; }
    [[nodiscard]] bool IsLaunch() const { return m_IsLaunch; }
    [[nodiscard]] bool IsTouched() const { return m_IsTouched; }
    [[nodiscard]] const Engine::Touch& Touch() const { return m_Touch; }
    [[nodiscard]] int FingerID() const { return m_FingerID; }
    [[nodiscard]] const std::vector<Engine::Vector2>& TouchPositions() const { return m_TouchPositions; }
    [[nodiscard]] const std::vector<float>& Durations() const { return m_Durations; }

    // A move of the finger to `point` (world units).
    void TouchMoved(Engine::Vector2 point);
    // The finger lifted: with a fuse drawn, the spark runs; either way the finger is let go.
    void Launch();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    [[nodiscard]] Engine::Vector2 WorldPoint(Engine::Vector2 screen) const;
    void Began(const Engine::Touch& touch);
    void CutLine(size_t from);
    void Burst();

    std::vector<Engine::Vector2> m_TouchPositions;
    std::vector<float> m_Durations;
    int m_FingerID = -1;
    float m_CurrentDuration = 0;
    bool m_IsLaunch = false;
    bool m_IsWickBurning = false;
    bool m_IsTouched = false;
    Engine::Touch m_Touch{};
    Engine::Sequence m_Run;
};

}  // namespace Fireworks
