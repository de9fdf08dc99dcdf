/*
 * Builds a farm and a sea, each with its own background and two patterns of five pictures, for one
 * controller to run. A table describes the places; Build walks it and BuildPattern turns each list
 * of pictures into pairs of a target and a draggable item that refer to each other. The locations
 * and patterns are left inactive, and only the controller is switched on at the end, so what shows
 * first is up to the game. The shared pads are drawn once and passed along.
 */
#include "content/scenes/Sorter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "games/sorter/Location.h"
#include "games/sorter/SorterItem.h"
#include "games/sorter/SorterMainController.h"
#include "games/sorter/SorterPattern.h"
#include "games/sorter/SorterTarget.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace Content::Scenes {
namespace {
using Engine::Color;

constexpr float ITEM_SIZE = 2.2f;     // world units across a picture
constexpr float PAD_SIZE = 2.7f;      // world units across a target's pad
constexpr float TARGET_Y = 1.4f;      // the shadows' row
constexpr float ITEM_Y = -3.0f;       // the pictures' row, on the ground
constexpr float CATCH_RADIUS = 0.7f;  // a picture this close to its shadow flies in

struct Place {
    const char* name;
    Kit::Scenery scenery;
    const char* sound;
    Color rim;
    std::vector<std::vector<const char*>> patterns;  // five pictures each
};

// Built on the first call and not at program start; the reference returned stays valid for the
// rest of the program.
const std::array<Place, 2>& Places() {
    static const std::array<Place, 2> places{{
        {"Farm",
         {.clouds = 3, .seed = 41, .props = {{"scenery/Tree", -820, 300}, {"scenery/House", 800, 260}}},
         "Sorter Farm",
         Palette::Green,
         {{"cow", "pig", "horse", "sheep", "chicken"}, {"duck", "rabbit", "goat", "dog", "cat"}}},
        {"Sea",
         {.ground = Kit::Ground::Beach, .clouds = 2, .seed = 52},
         "Sorter Sea",
         Palette::Blue,
         {{"fish", "octopus", "crab", "whale", "turtle"}, {"dolphin", "shell", "seal", "shrimp", "jellyfish"}}},
    }};
    return places;
}

Engine::GameObject* AddSprite(Engine::Transform* parent, const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                              Color tint, int order) {
    auto* go = Engine::GameObject::Create(name);
    // Keeps local values, so the new object lands on its parent's origin; callers then move it
    // with a local position if needed.
    go->transform()->SetParent(parent, false);
    auto* sr = go->AddComponent<Engine::SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->color = tint;
    sr->sortingOrder = order;
    return go;
}

// Art and a size shared by the patterns, worked out once for the scene's camera. `pictureUnits` is
// the canvas size at which a picture comes out ITEM_SIZE world units across.
struct Looks {
    std::shared_ptr<Engine::Sprite> pad, filled;
    float pictureUnits;
};

// Makes one pattern, inactive, with its root at `at`. The pairs are given their rows but no place
// along them: each target and item is left at x = 0 under its group.
Sorter::SorterPattern* BuildPattern(const std::string& name, Sorter::Location* location, const std::vector<const char*>& pictures,
                                    const Looks& looks, const Engine::Camera& camera, Engine::Vector3 at) {
    auto* root = Engine::GameObject::Create(name);
    root->transform()->SetPosition(at);
    // Switched off before any game component is added, so nothing below it starts while its
    // references are still missing.
    root->SetActive(false);
    auto* pattern = root->AddComponent<Sorter::SorterPattern>();
    pattern->m_Location = location;
    auto* targets = Engine::GameObject::Create("Targets");
    targets->transform()->SetParent(root->transform(), false);
    auto* items = Engine::GameObject::Create("Items");
    items->transform()->SetParent(root->transform(), false);
    pattern->m_TargetRoot = targets->transform();
    pattern->m_ItemsRoot = items->transform();

    for (const char* picture : pictures) {
        auto sprite = Kit::Picture(picture, looks.pictureUnits);
        // A picture that cannot be had drops its whole pair before either half is made, so the
        // target and item lists keep the same length.
        if (!sprite) continue;
        sprite = Kit::InWorld(sprite, camera);

        // Draw order within a place: the pad at 10, the filled pad at 11 over it, the shadow at 12
        // on top of both. Items are at 30, so a dragged picture passes above them.
        auto* target = AddSprite(targets->transform(), std::string(picture) + " Place", looks.pad, Palette::White, 10);
        target->transform()->SetLocalPosition({0, TARGET_Y, 0});
        // The shadow is the picture's own sprite tinted with the outline colour at 35 percent, so
        // its shape matches the item exactly.
        AddSprite(target->transform(), "Shadow", sprite, Palette::Outline.WithAlpha(0.35f), 12);
        auto* filled = AddSprite(target->transform(), "Filled", looks.filled, Palette::White, 11);
        auto* trigger = target->AddComponent<Engine::CircleCollider2D>();
        trigger->isTrigger = true;
        trigger->radius = CATCH_RADIUS;
        auto* sorterTarget = target->AddComponent<Sorter::SorterTarget>();
        // The target gets the yellow-edged pad as the object it switches.
        sorterTarget->m_SwitchObject = filled;

        auto* item = AddSprite(items->transform(), picture, sprite, Palette::White, 30);
        item->transform()->SetLocalPosition({0, ITEM_Y, 0});
        // A radius of 0.92, so the touch circle is about 1.85 across and lies within the 2.2 units
        // of the picture.
        item->AddComponent<Engine::CircleCollider2D>()->radius = ITEM_SIZE * 0.42f;
        item->AddComponent<PlayIC::DragNDrop2D>();
        auto* sorterItem = item->AddComponent<Sorter::SorterItem>();
        // The pair is linked both ways: the item knows its place, and the place lists this one
        // item as allowed. The cow is therefore not on the list of the pig's place.
        sorterItem->m_Target = target->transform();
        sorterTarget->m_AllowedToCollect.emplace_back(sorterItem);

        // Both lists grow together, so the same index in each means the same pair.
        pattern->m_SorterTargets.emplace_back(sorterTarget);
        pattern->m_SorterItems.emplace_back(sorterItem);
    }
    return pattern;
}

void Build() {
    // Four pairs stand 4 apart (x from -6 to 6); the pictures keep clear of the sides on any screen.
    auto* camera = SceneKit::MakeFittingCamera(Palette::SkyTop, 8.6f);
    // Filled by position, so the order must follow the fields of Looks: the empty pad, the filled
    // pad, then the picture size. The pads differ only in their edge colour.
    Looks looks{Kit::InWorld(Kit::PanelSprite({Kit::UnitsForWorld(*camera, PAD_SIZE), Kit::UnitsForWorld(*camera, PAD_SIZE)},
                                              Palette::Cream, Palette::Sky),
                             *camera),
                Kit::InWorld(Kit::PanelSprite({Kit::UnitsForWorld(*camera, PAD_SIZE), Kit::UnitsForWorld(*camera, PAD_SIZE)},
                                              Palette::Cream, Palette::Yellow),
                             *camera),
                Kit::UnitsForWorld(*camera, ITEM_SIZE)};

    auto* controllerObject = Engine::GameObject::Create("SorterMainController");
    controllerObject->SetActive(false);  // starts once the scene is whole
    auto* controller = controllerObject->AddComponent<Sorter::SorterMainController>();
    controller->m_Camera = camera;
    auto* spawn = Engine::GameObject::Create("SpawnPoint");
    // Far enough out to hide a whole row: with pairs out to 6 and half a pad beyond, a pattern at
    // 22 begins at 14.65, while a 16:9 window shows about 8.9 units either side. The away point
    // mirrors it on the left.
    spawn->transform()->SetPosition({22, 0, 0});
    auto* away = Engine::GameObject::Create("AwayPoint");
    away->transform()->SetPosition({-22, 0, 0});
    controller->m_SpawnPoint = spawn->transform();
    controller->m_AwayPoint = away->transform();
    controller->m_Complexity = {2, 3, 4};

    for (const Place& place : Places()) {
        auto* locationObject = Engine::GameObject::Create(place.name);
        auto* location = locationObject->AddComponent<Sorter::Location>();
        location->m_BGSound = place.sound;
        // Under the location's object, the background is shown and hidden together with its place.
        Kit::AddBackground(camera, place.scenery)->transform()->SetParent(locationObject->transform());
        // Both backgrounds fill the same view, so neither is left on here.
        locationObject->SetActive(false);
        // Counts afresh for each place, giving names such as "Farm Pattern 2" and "Sea Pattern 1".
        int k = 0;
        for (const auto& pictures : place.patterns) {
            // The first pattern flies in from the right; the others wait there too.
            auto* pattern = BuildPattern(std::string(place.name) + " Pattern " + std::to_string(++k), location, pictures, looks,
                                         *camera, spawn->transform()->position());
            // The controller's list holds the two farm patterns first, then the two from the sea,
            // each already tied to its location.
            controller->m_SorterPatterns.emplace_back(pattern);
        }
    }
    controllerObject->SetActive(true);

    AddGameCorners(Kit::MakeCanvas("Canvas"), Palette::Blue);
}

}  // namespace

void RegisterSorter() { Engine::SceneManager::Register("Sorter", Build); }

}  // namespace Content::Scenes
