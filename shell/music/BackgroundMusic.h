#pragma once
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "framework/scenes/Scenes.h"

// One looping list of tracks for the whole run, started by the first of these components to run,
// paused in the scenes that make their own music (the musical toys) and resumed elsewhere.
class BackgroundMusic : public Engine::Component {
public:
    static constexpr float MUSIC_VOLUME = 0.2f;

    void Start() override;

    // ---- Class-wide state, for the scene handler and tests ----
    [[nodiscard]] static std::vector<std::string>& m_LoopMusicList();  // "Hello3", "Hello4", "Hello5"
    [[nodiscard]] static const std::vector<Zelq::Scenes>& m_ScenesIgnoreMusic();
    [[nodiscard]] static Zelq::Audio::PlayingSound& m_PlayingSound();
    // Pauses the music in a scene of m_ScenesIgnoreMusic (by name, ignoring case), resumes it elsewhere.
    static void OnActiveSceneChanged(Engine::Scene from, Engine::Scene to);
};
