/*
 * Builds two kinds of objects for the puzzle game: the draggable pieces of the board and the
 * picture cards of its menu. A piece joins a drag component to a game component through listeners,
 * so the drag reports what the finger does and the piece decides what follows. A menu card joins a
 * button to its menu item in the same way. There is one template for all pieces, but one for each
 * entry of PUZZLE_PICTURES, keyed by the picture's name, so those names must differ.
 */
#include "content/templates/PuzzleTemplates.h"

#include "audio/game/ButtonClickSound.h"
#include "content/kit/Kit.h"
#include "content/scenes/PuzzleArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "games/puzzle/PuzzlePart.h"
#include "games/puzzle/menu/PuzzleMenuItem.h"
#include "shell/playkit/drag/DragNDrop2D.h"
#include "shell/widgets/PressAnimation.h"

namespace Content::Templates {

namespace {

// A piece: its look, the drag that carries it, and the drag's events wired to the piece.
Engine::GameObject* BuildPiece(Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("PuzzlePart", parent);
    go->transform()->SetLocalScale({PUZZLE_PART_SCALE, PUZZLE_PART_SCALE, PUZZLE_PART_SCALE});
    // The renderer gets no sprite here, so a new piece shows nothing until its creator supplies
    // one.
    go->AddComponent<Engine::SpriteRenderer>()->sortingOrder = 10;
    auto* drag = go->AddComponent<PlayIC::DragNDrop2D>();
    drag->m_MovementAnimation.Duration = 0.35f;
    auto* part = go->AddComponent<PuzzlePart>();
    // The listeners capture the bare pointer, which works because the drag and the piece sit on
    // the same object. At the start of a drag the piece changes its layer and its scale.
    drag->OnBeginDrag.AddListener([part](PlayIC::DragNDrop2D*) {
        part->ChangeLayer();
        part->Scaling();
    });
    // The place is checked when the finger lifts, while the sorting order is restored by the
    // separate end-of-drag event. A change to either step should keep to its own event.
    drag->OnPointerUpEvent.AddListener([part](PlayIC::DragNDrop2D*) { part->CheckRightPosition(); });
    drag->OnEndDrag.AddListener([part](PlayIC::DragNDrop2D*) { part->SetDefaultSortingOrder(); });
    return go;
}

// A carousel item: the picture on a white card; the whole card takes the tap.
Engine::GameObject* BuildPicture(Engine::Transform* parent, const Scenes::PuzzlePicture& picture) {
    const Engine::Vector2 size = Scenes::PUZZLE_PICTURE_SIZE;
    auto* go = Engine::GameObject::CreateUI(std::string("Picture ") + picture.name, parent);
    go->rectTransform()->SetSizeDelta(PUZZLE_MENU_ITEM_SIZE);
    auto* card = go->AddComponent<Engine::UI::Image>();
    // The panel is larger than the picture by the frame's width on both sides, hence twice the
    // frame in each direction, and this leaves a white border around it.
    card->SetSprite(
        Kit::PanelSprite(size + Engine::Vector2{2 * PUZZLE_MENU_FRAME, 2 * PUZZLE_MENU_FRAME}, Palette::White, Palette::White));
    auto* pictureObject = Engine::GameObject::CreateUI("Picture", go->transform());
    pictureObject->rectTransform()->SetSizeDelta(size);
    auto* image = pictureObject->AddComponent<Engine::UI::Image>();
    image->SetSprite(Scenes::PuzzlePictureSprite(picture.name));
    // The picture lies over the card and would catch the touch first; with this off, touches reach
    // the card's image, which is on the same object as the button.
    image->raycastTarget = false;
    auto* button = go->AddComponent<Engine::UI::Button>();
    // The button's own state change is turned off, leaving the look of a press to the
    // PressAnimation added below.
    button->transition = Engine::UI::Selectable::Transition::None;
    go->AddComponent<PressAnimation>();
    go->AddComponent<Zelq::ButtonClickSound>();
    auto* item = go->AddComponent<PuzzleGame::PuzzleMenuItem>();
    item->m_Image = image;
    item->m_Voice = picture.voice;
    // The click goes straight to the item, which by now has its image and voice.
    button->onClick.AddListener(Engine::Action::Bind(item, &PuzzleGame::PuzzleMenuItem::Button_OnClick));
    return go;
}

}  // namespace

std::string PuzzleMenuPictureTemplate(const char* name) { return std::string("PuzzleMenu/Picture/") + name; }

void RegisterPuzzleTemplates() {
    Engine::Resources::RegisterTemplate(PUZZLE_PART_TEMPLATE, BuildPiece);
    // The builder captures a copy of the entry, so it does not depend on the loop's reference when
    // it runs later.
    for (const Scenes::PuzzlePicture& picture : Scenes::PUZZLE_PICTURES)
        Engine::Resources::RegisterTemplate(PuzzleMenuPictureTemplate(picture.name),
                                            [picture](Engine::Transform* parent) { return BuildPicture(parent, picture); });
}

}  // namespace Content::Templates
