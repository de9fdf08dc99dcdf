/*
 * Builds the sorting game's fruits: one template per kind, each making a tappable object with a
 * picture and two leaves laid over it. The builder asks for the main camera when it runs, not at
 * registration, and sizes the pictures from that camera's zoom. The leaf is drawn in code, while
 * the fruit's picture is looked up by name from the kind. The finished leaves are handed to the
 * fruit's game component, which keeps the list.
 */
#include "content/templates/FruitTemplates.h"

#include <algorithm>
#include <array>
#include <memory>

#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/sorteroncar/FruitTapItem.h"

namespace Content::Templates {

namespace {
// In the order of the game's kinds: acorn, chestnut, cone, lemon, mandarin, orange, pear,
// pomegranate, apple.
constexpr std::array<const char*, SorterOnCar::FruitTapItem::TYPE_COUNT> PICTURES = {
    "acorn", "chestnut", "pine-cone", "lemon", "orange", "orange-fruit", "pear", "pomegranate", "apple"};

struct LeafPlace {
    Engine::Vector2 at;  // from the fruit's centre, in fruit sizes
    float angle;         // degrees
};
// One leaf sits up and to the left, the other down and to the right, turned opposite ways. With
// FRUIT_SIZE at 1.15 the first lands at about (-0.14, 0.16) world units.
constexpr std::array<LeafPlace, 2> LEAVES = {LeafPlace{{-0.12f, 0.14f}, 35}, LeafPlace{{0.12f, -0.12f}, -30}};
}  // namespace

namespace {
// A green leaf pointed at both ends, with a vein, FRUIT_SIZE across, for the main camera.
std::shared_ptr<Engine::Sprite> LeafSprite(const Engine::Camera& camera) {
    const float unit = Kit::PixelsPerUnit(camera);
    // The lower bound of 8 keeps the image drawable when the camera is zoomed far out and the
    // product rounds down towards nothing.
    const int w = std::max(8, static_cast<int>(FRUIT_SIZE * unit)), h = std::max(8, static_cast<int>(FRUIT_SIZE * 0.62f * unit));
    Engine::Image img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float line = std::max(1.5f, Draw::OUTLINE * Kit::PixelScale() * 0.7f);
    // Two overlapping circles' common part makes the leaf's shape.
    const float r = fw * 0.62f;
    // The circles' centres lie above and below the middle, so that their common part reaches 0.46
    // of the height each way. For a picture 100 by 62 the radius is 62, and the leaf runs from
    // about 2.5 to 59.5, leaving a thin margin.
    const auto leaf = [=](float x, float y) {
        return Draw::Intersect(Draw::Circle(x, y, {fw / 2, fh / 2 - r + fh * 0.46f}, r),
                               Draw::Circle(x, y, {fw / 2, fh / 2 + r - fh * 0.46f}, r));
    };
    Draw::PaintShaded(img, Palette::Lime, leaf, {.outline = line, .shade = 0.2f});
    // The vein is a thin capsule along the middle line, stopping 14% short of both sides so that
    // it stays inside the blade.
    Draw::Paint(img, Draw::Darker(Palette::Lime, 0.35f), [=](float x, float y) {
        return Draw::Capsule(x, y, {fw * 0.14f, fh / 2}, {fw * 0.86f, fh / 2}, line * 0.45f);
    });
    const float side = static_cast<float>(w);
    return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)), {0, 0, side, fh}, {0.5f, 0.5f}, unit);
}
}  // namespace

std::string FruitTemplate(int kind) { return "SorterOnCar/Fruit/" + std::to_string(kind); }

// The remainder keeps the index inside the table for any number, so kind 9 gives the acorn again.
// Picture names differ from the kinds in places: kind 4, the mandarin, uses "orange", and kind 5,
// the orange, uses "orange-fruit".
const char* FruitPicture(int kind) { return PICTURES[static_cast<size_t>(kind) % PICTURES.size()]; }

void RegisterFruitTemplates() {
    for (int kind = 0; kind < SorterOnCar::FruitTapItem::TYPE_COUNT; ++kind)
        Engine::Resources::RegisterTemplate(FruitTemplate(kind), [kind](Engine::Transform* parent) {
            auto* go = Engine::GameObject::Create(std::string("Fruit ") + FruitPicture(kind), parent);
            auto* fruit = go->AddComponent<SorterOnCar::FruitTapItem>();
            fruit->Type = static_cast<SorterOnCar::FruitTapItem::FruitType>(kind);
            // The radius is 0.55 of the size, not half, so the tap area reaches about 0.06 units
            // past the picture's edge and is easier to hit.
            go->AddComponent<Engine::CircleCollider2D>()->radius = FRUIT_SIZE * 0.55f;
            auto* look = go->AddComponent<Engine::SpriteRenderer>();
            look->sortingOrder = 20;
            Engine::Camera* camera = Engine::Camera::main();
            // Without a camera there is no zoom to size the picture for. The fruit then has no
            // picture or leaf sprites, but its components, collider and leaf objects are still
            // built.
            if (camera)
                look->SetSprite(Kit::InWorld(Kit::Picture(FruitPicture(kind), Kit::UnitsForWorld(*camera, FRUIT_SIZE)), *camera));
            const auto leafSprite = camera ? LeafSprite(*camera) : nullptr;  // one picture for both leaves
            for (size_t i = 0; i < LEAVES.size(); ++i) {
                auto* leafObject = Engine::GameObject::Create("Leaf " + std::to_string(i), go->transform());
                leafObject->transform()->SetLocalPosition({LEAVES[i].at.x * FRUIT_SIZE, LEAVES[i].at.y * FRUIT_SIZE, 0});
                leafObject->transform()->SetLocalEulerAngles({0, 0, LEAVES[i].angle});
                auto* leafLook = leafObject->AddComponent<Engine::SpriteRenderer>();
                // The fruit is at 20, so the leaves at 21 and 22 lie over it, the second over the
                // first where they meet.
                leafLook->sortingOrder = 21 + static_cast<int>(i);
                if (leafSprite) leafLook->SetSprite(leafSprite);
                auto* leaf = leafObject->AddComponent<FruitLeaf>();
                leaf->m_SpriteRenderer = leafLook;
                // The list follows the order of LEAVES, so index 0 is the upper left leaf.
                fruit->m_Leafs.emplace_back(leaf);
            }
            return go;
        });
}

}  // namespace Content::Templates
