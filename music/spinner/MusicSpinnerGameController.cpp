/*
 * Runs the game as a cycle of locations. SelectLocation swaps the location and its music, then
 * InitLocation listens to the new spinners and hands out their tunes. The start and stop events
 * keep a count of turning spinners, which switches the dance and, back at zero, brings the next
 * swap.
 */
#include "music/spinner/MusicSpinnerGameController.h"

#include <fmt/format.h>

#include "audio/core/AudioControllerBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/utils/Utils.h"
#include "music/spinner/MusicSpinner.h"

namespace MusicSpinnerGame {
namespace {
using Handler = Engine::Delegate<>;
}

void MusicSpinnerGameController::Start() {
    SelectLocation();
    InitLocation();
}

void MusicSpinnerGameController::OnDisable() {
    if (m_Sound.IsPlaying()) m_Sound.Stop();
}

void MusicSpinnerGameController::SelectLocation() {
    // Shuffled before the current location rejoins at the back, so the front is another one unless
    // the list was empty. With B and C waiting and A on screen, the result is B, C, A or C, B, A.
    Zelq::Utils::ShuffleThis(m_Locations);
    if (auto* current = m_CurrentLocation.Get()) {
        current->gameObject()->SetActive(false);
        m_Locations.push_back(m_CurrentLocation);
    }
    m_CurrentLocation = {};
    m_Spinners.clear();
    if (m_Locations.empty()) {
        Engine::Log::Error("Music spinner: no location to show");
        return;
    }
    m_CurrentLocation = m_Locations.front();
    m_Locations.erase(m_Locations.begin());
    auto* location = m_CurrentLocation.Get();
    if (!location) return;
    location->gameObject()->SetActive(true);
    m_Spinners = location->m_Spinners;
    // The old music stops before its handle is replaced, so a location without music is silent.
    if (m_Sound.IsPlaying()) m_Sound.Stop();
    if (!location->Sound.empty()) m_Sound = Zelq::Audio::AudioControllerBase::PlayMusic(location->Sound, MUSIC_VOLUME, true);
}

void MusicSpinnerGameController::InitLocation() {
    m_CountActiveSpinner = 0;
    for (size_t i = 0; i < m_Spinners.size(); ++i) {
        auto* spinner = m_Spinners[i].Get();
        if (!spinner) continue;
        spinner->OnStartPlay.AddListener(Handler::Bind(this, &MusicSpinnerGameController::OnSpinnerStart));
        spinner->OnStopPlay.AddListener(Handler::Bind(this, &MusicSpinnerGameController::OnSpinnerStop));
        if (i < m_SoundsForSpinner.size()) {
            spinner->SetSound(m_SoundsForSpinner[i]);
        } else {
            Engine::Log::Warning(fmt::format("Music spinner: no tune for spinner {} ({} tunes); it turns in silence", i,
                                             m_SoundsForSpinner.size()));
        }
    }
}

void MusicSpinnerGameController::DeactivateCurrentSpinners() {
    for (auto& ref : m_Spinners)
        if (auto* spinner = ref.Get()) {
            spinner->OnStartPlay.RemoveListener(Handler::Bind(this, &MusicSpinnerGameController::OnSpinnerStart));
            spinner->OnStopPlay.RemoveListener(Handler::Bind(this, &MusicSpinnerGameController::OnSpinnerStop));
        }
}

void MusicSpinnerGameController::OnSpinnerStart() {
    ++m_CountActiveSpinner;
    // With three spinners the dance begins when the count reaches 3; falling to 2 or 1 does not
    // end it, only 0 does.
    if (m_CountActiveSpinner == static_cast<int>(m_Spinners.size())) Dance(true);
}

void MusicSpinnerGameController::OnSpinnerStop() {
    --m_CountActiveSpinner;
    if (m_CountActiveSpinner > 0) return;
    m_CountActiveSpinner = 0;
    Dance(false);
    // Has to come before SelectLocation, which replaces m_Spinners: the old spinners could no
    // longer be reached to remove their listeners, and InitLocation adds them again when a
    // location returns.
    DeactivateCurrentSpinners();
    SelectLocation();
    InitLocation();
}

void MusicSpinnerGameController::Dance(bool dance) {
    if (auto* dancer = m_Dorlo.Get()) dancer->SetBool(DANCE, dance);
}

}  // namespace MusicSpinnerGame
