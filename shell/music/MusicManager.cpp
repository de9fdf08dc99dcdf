#include "shell/music/MusicManager.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/core/GameObject.h"

void MusicManager::Awake() {
    Engine::DontDestroyOnLoad(gameObject());
    random = Zelq::Utility::RandomList<std::string>(m_Musics);
}

void MusicManager::Start() { PlayMusic(); }

void MusicManager::PlayMusic() {
    if (random.empty()) return;  // nothing to chain
    m_Playing = Zelq::Audio::AudioControllerBase::PlayMusic(random.Get(), 1.0f, false);
    // The chain holds the player weakly: a completion after the player is gone ends it.
    Engine::Ref<MusicManager> self = this;
    m_Playing.OnComplete(Engine::Action([self] {
        if (auto* player = self.Get()) player->PlayMusic();
    }));
}
