#pragma once
// One picture of the jigsaw menu's carousel: its image and the picture's voice. A tap on it raises
// the class-wide OnAnyClick with the item.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class Sprite;
namespace UI {
class Image;
}
}  // namespace Engine

namespace PuzzleGame {

class PuzzleMenuItem : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> m_Image;
    std::string m_Voice;  // the picture's voice name; empty by default

    static Engine::Event<PuzzleMenuItem*>& OnAnyClick();

    [[nodiscard]] std::shared_ptr<Engine::Sprite> Sprite() const;
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    [[nodiscard]] const std::string& Voice() const { return m_Voice; }

    // The item's button calls it.
    void Button_OnClick();
};

}  // namespace PuzzleGame
