// The jigsaw, "Puzzle": the picture's grey board on a white card on the left, a tray of up to
// three pieces on the right, a meadow behind, and a way back to the picture menu in the corner.
// World units: 100 to the design area's 1920 pixels across (SceneKit::MakeWorldCamera); the
// picture is made one pixel to a screen pixel and cut at that size.
#include "content/scenes/Puzzle.h"

#include "content/kit/Kit.h"
#include "content/scenes/PuzzleArt.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/PuzzleTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "games/puzzle/GrayscaleSprite.h"
#include "games/puzzle/PuzzleController.h"
#include "games/puzzle/PuzzleGameCore.h"
#include "games/puzzle/PuzzlePart.h"
#include "shell/particles/ParticleEffect.h"

namespace Content::Scenes {

namespace {

constexpr Engine::Vector3 BOARD{-2.2f, -0.3f, 0};  // the board's centre, world units
constexpr Engine::Vector3 SLOT{3.9f, 3.7f, 0};     // the top holder: the top-left corner of a piece's cell
constexpr float GREY = 0.85f;                      // how grey the board is while the child plays

// A world sprite of `units` world units at this camera.
Engine::SpriteRenderer* AddCard(const char* name, Engine::Camera& cam, Engine::Vector3 at, Engine::Vector2 units,
                                Engine::Color fill, Engine::Color rim, int order) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<Engine::SpriteRenderer>();
    const Engine::Vector2 size{Kit::UnitsForWorld(cam, units.x), Kit::UnitsForWorld(cam, units.y)};
    r->SetSprite(Kit::InWorld(Kit::PanelSprite(size, fill, rim), cam));
    r->sortingOrder = order;
    return r;
}

void BuildPuzzle() {
    Engine::Camera* cam = SceneKit::MakeWorldCamera(Palette::SkyTop);
    Kit::AddBackground(
        cam, {.clouds = 3, .sun = false, .seed = 12, .props = {{"scenery/Tree", -860, 300}, {"scenery/Bush", 880, 120}}});
    const Engine::Vector2 picture = PUZZLE_PICTURE_SIZE / 100;  // world units
    AddCard("Frame", *cam, BOARD, picture + Engine::Vector2{0.5f, 0.5f}, Palette::White, Palette::White, -20);
    AddCard("Tray", *cam, {6.0f, -0.35f, 0}, {5.4f, 9.2f}, Palette::Cream.WithAlpha(0.85f), Palette::Sky, -20);

    auto* boardObject = Engine::GameObject::Create("Board");
    boardObject->transform()->SetPosition(BOARD);
    // At the pieces' scale, so the pieces waiting in the tray at 0.3 are a little over half size.
    boardObject->transform()->SetLocalScale({Templates::PUZZLE_PART_SCALE, Templates::PUZZLE_PART_SCALE, 1});
    auto* board = boardObject->AddComponent<Engine::SpriteRenderer>();
    board->sortingOrder = -10;
    boardObject->AddComponent<GrayscaleSprite>()->material.SetFloat(GrayscaleSprite::GRAYSCALE_AMOUNT, GREY);

    auto* prefab = Engine::Resources::Instantiate(Templates::PUZZLE_PART_TEMPLATE);
    prefab->SetActive(false);
    auto* cutterObject = Engine::GameObject::Create("Puzzle");
    cutterObject->transform()->SetPosition(BOARD);
    auto* cutter = cutterObject->AddComponent<PuzzleController>();
    cutter->m_mainPictureSP = board;
    cutter->m_puzzlePartPrefab = prefab->GetComponent<PuzzlePart>();
    cutter->m_subElement = Engine::Texture2D::Create(DrawPuzzleKnob());
    // One picture pixel to a screen pixel: the picture is made at the screen's scale, and shown at
    // the pieces' scale.
    cutter->m_PixelsPerUnit = Kit::PixelsPerUnit(*cam) * Templates::PUZZLE_PART_SCALE;

    auto* game = Engine::GameObject::Create("Game")->AddComponent<PuzzleGameCore>();
    game->m_currentPuzzle = cutter;
    if (auto own = PuzzlePictureSprite(PUZZLE_PICTURES[0].name)) game->m_puzzleTexture = own->texture();
    for (int h = 0; h < PuzzleGameCore::MAX_HOLDERS; ++h) {
        auto* slot = Engine::GameObject::Create("Holder " + std::to_string(h + 1));
        slot->transform()->SetPosition(SLOT);
        game->m_puzzlePartsHolders.push_back({slot->transform(), false});
    }
    auto* hide = Engine::GameObject::Create("Out of sight");
    hide->transform()->SetPosition({30, 0, 0});
    game->m_puzzleHidePosition = hide->transform();
    auto* splash = Engine::GameObject::Create("Splash")->AddComponent<ParticleEffect>();
    splash->playOnAwake = false;
    game->m_PazzleSplash = splash;

    auto* canvas = Kit::MakeCanvas("Canvas");
    constexpr float CORNER = Kit::SAFE_EDGE + 90;
    auto* back = Kit::AddSceneButton(canvas, Kit::Icon::Back, "PuzzleMenu", {CORNER, -CORNER}, 160, Palette::Blue);
    Kit::Pin(back->gameObject()->rectTransform(), {0, 1});
}

}  // namespace

void RegisterPuzzle() { Engine::SceneManager::Register("Puzzle", BuildPuzzle); }

}  // namespace Content::Scenes
