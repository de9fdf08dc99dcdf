#pragma once
// The jigsaw menu's size panel: the chosen picture in every preview, and once a size is tapped no
// size button reacts any more, so only one size can be taken.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class Sprite;
namespace UI {
class Image;
}
}  // namespace Engine
class PuzzleSelectSizeBtn;

class PuzzleSelectSizeMenu : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::UI::Image>> m_Images;
    std::vector<Engine::Ref<PuzzleSelectSizeBtn>> m_SelectedButtons;

    // Shows `sprite` in every preview image.
    void Init(const std::shared_ptr<Engine::Sprite>& sprite);
    void DisableButtons();

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription m_Click;
};
