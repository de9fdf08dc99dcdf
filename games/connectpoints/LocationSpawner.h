#pragma once
// Places the connect-the-dots locations: the template "Locations/Location-<index>" for the next
// index, m_Distance units to the right of the one before (the first of every scene load at x = 0),
// and keeps the index the next visit starts at.
#include <string>

#include "engine/core/Component.h"

namespace ConnectPoints {

class Location;

class LocationSpawner : public Engine::Component {
public:
    static constexpr const char* LOCATION_SAVE_KEY = "ConnectPoints_Location_Save_Key";
    static constexpr const char* RESOURCES_PATH = "Locations/";
    static constexpr const char* RESOURCE_NAME = "Location-";

    float m_Distance = 20.48f;   // world units between consecutive locations
    int m_MaxLocationIndex = 0;  // past it the saved index goes back to 0

    [[nodiscard]] int Index() const { return m_Index; }
    [[nodiscard]] int DistanceIndex() const { return m_DistanceIndex; }
    [[nodiscard]] static std::string TemplatePath(int index);

    // The next index is the stored one (0 when absent).
    void Init();
    // The next template placed and both counters moved on; null (and nothing changed) when there
    // is no template of that index.
    Location* SpawnLocation();
    // Stores the index of the location that was placed last and not played, or 0 past the bound
    // (and after a spawn that found no template, so a visit never starts at a missing one).
    void SaveNextLocationIndex();
    // Starts the count again from template 0 (when the stored index names no template).
    void Restart() { m_Index = 0; }

private:
    int m_Index = 0;
    int m_DistanceIndex = 0;
    bool m_LastSpawnFailed = false;
};

}  // namespace ConnectPoints
