/*
 * Runs the scene as a chain of levels. Awake instantiates the level templates switched off, Start
 * picks a location and takes the first level, and the ready and complete events of that level
 * drive the horn button and lead to FinishLevel. There the chain either takes another level or,
 * after a racing level, marks the location played, selects the next and shows the congratulation.
 * m_BufferLevelMaps holds repair levels still to be played, and m_NeedNextLocation carries the
 * racing choice from NextLevel to FinishLevel.
 */
#include "games/repair/GroundTileGame.h"

#include <algorithm>

#include "audio/game/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/utils/Utils.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace PutRightDetails {

Engine::Event<int>& GroundTileGame::OnChangeLocation() {
    static Engine::ClassWide<Engine::Event<int>> event([](auto& e) { e.RemoveAllListeners(); });
    return *event;
}

std::string GroundTileGame::LocationKey(LocationType type) {
    return Engine::SceneManager::GetActiveScene().name() + BaseLevelMap::LocationName(type);
}

void GroundTileGame::Awake() {
    // A template that can't be instantiated or has no BaseLevelMap is left out of the list. The
    // rest stay switched off until TakeLevel activates the chosen one.
    const auto make = [this](const std::vector<std::string>& templates, std::vector<Engine::Ref<BaseLevelMap>>& into) {
        for (const auto& path : templates) {
            auto* object = Engine::Resources::Instantiate(path, transform());
            if (!object) continue;
            object->SetActive(false);
            if (auto* level = object->GetComponent<BaseLevelMap>()) into.emplace_back(level);
        }
    };
    make(m_PrefabLevelMaps, m_LevelMaps);
    make(m_PrefabLevelMapRacing, m_LevelMapsRacing);
    m_BufferLevelMaps = Zelq::Utils::CopyList(m_LevelMaps);
}

void GroundTileGame::Start() {
    if (auto* button = m_BeepButtonTransform.Get()) button->SetLocalScale({0, 0, 0});
    SelectNextLocation();
    TakeLevel();
}

void GroundTileGame::OnDisable() {
    if (m_Voice.IsPlaying()) m_Voice.Stop();
}

void GroundTileGame::SelectLocation(int location) {
    SelectLocation(static_cast<LocationType>(std::clamp(location, 0, static_cast<int>(BaseLevelMap::LOCATIONS.size()) - 1)));
}

void GroundTileGame::SelectLocation(LocationType location) {
    m_CurrentTypeLocation = location;
    OnChangeLocation().Invoke(static_cast<int>(location));
}

void GroundTileGame::SelectNextLocation() {
    for (LocationType location : BaseLevelMap::LOCATIONS) {
        if (Engine::PlayerPrefs::GetInt(LocationKey(location), 0) == 1) continue;
        // The location held until now counts as played, also on the very first visit.
        Engine::PlayerPrefs::SetInt(LocationKey(m_CurrentTypeLocation), 1);
        SelectLocation(location);
        return;
    }
    for (LocationType location : BaseLevelMap::LOCATIONS) Engine::PlayerPrefs::SetInt(LocationKey(location), 0);
    // With the marks cleared the first location reads 0, so this second call selects it and
    // doesn't recurse again.
    SelectNextLocation();
}

BaseLevelMap* GroundTileGame::NextLevel() {
    const auto here = [this](const Engine::Ref<BaseLevelMap>& ref) {
        auto* level = ref.Get();
        return level && level->Type() == m_CurrentTypeLocation;
    };
    // The buffer is refilled once it has no level of this location left, leaving out the level
    // just played. With two levels played as A then B, the third pick is A.
    if (std::none_of(m_BufferLevelMaps.begin(), m_BufferLevelMaps.end(), here)) {
        m_BufferLevelMaps = Zelq::Utils::CopyList(m_LevelMaps);
        auto* justPlayed = m_CurrentLevelMap.Get();
        auto without = m_BufferLevelMaps;
        std::erase_if(without, [justPlayed](const Engine::Ref<BaseLevelMap>& r) { return r.Get() == justPlayed; });
        // A location with one repair level only plays it again rather than run out of levels.
        if (std::any_of(without.begin(), without.end(), here)) m_BufferLevelMaps = std::move(without);
    }
    // The counter includes finished levels of both kinds. With the default 3, counts 0, 1 and 2
    // give repair levels and count 3 gives the racing one, since 3 % 3 is 0. The first test keeps
    // count 0 from matching, and the test for a positive setting avoids a division by zero.
    if (m_CurrentCountPlayingLevels != 0 && m_CountPlaingLevelForRacingMap > 0 &&
        m_CurrentCountPlayingLevels % m_CountPlaingLevelForRacingMap == 0) {
        m_NeedNextLocation = true;
        auto found = std::find_if(m_LevelMapsRacing.begin(), m_LevelMapsRacing.end(), here);
        return found == m_LevelMapsRacing.end() ? nullptr : found->Get();
    }
    auto found = std::find_if(m_BufferLevelMaps.begin(), m_BufferLevelMaps.end(), here);
    return found == m_BufferLevelMaps.end() ? nullptr : found->Get();
}

void GroundTileGame::TakeLevel() {
    // NextLevel takes the first match in the buffer, so this shuffle is what makes the order vary.
    Zelq::Utils::ShuffleThis(m_BufferLevelMaps);
    auto* level = NextLevel();
    if (!level) {
        Engine::Log::Error(std::string("PutRightDetails: no level for the location ") +
                           BaseLevelMap::LocationName(m_CurrentTypeLocation));
        return;
    }
    m_CurrentLevelMap = level;
    std::erase_if(m_BufferLevelMaps, [level](const Engine::Ref<BaseLevelMap>& r) { return r.Get() == level; });
    level->gameObject()->SetActive(true);
    level->StartLevel();
    if (!level->VoiceComment().empty())
        m_Voice = Zelq::AudioController::PlaySound(level->VoiceComment(), Zelq::StreamGroup::VOICE, 1.0f, false);
    // Added after StartLevel has returned, so an event raised inside that call would not reach
    // these methods.
    level->OnLevelReady.AddListener(Engine::Event<>::Listener::Bind(this, &GroundTileGame::LevelReady));
    level->OnLevelComplete.AddListener(Engine::Event<>::Listener::Bind(this, &GroundTileGame::LevelComplete));
}

void GroundTileGame::LevelReady() {
    // TakeLevel binds again whenever the same level is taken, so without this removal a replayed
    // level would call LevelReady twice.
    if (auto* level = m_CurrentLevelMap.Get())
        level->OnLevelReady.RemoveListener(Engine::Event<>::Listener::Bind(this, &GroundTileGame::LevelReady));
    CoroutineExtensions::DelayedCall(this, HORN_BUTTON_DELAY, [this] {
        if (auto* button = m_BeepButtonTransform.Get())
            Engine::Tween::Scale(button, {.to = {1, 1, 1}, .duration = HORN_BUTTON_TWEEN, .ease = Engine::Ease::OutBack});
    });
}

void GroundTileGame::LevelComplete() {
    if (auto* level = m_CurrentLevelMap.Get())
        level->OnLevelComplete.RemoveListener(Engine::Event<>::Listener::Bind(this, &GroundTileGame::LevelComplete));
    if (auto* button = m_BeepButtonTransform.Get())
        Engine::Tween::Scale(button, {.to = {0, 0, 0}, .duration = HORN_BUTTON_TWEEN, .ease = Engine::Ease::InBack});
    m_OnLevelComplete.Invoke();
    // The 1.5 second wait outlasts the 0.5 second shrink of the horn button, so the button is gone
    // before the next level starts.
    CoroutineExtensions::DelayedCall(this, NEXT_LEVEL_DELAY, [this] { FinishLevel(); });
}

void GroundTileGame::FinishLevel() {
    ++m_CurrentCountPlayingLevels;
    if (auto* level = m_CurrentLevelMap.Get()) level->gameObject()->SetActive(false);
    if (!m_NeedNextLocation) {
        TakeLevel();
        return;
    }
    m_NeedNextLocation = false;
    // Written before the search in SelectNextLocation, which therefore passes over the location
    // just finished unless all are played and the marks start again.
    Engine::PlayerPrefs::SetInt(LocationKey(m_CurrentTypeLocation), 1);
    SelectNextLocation();
    Congratulation::ActivateContinueButton([] { Zelq::SceneLoader::SwitchToScene(Zelq::SceneLoader::GetCurrentScene(), -1.0f); });
    Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
    Congratulation::Show();
}

void GroundTileGame::Beep() {
    // A press while the horn still sounds is ignored, so beeps do not overlap.
    if (m_BeepSound && m_BeepSound.IsPlaying()) return;
    m_BeepSound =
        Zelq::AudioController::PlaySound(BaseLevelMap::HornSound(m_CurrentTypeLocation), Zelq::StreamGroup::FX, 1.0f, false);
}

void GroundTileGame::StopBeep() {
    if (m_BeepSound && m_BeepSound.IsPlaying()) m_BeepSound.Stop();
}

}  // namespace PutRightDetails
