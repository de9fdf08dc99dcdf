/*
 * Draws a random location index and resolves an index to a location, painting the background on
 * the way.
 */
#include "games/maze/MazeLocation.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "games/maze/Cell.h"
#include "games/maze/Character.h"
#include "shell/playkit/finger/FingerUtils.h"

namespace Maze {

int MazeLocationController::GetLocationIndexExcept(int exceptIndex) const {
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(m_Locations.size()); ++i)
        if (i != exceptIndex) others.push_back(i);
    // With 3 locations and index 1 excluded, either 0 or 2 comes out; -1 excludes none.
    others = Zelq_Tutorials::FingerUtils::Shuffle(others);
    return others.empty() ? 0 : others.front();
}

MazeLocation* MazeLocationController::GetLocation(int index) {
    if (m_Locations.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(m_Locations.size())) index = 0;
    MazeLocation* location = m_Locations[static_cast<size_t>(index)].Get();
    // An empty slot gives null and leaves the background colour as it was.
    if (location)
        if (auto* bg = m_MainBG.Get()) bg->color = location->BGColor();
    return location;
}

}  // namespace Maze
