/*
 * Forwards sprite reads and writes to the item's image and passes taps to the event that all items
 * share.
 */
#include "games/puzzle/menu/PuzzleMenuItem.h"

#include "engine/core/Reset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace PuzzleGame {

Engine::Event<PuzzleMenuItem*>& PuzzleMenuItem::OnAnyClick() {
    // One event serves every item, so a listener subscribes once and tells the items apart by the
    // pointer it receives.
    static Engine::ClassWide<Engine::Event<PuzzleMenuItem*>> e(
        [](Engine::Event<PuzzleMenuItem*>& event) { event.RemoveAllListeners(); });
    return *e;
}

std::shared_ptr<Engine::Sprite> PuzzleMenuItem::Sprite() const {
    auto* image = m_Image.Get();
    return image ? image->sprite() : nullptr;
}

void PuzzleMenuItem::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* image = m_Image.Get()) image->SetSprite(std::move(sprite));
}

void PuzzleMenuItem::Button_OnClick() { OnAnyClick().Invoke(this); }

}  // namespace PuzzleGame
