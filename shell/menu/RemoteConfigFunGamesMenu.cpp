/*
 * Copies one integer rate per game scene from the remote configuration into a class-wide list.
 * Initialize registers the completion handler and then starts the fetch; the handler picks one of
 * two paths, both of which run Fill and differ only in a log message. Fill walks the fixed scene
 * table, so the list takes that table's order when first filled and keeps it on later fetches.
 */
#include "shell/menu/RemoteConfigFunGamesMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

using Zelq::Scenes;

const std::vector<std::pair<Scenes, int>>& RemoteConfigFunGamesMenu::m_DeffaultScenesRate() {
    static const std::vector<std::pair<Scenes, int>> table{
        {Scenes::LearnEnglishLetter, 0},
        {Scenes::PuzzleMenu, 1},
        {Scenes::LearnNumbers, 2},
        {Scenes::Painter, 3},
        {Scenes::ConnectPoints, 4},
        {Scenes::Fireworks, 5},
        {Scenes::MatchTwo, 6},
        {Scenes::Phone, 7},
        {Scenes::Maze, 8},
        {Scenes::PutRightDetails, 9},
        {Scenes::PuzzleShape, 10},
        {Scenes::Sorter, 11},
        {Scenes::SorterOnCar, 12},
        {Scenes::MusicBubble, 13},
        {Scenes::FrenchHorn, 14},
        {Scenes::MusicSpinner, 15},
        {Scenes::NeonPainting, 16},
    };
    return table;
}

std::vector<std::pair<Scenes, int>>& RemoteConfigFunGamesMenu::ScenesRate() {
    static Engine::ClassWide<std::vector<std::pair<Scenes, int>>> rates;
    return *rates;
}

void RemoteConfigFunGamesMenu::Initialize() {
    auto& ev = Engine::RemoteConfig::FetchCompleted();
    auto handler = Engine::Delegate<Engine::RemoteConfig::FetchResponse>::Function(&ConfigManagerOnFetchCompleted);
    // Removing the handler before adding it keeps one registration when Initialize runs again; it
    // is in place before the fetch starts, so the completion finds it.
    ev.RemoveListener(handler);
    ev.AddListener(handler);
    Engine::RemoteConfig::FetchConfigs({}, {});
}

namespace {
// Stores each table scene's fetched rate (0 when missing), replacing an earlier value.
void Fill() {
    auto& rates = RemoteConfigFunGamesMenu::ScenesRate();
    for (auto& [scene, unused] : RemoteConfigFunGamesMenu::m_DeffaultScenesRate()) {
        (void)unused;
        // The scene's name is the key, and the table's own number is no fallback: Maze stands
        // there with 8 but gets 0 when its key is missing.
        int value = Engine::RemoteConfig::GetInt(std::string(Zelq::SceneName(scene)), 0);
        // Overwriting by scene keeps the list at 17 entries after a second fetch instead of
        // growing it to 34.
        auto it = std::find_if(rates.begin(), rates.end(), [s = scene](auto& p) { return p.first == s; });
        if (it != rates.end()) it->second = value;
        else rates.emplace_back(scene, value);
    }
}
}  // namespace

void RemoteConfigFunGamesMenu::UpdateScenesRate() {
    Fill();
    Engine::Log::Message("Update Scenes Rate Success");
}

void RemoteConfigFunGamesMenu::AddScenesRate() { Fill(); }

void RemoteConfigFunGamesMenu::ConfigManagerOnFetchCompleted(Engine::RemoteConfig::FetchResponse response) {
    if (response.origin == Engine::RemoteConfig::ConfigOrigin::Remote) UpdateScenesRate();
    else AddScenesRate();
}
