#pragma once
// A spawner of music bubbles driven by the beats of a tune: each beat releases more bubbles the
// stronger it is and the louder the tune plays; each pop turns the tune up by 0.1 (its pitch with
// it), and 1.5 s after the last pop it sinks slowly back to m_MinVolume. A scene component that
// hears the beats calls BeatDetected; the music bubble game itself does not use it.
//
// Each bubble is subscribed once, whether free or flying, so no pop is ever heard twice. When no
// bubble is free a beat releases none (logged once until one is free again).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/routine/Routine.h"

namespace Engine {
class AudioSource;
class Transform;
}  // namespace Engine

namespace MusicBubbleGame {

class MusicBubble;

class MusicBubbleSpawner : public Engine::Component, public Engine::ITriggerExit2D {
public:
    // ---- Scene data ----
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    std::string m_MusicBubblePrefab;  // template path of a bubble
    std::vector<Engine::Ref<Engine::Transform>> m_MusicBubbleSpawnPositions;
    int m_CountMusicBubblesInPool = 100;
    int m_StartCountSpawnPerSeconds = 1;
    float m_MinVolume = 0.5f;
    float m_MinPitch = 0.9f;

    // ---- State ----
    std::vector<Engine::Ref<MusicBubble>> m_PoolMusicBubbles;  // the free bubbles, each once
    int m_CountSpawnPerSeconds = 1;
    float m_CurrentVolume = 1;
    float m_CurrentPitch = 1;

    // A beat of strength `beatPower` (about 0..1).
    void BeatDetected(float beatPower);
    // The source's volume; its pitch follows m_CurrentVolume from m_MinPitch at m_MinVolume to 1.
    void SetVolume(float volume);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    static Engine::Routine DecreaseVolume(MusicBubbleSpawner* self);
    void RestartDecrease();
    void OnBubbleClick(MusicBubble* bubble);
    void Free(MusicBubble* bubble);

    std::vector<Engine::Ref<MusicBubble>> m_AllBubbles;
    Engine::RoutineHandle m_Decrease;
    bool m_ToldPoolIsEmpty = false;
};

}  // namespace MusicBubbleGame
