#pragma once
// The remote order of the fun-games menu: one integer rate per game scene, fetched once at start.
// The menu shows the games in ascending order of rate.
#include <utility>
#include <vector>

#include "engine/services/RemoteConfig.h"
#include "framework/scenes/Scenes.h"

class RemoteConfigFunGamesMenu {
public:
    struct UserAttributes {};
    struct AppAttributes {};

    // The scenes whose rates are fetched, in this order (their values are never read).
    static const std::vector<std::pair<Zelq::Scenes, int>>& m_DeffaultScenesRate();
    // Rates by scene, in the order above; empty until the first fetch completes.
    static std::vector<std::pair<Zelq::Scenes, int>>& ScenesRate();

    // Start-up hook after the first scene loads (not gated).
    static void Initialize();
    static void ConfigManagerOnFetchCompleted(Engine::RemoteConfig::FetchResponse response);
    static void UpdateScenesRate();
    static void AddScenesRate();
};
