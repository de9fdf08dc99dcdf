#pragma once
// The listen button's look: one picture while a melody plays, another while it does not.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Sprite;
namespace UI {
class Image;
}
}  // namespace Engine

namespace MusicalInstruments {

class PlaybackButton : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> m_Image;
    std::shared_ptr<Engine::Sprite> m_IsPlayingSprite;
    std::shared_ptr<Engine::Sprite> m_IsNotPlayingSprite;

    void SetIsPlaying(bool playing);
};

}  // namespace MusicalInstruments
