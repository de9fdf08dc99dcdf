/*
 * Builds the whole "SorterWalk" scene in code when the scene is opened. Build makes the camera
 * first, because the world sprites are sized through it, and then draws those sprites once. It
 * registers a template that stamps out meadow chunks from them. One chunk is instantiated as the
 * pattern for the level spawner, which follows the bunny. The level controller is then wired to
 * bunny, spawner and sorter, and the buttons to that same sorter. SHAPES is the shared table that
 * keeps the signs and the buttons in step.
 */
#include "content/scenes/SorterWalk.h"

#include <array>
#include <memory>
#include <string>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShapeArt.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "games/sorterwalk/Character.h"
#include "games/sorterwalk/SorterWalk.h"
#include "shell/playkit/level/LevelSpawner.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using SorterWalk::Figures;

// Build both registers and instantiates the chunk under this key, and registration has to come
// first.
constexpr const char* CHUNK_TEMPLATE = "Templates/SorterWalk/Chunk";
constexpr float CHUNK_WIDTH = 7;     // world units from one signpost to the next
constexpr float GROUND_Y = -2.6f;    // where feet and posts stand
constexpr float SIGN_SIZE = 1.7f;    // world units across a shape on a sign
constexpr float WALKER_SIZE = 2.4f;  // world units tall
// Used as the signpost's x inside its chunk, so the sign stands 1.3 units after the chunk's Start.
constexpr float SIGN_AHEAD = 1.3f;   // world units from the bunny's stop to the sign

// Ties the figure the game logic works with to the picture and colour that signs and buttons show
// for it.
struct ShapeLook {
    Figures figure;
    ShapeArt art;
    Color colour;
};
// The index matters: ChunkArt::shapes is filled in this order, and button s takes its figure,
// picture and height from entry s. A fourth shape needs a larger size here and in
// ChunkArt::shapes.
constexpr std::array<ShapeLook, 3> SHAPES{{{Figures::Circle, ShapeArt::Circle, Palette::Red},
                                           {Figures::Rectangle, ShapeArt::Rectangle, Palette::Blue},
                                           {Figures::Triangle, ShapeArt::Triangle, Palette::Yellow}}};

// Sprites drawn once and shared by each chunk built from the template. Copying this struct copies
// only the pointers.
struct ChunkArt {
    std::shared_ptr<Engine::Sprite> board, post, tree, bush;
    std::array<std::shared_ptr<Engine::Sprite>, 3> shapes;
};

// Makes a child object with a sprite. The position is relative to the parent, and a higher order
// is drawn in front.
Engine::SpriteRenderer* AddSprite(Engine::Transform* parent, const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                                  Engine::Vector3 at, int order, Color tint = Palette::White) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* sr = go->AddComponent<Engine::SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->sortingOrder = order;
    sr->color = tint;
    return sr;
}

// One stretch of meadow: a tree and a bush, and a signpost at its start that shows a shape when
// the bunny comes.
Engine::GameObject* BuildChunk(const ChunkArt& art, Engine::Transform* parent) {
    auto* root = Engine::GameObject::Create("Chunk", parent);
    auto* chunk = root->AddComponent<LevelGenerator::PatternLevelBase>();
    auto* area = root->AddComponent<Engine::BoxCollider2D>();
    area->isTrigger = true;
    // Six units wide and centred at 3.5, so it covers x 0.5 to 6.5 and leaves half a unit free at
    // both ends of the chunk.
    area->size = {CHUNK_WIDTH - 1, 4};
    area->offset = {CHUNK_WIDTH / 2, GROUND_Y + 1};
    auto* start = Engine::GameObject::Create("Start", root->transform());
    auto* end = Engine::GameObject::Create("End", root->transform());
    // Start stays at the chunk's origin and End sits one chunk width along, so the two mark where
    // neighbouring chunks join.
    end->transform()->SetLocalPosition({CHUNK_WIDTH, 0, 0});
    chunk->m_StartPattern = start->transform();
    chunk->m_EndPattern = end->transform();

    AddSprite(root->transform(), "Tree", art.tree, {CHUNK_WIDTH * 0.55f, GROUND_Y + 1.6f, 0}, 2);
    AddSprite(root->transform(), "Bush", art.bush, {CHUNK_WIDTH * 0.8f, GROUND_Y + 0.2f, 0}, 3);

    // Just past where the bunny stops, so it stands beside the sign, not in front of it.
    auto* sign = Engine::GameObject::Create("Signpost", root->transform());
    // Only x is set here. The children carry their own heights from GROUND_Y, so the sign object
    // itself stays at the chunk's base height.
    sign->transform()->SetLocalPosition({SIGN_AHEAD, 0, 0});
    AddSprite(sign->transform(), "Post", art.post, {0, GROUND_Y + 0.8f, 0}, 4);
    AddSprite(sign->transform(), "Board", art.board, {0, GROUND_Y + 2.4f, 0}, 5);
    auto* item = sign->AddComponent<SorterWalk::SorterItem>();
    auto* trigger = sign->AddComponent<Engine::CircleCollider2D>();
    trigger->isTrigger = true;
    trigger->radius = 1.0f;
    // With radius 1 around x 1.3, the trigger reaches from 0.3 to 2.3 in the chunk, and from the
    // ground to 2 units above it.
    trigger->offset = {0, GROUND_Y + 1};
    // The three shapes lie on the same spot in front of the board. Each starts hidden and is
    // handed to the SorterItem with its figure, so the item can find the object that belongs to a
    // figure.
    for (size_t s = 0; s < SHAPES.size(); ++s) {
        auto* shape = AddSprite(sign->transform(), "Shape", art.shapes[s], {0, GROUND_Y + 2.4f, 0}, 6, SHAPES[s].colour);
        shape->gameObject()->SetActive(false);
        item->m_Figures.push_back({shape->gameObject(), SHAPES[s].figure});
    }
    return root;
}

// Creates the scene's objects in dependency order: camera, sprites, template, bunny, spawner,
// level controller, buttons.
void Build() {
    auto* camera = SceneKit::MakeFittingCamera(Palette::SkyTop, 8.6f);
    // Two halves of one conversion: units turns a world size into the size to draw at, and world
    // turns the drawn sprite into one for this camera. Use them together, or the sprite comes out
    // at the wrong size.
    const auto world = [camera](const std::shared_ptr<Engine::Sprite>& s) { return Kit::InWorld(s, *camera); };
    const auto units = [camera](float w) { return Kit::UnitsForWorld(*camera, w); };
    ChunkArt art;
    art.board = world(Kit::PanelSprite({units(2.3f), units(2.3f)}, Palette::Cream, Palette::Brown));
    art.post = world(Kit::BarSprite({units(0.35f), units(2.2f)}, Palette::Brown));
    art.tree = world(Kit::Art("scenery/Tree", {units(3.2f), units(3.6f)}));
    art.bush = world(Kit::Art("scenery/Bush", {units(1.6f), units(1.2f)}));
    for (size_t s = 0; s < SHAPES.size(); ++s) art.shapes[s] = world(ShapeSprite(SHAPES[s].art, units(SIGN_SIZE)));
    // The art is captured by value, because the template is used after this function's local
    // variable is gone.
    Engine::Resources::RegisterTemplate(CHUNK_TEMPLATE, [art](Engine::Transform* parent) { return BuildChunk(art, parent); });

    // The bunny, with the camera (and the sky and hills behind) riding along a little ahead of it.
    auto* walker = Engine::GameObject::Create("Bunny");
    // The centre is at -2.6 + 1.2 - 0.1 = -1.5, which puts the bottom of the 2.4 unit picture 0.1
    // below the ground line.
    walker->transform()->SetPosition({-4, GROUND_Y + WALKER_SIZE / 2 - 0.1f, 0});
    auto* look = walker->AddComponent<Engine::SpriteRenderer>();
    look->SetSprite(world(Kit::Art("characters/Bunny", {units(WALKER_SIZE), units(WALKER_SIZE)})));
    look->sortingOrder = 20;
    walker->AddComponent<Engine::BoxCollider2D>()->size = {0.8f, WALKER_SIZE * 0.8f};
    auto controller = std::make_shared<Engine::AnimatorController>("Bunny");
    controller->AddParameter({.name = "Walk", .type = Engine::AnimatorParameterType::Bool});
    controller->AddParameter({.name = "Sit", .type = Engine::AnimatorParameterType::Bool});
    controller->AddParameter({.name = "Fun", .type = Engine::AnimatorParameterType::Trigger});
    controller->AddState({.name = "Idle"});
    walker->AddComponent<Engine::Animator>()->SetController(controller);
    auto* character = walker->AddComponent<Character>();
    Kit::AddBackground(camera, {.clouds = 4, .seed = 81})->transform()->SetParent(camera->transform());
    // The background hangs on the camera and the camera on the bunny, so moving the bunny carries
    // all three.
    camera->transform()->SetParent(walker->transform());

    auto* source = Engine::Resources::Instantiate(CHUNK_TEMPLATE);
    // The source serves only as a pattern for the spawner, so it is kept inactive and does not
    // show as a stretch of its own.
    source->SetActive(false);
    auto* spawnerObject = Engine::GameObject::Create("LevelSpawner");
    auto* spawner = spawnerObject->AddComponent<LevelGenerator::LevelSpawner>();
    spawner->m_Target = walker;
    spawner->m_Patterns = {source->GetComponent<LevelGenerator::PatternLevelBase>()};

    auto* levelObject = Engine::GameObject::Create("LevelController");
    // Stays inactive while its components are added and their references set, and is switched on
    // only when the wiring is complete.
    levelObject->SetActive(false);
    auto* sorter = levelObject->AddComponent<SorterWalk::SorterController>();
    auto* level = levelObject->AddComponent<SorterWalk::LevelController>();
    level->m_Character = character;
    level->m_LevelSpawner = spawner;
    level->m_SorterController = sorter;
    levelObject->SetActive(true);

    auto* canvas = Kit::MakeCanvas("Canvas");
    for (size_t s = 0; s < SHAPES.size(); ++s) {
        // The buttons sit at y 190, -50 and -290. They are 200 high, so a gap of 40 stays between
        // them.
        auto* button = Kit::AddButton(
            canvas, std::string("Button ") + std::to_string(s), {780, 190 - 240 * static_cast<float>(s)}, {240, 200},
            {.colour = Palette::White, .picture = ShapeSprite(SHAPES[s].art, 150), .pictureSize = 0.75f});
        // The shape picture gets its colour here, from the same table that tints the signs. A
        // button without an Icon image is simply left untinted.
        if (auto* icon = button->gameObject()->transform()->Find("Icon"))
            if (auto* image = icon->gameObject()->GetComponent<Engine::UI::Image>()) image->SetColor(SHAPES[s].colour);
        auto* b = button->gameObject()->AddComponent<SorterWalk::SorterButton>();
        b->m_SorterController = sorter;
        // The figure comes from the same entry as the picture, so what the child sees is what the
        // button answers with.
        b->m_Figure = SHAPES[s].figure;
    }
    AddGameCorners(canvas, Palette::Blue);
}

}  // namespace

// Only stores Build under the scene's name; no object is made at this point.
void RegisterSorterWalk() { Engine::SceneManager::Register("SorterWalk", Build); }

}  // namespace Content::Scenes
