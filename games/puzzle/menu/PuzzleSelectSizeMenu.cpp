/*
 * Puts one sprite into the preview images and, while enabled, listens for the size buttons'
 * class-wide click to switch them off.
 */
#include "games/puzzle/menu/PuzzleSelectSizeMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "games/puzzle/menu/PuzzleSelectSizeBtn.h"

void PuzzleSelectSizeMenu::Init(const std::shared_ptr<Engine::Sprite>& sprite) {
    for (auto& image : m_Images)
        if (image) image->SetSprite(sprite);
}

void PuzzleSelectSizeMenu::DisableButtons() {
    for (auto& button : m_SelectedButtons)
        if (button)
            if (auto* b = button->m_Button.Get()) b->SetInteractable(false);
}

void PuzzleSelectSizeMenu::OnEnable() {
    // m_Click holds the subscription, so resetting it in OnDisable ends the listening.
    m_Click = PuzzleSelectSizeBtn::OnClick().Subscribe(Engine::Action::Bind(this, &PuzzleSelectSizeMenu::DisableButtons));
}

void PuzzleSelectSizeMenu::OnDisable() { m_Click.Reset(); }
