#pragma once
// One background of the music bubble game with its own bubbles: shown when the game picks it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace MusicBubbleGame {

class MusicBubbleLocation : public Engine::Component {
public:
    std::string m_BubblePrefab;  // template path of this location's bubble
    std::vector<Engine::Ref<Engine::Transform>> m_SpawnPositions;
    std::string m_BGMusic;  // music name for the audio facade; empty: no music
};

}  // namespace MusicBubbleGame
