/*
 * Turns a running template index into locations set out along x, and keeps that index in
 * PlayerPrefs between visits; Init loads it before the first spawn.
 */
#include "games/connectpoints/LocationSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "games/connectpoints/Location.h"

namespace ConnectPoints {

std::string LocationSpawner::TemplatePath(int index) {
    return std::string(RESOURCES_PATH) + RESOURCE_NAME + std::to_string(index);
}

void LocationSpawner::Init() { m_Index = Engine::PlayerPrefs::GetInt(LOCATION_SAVE_KEY, 0); }

Location* LocationSpawner::SpawnLocation() {
    const std::string path = TemplatePath(m_Index);
    // Assumed failed until the end, so each early return leaves the flag set for
    // SaveNextLocationIndex.
    m_LastSpawnFailed = true;
    if (!Engine::Resources::HasTemplate(path)) return nullptr;
    Engine::GameObject* go = Engine::Resources::Instantiate(path);
    Location* location = go ? go->GetComponent<Location>() : nullptr;
    if (!location) {
        Engine::Log::Warning("ConnectPoints: the template " + path + " has no location at its root");
        if (go) Engine::Destroy(go);
        return nullptr;
    }
    go->transform()->SetPosition({m_Distance * static_cast<float>(m_DistanceIndex), 0, 0});
    ++m_Index;
    ++m_DistanceIndex;
    m_LastSpawnFailed = false;
    return location;
}

void LocationSpawner::SaveNextLocationIndex() {
    // m_Index is one past the last spawn: with template 3 spawned it is 4, and 3 is stored. A
    // failed last spawn, or an index above m_MaxLocationIndex, stores 0 and starts over.
    Engine::PlayerPrefs::SetInt(LOCATION_SAVE_KEY, m_LastSpawnFailed || m_MaxLocationIndex < m_Index ? 0 : m_Index - 1);
    Engine::PlayerPrefs::Save();
}

}  // namespace ConnectPoints
