#pragma once
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "framework/utils/RandomList.h"

// A persistent player that chains random tracks of its list, one after another, for the whole run.
class MusicManager : public Engine::Component {
public:
    std::vector<std::string> m_Musics;  // scene data
    Zelq::Utility::RandomList<std::string> random;

    void Awake() override;
    void Start() override;
    // Plays the next track and chains the one after it.
    void PlayMusic();
    [[nodiscard]] const Zelq::Audio::PlayingSound& playing() const { return m_Playing; }

private:
    Zelq::Audio::PlayingSound m_Playing;
};
