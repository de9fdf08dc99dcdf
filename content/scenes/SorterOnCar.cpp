// The fruit-picking tractor: an orchard whose trees roll past a tractor pulling a trailer of three
// baskets. Under each basket its task: the wanted fruit and five stars. The opening zooms onto the
// tractor, then the screen fades, the tractor starts and the view widens to the whole orchard.
#include "content/scenes/SorterOnCar.h"

#include <memory>
#include <string>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/FruitTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/sorteroncar/Car.h"
#include "games/sorteroncar/FruitTapItem.h"
#include "games/sorteroncar/TapGame.h"
#include "games/sorteroncar/Tree.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using Engine::Image;
using Engine::Vector2;
using Engine::Vector3;
using SorterOnCar::FruitTapItem;

constexpr float HALF_WIDTH = 8.6f;                        // world units always in view either side
constexpr int TREES = 6;                                  // enough that a recycled tree comes in beyond the right edge
constexpr float TREE_SPACING = 5.5f, TREE_SCROLL = 4.0f;  // world units, seconds a spacing
constexpr Vector2 TREE_SIZE{4.4f, 5.4f};
constexpr float TREE_Y = 1.75f;  // the trees' centre
constexpr float BASKET_Y = -2.75f, BASKET_SIZE = 2.2f;
// The baskets stand 2.6 apart, which is also the width of a task's plate, so neighbouring plates
// meet edge to edge. A wider plate needs a wider spacing here.
constexpr float BASKETS_X[] = {-4.6f, -2.0f, 0.6f};
constexpr float TASK_Y = -1.3f, STAR_SIZE = 0.42f;  // the tasks stand over the baskets, clear of a banner
constexpr Vector3 TRACTOR_AT{4.4f, -2.4f, 0};
constexpr float TRACTOR_SIZE = 3.0f;

// The trailer under the baskets: a wooden bed on two wheels, with a bar to the tractor.
std::shared_ptr<Engine::Sprite> TrailerSprite(float unit, Vector2 size) {
    // World units times pixels per unit: at a `unit` of 100 the 8.6 by 1.6 trailer becomes an
    // image of 860 by 160 pixels. The shapes below are fractions of that size, so they scale with
    // it.
    const int w = static_cast<int>(size.x * unit), h = static_cast<int>(size.y * unit);
    Image img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The outline follows the canvas scale but never drops under 2 pixels, so it still shows in a
    // small window.
    const float line = std::max(2.0f, Draw::OUTLINE * Kit::PixelScale());
    const float wheel = fh * 0.3f;
    // The bed covers 0.02 to 0.90 of the width and the bar 0.89 to 0.99, so they overlap slightly
    // and no gap opens between them.
    const auto bed = [=](float x, float y) {
        return Draw::RoundedBox(x, y, fw * 0.46f, fh * 0.62f, fw * 0.44f, fh * 0.14f, fh * 0.06f);
    };
    const auto bar = [=](float x, float y) {
        return Draw::RoundedBox(x, y, fw * 0.94f, fh * 0.58f, fw * 0.05f, fh * 0.04f, fh * 0.03f);
    };
    // Later paint covers earlier: the shadow first, then the bar, then the bed over the bar's end,
    // and the wheels last in front of the bed.
    Draw::PaintShadow(img, bed, 8, {0, -4});
    Draw::PaintShaded(img, Palette::Brown, bar, {.outline = line});
    Draw::PaintShaded(img, Color{0.78f, 0.52f, 0.30f, 1}, bed, {.outline = line});
    for (float at : {0.2f, 0.72f}) {
        // Raised by the radius and the outline, so the bottom of the wheel's outline just fits
        // inside the image and is not cut off.
        const Vector2 c{fw * at, wheel + line};
        Draw::PaintShaded(img, Palette::DarkGrey, [=](float x, float y) { return Draw::Circle(x, y, c, wheel); },
                          {.outline = line});
        Draw::PaintOutlined(
            img, Palette::Yellow, [=](float x, float y) { return Draw::Circle(x, y, c, wheel * 0.4f); }, line);
    }
    return SceneKit::ImageSprite(std::move(img), unit);
}

// An orchard tree without fruit of its own (the game hangs the fruit): a trunk and a crown of
// four leafy puffs, lit from the upper left.
std::shared_ptr<Engine::Sprite> TreeSprite(float unit) {
    const int w = static_cast<int>(TREE_SIZE.x * unit), h = static_cast<int>(TREE_SIZE.y * unit);
    Image img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float line = std::max(2.0f, Draw::OUTLINE * Kit::PixelScale());
    // The trunk runs from the bottom edge to 0.44 of the height. The crown's main puff begins
    // lower, at about 0.38, and is painted afterwards, so it hides the trunk's top.
    const auto trunk = [=](float x, float y) {
        return Draw::RoundedBox(x, y, fw * 0.5f, fh * 0.22f, fw * 0.075f, fh * 0.22f, fw * 0.03f);
    };
    Draw::PaintShaded(img, Color{0.60f, 0.39f, 0.22f, 1}, trunk, {.outline = line});
    // The puffs are joined into one shape before painting, so the outline runs round the whole
    // crown; painted one by one, each would draw its line across its neighbours. The radii are all
    // fractions of the width, which keeps the puffs round in an image taller than it is wide.
    const auto crown = [=](float x, float y) {
        float d = Draw::Circle(x, y, {fw * 0.5f, fh * 0.66f}, fw * 0.34f);
        d = Draw::Union(d, Draw::Circle(x, y, {fw * 0.27f, fh * 0.58f}, fw * 0.22f));
        d = Draw::Union(d, Draw::Circle(x, y, {fw * 0.73f, fh * 0.58f}, fw * 0.22f));
        d = Draw::Union(d, Draw::Circle(x, y, {fw * 0.5f, fh * 0.76f}, fw * 0.24f));
        return d;
    };
    Draw::PaintShaded(img, Palette::Green, crown, {.outline = line, .shade = 0.16f, .highlight = 0.3f});
    return SceneKit::ImageSprite(std::move(img), unit);
}

// A tiny white sparkle for a star that lights.
std::shared_ptr<Engine::Sprite> SparkSprite(float unit) {
    // 0.3 world units across, 30 pixels at a `unit` of 100, and at least 8 so that a small window
    // still gets a round dot.
    const int side = std::max(8, static_cast<int>(0.3f * unit));
    Image img(side, side);
    const float r = static_cast<float>(side) / 2;
    Draw::Paint(img, Palette::White, [=](float x, float y) { return Draw::Circle(x, y, {r, r}, r * 0.8f); });
    return SceneKit::ImageSprite(std::move(img), unit);
}

// Makes one basket at `x` under the car, with five fruit slots and a hidden task for each kind of
// fruit. The positions are given in world units even for children, which is why `x` and the row
// heights come back in each of them.
SorterOnCar::Basket* AddBasket(Engine::Camera& camera, Engine::Transform* car, float x,
                               const std::shared_ptr<Engine::Sprite>& spark) {
    auto* basketLook =
        SceneKit::AddSpriteObject(car, "Basket", {x, BASKET_Y, 0},
                                  Kit::InWorld(Kit::Picture("basket", Kit::UnitsForWorld(camera, BASKET_SIZE)), camera), 30);
    auto* basket = basketLook->gameObject()->AddComponent<SorterOnCar::Basket>();
    // The fruits sit along the basket's rim, in front of its back and behind its front.
    for (int s = 0; s < 5; ++s) {
        auto* slot = Engine::GameObject::Create("Slot " + std::to_string(s), basketLook->transform());
        // Five slots 0.3 apart, the odd ones 0.18 higher so the fruits look heaped. The basket at
        // -4.6 gets slots from x = -5.2 to -4.0, at heights of -2.15 and -1.97 in turn.
        slot->transform()->SetPosition(
            {x - 0.6f + 0.3f * static_cast<float>(s), BASKET_Y + 0.6f + static_cast<float>(s % 2) * 0.18f, 0});
        basket->m_PositionsForItems.emplace_back(slot->transform());
    }
    // One star sprite serves every task of this basket.
    const auto star = Kit::InWorld(Kit::Picture("star", Kit::UnitsForWorld(camera, STAR_SIZE)), camera);
    // The tasks for the different fruits lie on top of each other at the same spot and are
    // switched off once built, so the wanted fruit is chosen by showing one of them. They are
    // added in the order of the fruit kinds, so a task's index is its kind.
    for (int kind = 0; kind < FruitTapItem::TYPE_COUNT; ++kind) {
        auto* taskObject = Engine::GameObject::Create("Task " + std::to_string(kind), basketLook->transform());
        taskObject->transform()->SetPosition({x, TASK_Y, 0});
        auto* task = taskObject->AddComponent<SorterOnCar::TaskItem>();
        task->FruitType = static_cast<FruitTapItem::FruitType>(kind);
        // Set 0.2 deeper and at draw order 31, so the plate stays behind the fruit and the stars
        // at 33 but in front of the basket at 30.
        SceneKit::AddSpriteObject(
            taskObject->transform(), "Plate", {x + 0.1f, TASK_Y, 0.2f},
            Kit::InWorld(Kit::PanelSprite({Kit::UnitsForWorld(camera, 2.6f), Kit::UnitsForWorld(camera, 0.78f)}, Palette::White,
                                          Palette::Yellow),
                         camera),
            31);
        SceneKit::AddSpriteObject(
            taskObject->transform(), "Wanted", {x - 0.95f, TASK_Y, 0},
            Kit::InWorld(Kit::Picture(Templates::FruitPicture(kind), Kit::UnitsForWorld(camera, 0.62f)), camera), 33);
        for (int s = 0; s < 5; ++s) {
            // The stars run from x - 0.45 to x + 0.99. The last one ends at x + 1.2, inside the
            // plate, which reaches x + 1.4.
            auto* starLook = SceneKit::AddSpriteObject(taskObject->transform(), "Star " + std::to_string(s),
                                                       {x - 0.45f + 0.36f * static_cast<float>(s), TASK_Y, 0}, star, 33);
            auto* progress = starLook->gameObject()->AddComponent<SorterOnCar::StarProgress>();
            progress->m_StarImage = starLook;
            auto* sparkle = starLook->gameObject()->AddComponent<Engine::ParticleSystem>();
            // A burst of ten short-lived sparks that shrink as they fly, drawn at order 60 above
            // the basket, plate and stars. These named initialisers must keep the order in which
            // the fields are declared.
            sparkle->main = {.burstCount = 10,
                             .duration = 0.1f,
                             .startLifetime = 0.6f,
                             .minSpeed = 1,
                             .maxSpeed = 2.2f,
                             .startSize = 0.18f,
                             .endSize = 0.04f,
                             .colors = {Palette::Yellow, Palette::White, Palette::Orange},
                             .sprite = spark,
                             .sortingOrder = 60};
            progress->m_StarParticle = sparkle;
            // Starts the star unlit, and only after its image and particles are set, so the call
            // finds both.
            progress->Activate(false);
            task->m_Progress.emplace_back(progress);
        }
        taskObject->SetActive(false);
        basket->m_Tasks.emplace_back(task);
    }
    return basket;
}

void Build() {
    auto* camera = SceneKit::MakeFittingCamera(Palette::SkyTop, HALF_WIDTH);
    Kit::AddBackground(camera, {.horizon = 0.42f, .clouds = 4, .sun = true, .seed = 5});
    // Pixels per world unit at the full view fitted above. The trees, trailer and sparks are drawn
    // at this density, so the camera must exist first.
    const float unit = Kit::PixelsPerUnit(*camera);

    // The row of trees, each with three places for fruit on its crown.
    auto* rowObject = Engine::GameObject::Create("Trees");
    // The row, the car and the game are each built inactive and switched on together at the end,
    // so none starts with half its references.
    rowObject->SetActive(false);
    auto* row = rowObject->AddComponent<SorterOnCar::TreeMovement>();
    // Must equal the distance at which the trees are set out below, or the row would not line up
    // again after a step. At 5.5 units in 4 seconds the trees move 1.375 units a second.
    row->_offset = TREE_SPACING;
    row->_offsetDuration = TREE_SCROLL;
    // Drawn once and shared by the six trees.
    const auto treeSprite = TreeSprite(unit);
    std::vector<SorterOnCar::Tree*> trees;
    for (int i = 0; i < TREES; ++i) {
        auto* look = SceneKit::AddSpriteObject(rowObject->transform(), "Tree " + std::to_string(i), {0, 0, 0}, treeSprite, -20);
        // The row starts two spacings left of the middle: the trees stand at -11, -5.5, 0, 5.5, 11
        // and 16.5. At 16:9 the view ends near 8.9, so the last one is out of sight.
        look->transform()->SetLocalPosition({-2 * TREE_SPACING + TREE_SPACING * static_cast<float>(i), TREE_Y, 0});
        auto* tree = look->gameObject()->AddComponent<SorterOnCar::Tree>();
        for (Vector2 at : {Vector2{-1.05f, 0.6f}, Vector2{0.1f, 1.55f}, Vector2{1.1f, 0.45f}}) {
            auto* place = Engine::GameObject::Create("Fruit Place", look->transform());
            // Local to the tree's centre, so the places for fruit travel with the tree as it
            // scrolls.
            place->transform()->SetLocalPosition({at.x, at.y, 0});
            tree->m_ItemPositions.emplace_back(place->transform());
        }
        // The same trees go to the row that moves them and, through `trees`, to the game that
        // hangs fruit on them, in the same order.
        row->_treeTransforms.emplace_back(tree);
        trees.push_back(tree);
    }

    // The tractor with its trailer and baskets.
    auto* carObject = Engine::GameObject::Create("Car");
    carObject->SetActive(false);
    auto* car = carObject->AddComponent<SorterOnCar::Car>();
    // Centred at -1.4 and 8.6 wide, the trailer spans -5.7 to 2.9: its left end lies under the
    // first basket's edge and its right end meets the tractor, which is 3 units across at 4.4.
    // Order 25 keeps it behind the baskets at 30 and the tractor at 35.
    SceneKit::AddSpriteObject(carObject->transform(), "Trailer", {-1.4f, -2.85f, 0.5f}, TrailerSprite(unit, {8.6f, 1.6f}), 25);
    auto* tractor =
        SceneKit::AddSpriteObject(carObject->transform(), "Tractor", TRACTOR_AT,
                                  Kit::InWorld(Kit::Picture("tractor", Kit::UnitsForWorld(*camera, TRACTOR_SIZE)), *camera), 35);
    tractor->flipX = true;  // facing the way it drives, with the trees rolling past to the left
    const auto spark = SparkSprite(unit);
    // The baskets join the car from left to right and share one spark sprite.
    for (float x : BASKETS_X) car->m_Buskets.emplace_back(AddBasket(*camera, carObject->transform(), x, spark));

    // What the opening zoom fits across the screen: the tractor and its load.
    auto frame = Engine::Sprite::Create(Engine::Texture2D::Create(16, 9), {0, 0, 16, 9}, {0.5f, 0.5f}, 16.0f / 12.0f);
    // A root object, so the frame does not depend on the car; order -100 puts it behind the trees
    // at -20.
    auto* target = SceneKit::AddSpriteObject(nullptr, "Intro Frame", {-0.6f, -1.9f, 0}, frame, -100);

    auto* gameObject = Engine::GameObject::Create("Tap Game");
    gameObject->SetActive(false);
    auto* game = gameObject->AddComponent<SorterOnCar::TapGame>();
    game->m_Car = car;
    game->m_TreeMovement = row;
    for (auto* tree : trees) game->m_TreeForSpawn.emplace_back(tree);
    game->m_MainCamera = camera;
    game->m_TargetSprite = target;
    // One inactive instance of each fruit serves as the game's pattern for it. A template that
    // gives no object is skipped, and the list is then shorter, so its index matches the fruit
    // kind only while every template is there.
    for (int kind = 0; kind < FruitTapItem::TYPE_COUNT; ++kind)
        if (auto* prefab = Engine::Resources::Instantiate(Templates::FruitTemplate(kind))) {
            prefab->SetActive(false);
            game->m_Prefabs.emplace_back(prefab->GetComponent<FruitTapItem>());
        }
    // On the same inactive object as the game, so the opening has its reference to the game before
    // either starts.
    gameObject->AddComponent<SorterOnCar::TractorIntro>()->m_Game = game;

    // The trees and the car are switched on before the game, which holds references to both and so
    // finds them active when it starts.
    rowObject->SetActive(true);
    carObject->SetActive(true);
    gameObject->SetActive(true);

    AddGameCorners(Kit::MakeCanvas("Canvas"), Palette::Green);
}

}  // namespace

void RegisterSorterOnCar() { Engine::SceneManager::Register("SorterOnCar", Build); }

}  // namespace Content::Scenes
