#pragma once
// The road repair scene: picks the location not yet played, then plays three repair levels of it
// in a shuffled order, then its racing level, then the congratulation overlay; the location then
// counts as played so the next visit opens the next one. Each location's "played" mark is an
// integer preference under the scene's name followed by the location's name ("PutRightDetailsSea").
//
// Timings (seconds of game time): the horn button grows 0.5 after a level is ready (in 0.5) and
// shrinks when it completes (in 0.5); the next level comes 1.5 after a level completes.
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "games/repair/BaseLevelMap.h"

namespace PutRightDetails {

class LevelMapRacing;

class GroundTileGame : public Engine::Component {
public:
    using LocationType = BaseLevelMap::LocationType;
    static constexpr float HORN_BUTTON_DELAY = 0.5f;
    static constexpr float HORN_BUTTON_TWEEN = 0.5f;
    static constexpr float NEXT_LEVEL_DELAY = 1.5f;

    // ---- Scene data ----
    std::vector<std::string> m_PrefabLevelMaps;       // repair level templates, any location
    std::vector<std::string> m_PrefabLevelMapRacing;  // racing level templates
    Engine::Ref<Engine::Transform> m_BeepButtonTransform;
    int m_CountPlaingLevelForRacingMap = 3;
    Engine::Event<> m_OnLevelComplete;  // raised at the end of every level

    // Raised whenever the location changes (the location's value).
    static Engine::Event<int>& OnChangeLocation();

    // The stored key of a location in the active scene ("PutRightDetails" + "Field").
    [[nodiscard]] static std::string LocationKey(LocationType type);

    // Makes the location current; the level being played goes on, the next one is of the new place.
    void SelectLocation(int location);
    void SelectLocation(LocationType location);
    void Beep();
    void StopBeep();

    // ---- State, for the scene's look and for tests ----
    [[nodiscard]] LocationType CurrentLocation() const { return m_CurrentTypeLocation; }
    [[nodiscard]] BaseLevelMap* CurrentLevel() const { return m_CurrentLevelMap.Get(); }
    [[nodiscard]] int PlayedLevels() const { return m_CurrentCountPlayingLevels; }
    [[nodiscard]] const std::vector<Engine::Ref<BaseLevelMap>>& LevelMaps() const { return m_LevelMaps; }
    [[nodiscard]] const Zelq::Audio::PlayingSound& BeepSound() const { return m_BeepSound; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void SelectNextLocation();
    void TakeLevel();
    [[nodiscard]] BaseLevelMap* NextLevel();
    void LevelReady();
    void LevelComplete();
    void FinishLevel();

    std::vector<Engine::Ref<BaseLevelMap>> m_LevelMaps;
    std::vector<Engine::Ref<BaseLevelMap>> m_LevelMapsRacing;
    std::vector<Engine::Ref<BaseLevelMap>> m_BufferLevelMaps;
    Engine::Ref<BaseLevelMap> m_CurrentLevelMap;
    int m_CurrentCountPlayingLevels = 0;
    bool m_NeedNextLocation = false;
    Zelq::Audio::PlayingSound m_BeepSound;
    Zelq::Audio::PlayingSound m_Voice;
    LocationType m_CurrentTypeLocation = LocationType::Field;
};

}  // namespace PutRightDetails
