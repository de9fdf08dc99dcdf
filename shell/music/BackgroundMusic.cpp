/*
 * Runs one shuffled, looping playlist and pauses or resumes it as the active scene changes. The
 * track list, the playing handle and the scene subscription live in a single class-wide State, so
 * all components of this class share them. Start does nothing while the handle is live; otherwise
 * it shuffles, starts the music and subscribes the static scene handler, which works on the same
 * handle.
 */
#include "shell/music/BackgroundMusic.h"

#include <algorithm>

#include "audio/core/AudioControllerBase.h"
#include "engine/core/Ascii.h"
#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "framework/settings/AudioGroupSettings.h"
#include "framework/utils/EnumNames.h"
#include "framework/utils/Utils.h"

namespace {
// The subscription is kept here rather than in the component, because the scene handler must go on
// working after the component that started the music is gone.
struct State {
    std::vector<std::string> loopMusicList{"Hello3", "Hello4", "Hello5"};
    Zelq::Audio::PlayingSound playing;
    Engine::Subscription sceneChanged;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}
}  // namespace

std::vector<std::string>& BackgroundMusic::m_LoopMusicList() { return S().loopMusicList; }

const std::vector<Zelq::Scenes>& BackgroundMusic::m_ScenesIgnoreMusic() {
    using Zelq::Scenes;
    static const std::vector<Scenes> scenes{Scenes::Piano,           Scenes::Guitar,      Scenes::Xylophone,
                                            Scenes::Drums,           Scenes::Flute,       Scenes::FrenchHorn,
                                            Scenes::PianoPlayMelody, Scenes::MusicBubble, Scenes::MusicSpinner};
    return scenes;
}

Zelq::Audio::PlayingSound& BackgroundMusic::m_PlayingSound() { return S().playing; }

void BackgroundMusic::Start() {
    State& s = S();
    // A further component that starts while the music is live leaves here, so the playlist is
    // neither restarted nor doubled.
    if (s.playing.IsLive()) return;  // already playing
    // This reorders the shared list itself, so m_LoopMusicList shows the shuffled order from here
    // on.
    Zelq::Utils::ShuffleThis(s.loopMusicList);
    s.playing = Zelq::Audio::AudioControllerBase::Play(s.loopMusicList)
                    .Group(Zelq::Audio::AudioGroupSettings::MUSIC)
                    .Loop(true)
                    .IgnorePause(true)
                    .Volume(MUSIC_VOLUME)
                    .Start();
    // Held once for the run; a restart after the music died elsewhere replaces it.
    s.sceneChanged = Engine::SceneManager::activeSceneChanged().Subscribe(
        Engine::Delegate<Engine::Scene, Engine::Scene>::Function(&BackgroundMusic::OnActiveSceneChanged));
}

// Scene names that are no Scenes member ("InitScene", "Boot") read as None and resume the music.
void BackgroundMusic::OnActiveSceneChanged(Engine::Scene, Engine::Scene to) {
    const std::string name = to.name();
    const auto& ignore = m_ScenesIgnoreMusic();
    // The result is passed on at each change, true or false: going from FrenchHorn to MusicBubble
    // asks for a pause again, and going on to Maze asks for a resume.
    const bool pause = std::any_of(ignore.begin(), ignore.end(),
                                   [&](Zelq::Scenes s) { return Engine::Ascii::EqualsIgnoreCase(Zelq::SceneName(s), name); });
    S().playing.Pause(pause);
}
