/*
 * Builds maze cells, with one template per entry of MAZE_LOOKS. A cell is a unit square with a
 * collider, a floor, a trace tile, four walls and four corner posts, and its game component
 * receives the parts it has to control. Pictures are drawn for the main camera's zoom at
 * MAZE_CELL_SCALE and go through a cache, so the many cells of a maze share a few sprites.
 * Positions and sizes are in cell units, while pixel sizes are worked out from the camera.
 */
#include "content/templates/MazeTemplates.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "games/maze/Block.h"
#include "games/maze/Cell.h"

namespace Content::Templates {

namespace {

constexpr float WALL = 0.2f;   // wall thickness, cell units
constexpr float POST = 0.42f;  // a corner post's picture

// A rounded tile or bar of `size` cell units for the main camera, shaded and outlined, made for a
// maze parent at MAZE_CELL_SCALE. White pictures take their colour from the renderer.
std::shared_ptr<Engine::Sprite> Tile(Engine::Vector2 size, Engine::Color colour, float radius, bool outline) {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return nullptr;
    const float px = Kit::PixelsPerUnit(*cam) * MAZE_CELL_SCALE;  // screen pixels per cell unit
    // At 100 pixels per world unit, px is 190, and a wall of 1.2 by 0.2 becomes 228 by 38 pixels.
    // The lower bound of 2 keeps thin bars from vanishing at a small zoom.
    const int w = std::max(2, static_cast<int>(std::lround(size.x * px))),
              h = std::max(2, static_cast<int>(std::lround(size.y * px)));
    Engine::Image img(w, h, {255, 255, 255, 0});
    const float ink = outline ? std::max(2.0f, Draw::OUTLINE * Kit::PixelScale() * 0.8f) : 0.0f;
    // The shape is drawn smaller by the outline's width on all sides, so that the outline fits
    // inside the image and is not cut off at its edge.
    const float hw = static_cast<float>(w) / 2 - ink, hh = static_cast<float>(h) / 2 - ink, r = radius * px;
    Draw::PaintShaded(
        img, colour,
        [=](float x, float y) { return Draw::RoundedBox(x, y, static_cast<float>(w) / 2, static_cast<float>(h) / 2, hw, hh, r); },
        {.outline = ink, .highlight = outline ? 0.35f : 0.0f});
    return Kit::InWorld(Draw::ToSprite(std::move(img)), *cam, MAZE_CELL_SCALE);
}

// Every cell of a location shows the same pictures: made once while some cell shows them.
std::shared_ptr<Engine::Sprite> Shared(const std::string& key, const std::function<std::shared_ptr<Engine::Sprite>()>& make) {
    // The map holds weak pointers, so the cells own the sprites: when the last cell showing one is
    // gone, the sprite is freed and a later request draws it anew.
    static Engine::ClassWide<std::map<std::string, std::weak_ptr<Engine::Sprite>>> shared;
    auto& made = *shared;
    Engine::Camera* cam = Engine::Camera::main();
    // The zoom is part of the key, to a hundredth of a pixel per unit, so a changed camera gets
    // fresh pictures instead of blurred old ones. At 54.32 pixels the garden's floor is "Garden
    // floor@5432"; without a camera the number is 0.
    const std::string full = key + "@" + std::to_string(cam ? std::lround(Kit::PixelsPerUnit(*cam) * 100) : 0);
    if (auto sprite = made[full].lock()) return sprite;
    auto sprite = make();
    // If make returned null, as it does without a camera, the stored pointer is empty and the next
    // request tries again.
    made[full] = sprite;
    return sprite;
}

Engine::SpriteRenderer* AddSprite(Engine::Transform* parent, const char* name, std::shared_ptr<Engine::Sprite> sprite,
                                  Engine::Vector3 at, int order) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->sortingOrder = order;
    return r;
}

// Sorting orders stack the parts: floor 1, trace 2, walls 3, posts 4. The posts therefore cover
// the places where the walls' ends meet.
Engine::GameObject* BuildCell(Engine::Transform* parent, const MazeLook& look) {
    auto* go = Engine::GameObject::Create(std::string(look.name) + " cell", parent);
    auto* cell = go->AddComponent<Maze::Cell>();
    // The collider fills the whole unit square, so cells placed one unit apart leave no gap for a
    // tracing finger.
    go->AddComponent<Engine::BoxCollider2D>()->size = {1, 1};
    Engine::Transform* t = go->transform();
    const std::string name = look.name;
    AddSprite(t, "Floor", Shared(name + " floor", [&] { return Tile({1.0f, 1.0f}, look.floor, 0.08f, false); }), {}, 1);
    // The key has no location name because the picture is plain white and the same for all looks;
    // the location's colour is set on the renderer.
    cell->m_Square = AddSprite(t, "Trace",
                               Shared("trace",
                                      [] {
                                          return Tile({0.78f, 0.78f}, Palette::White, 0.2f, false);
                                      }),
                               {}, 2);
    // The trace starts fully transparent but already has its lit colour, so raising the alpha is
    // enough to show it.
    cell->m_Square->color = look.lit.WithAlpha(0);
    // Walls are longer than the cell by their own thickness. Centred on an edge, a wall ends 0.6
    // from the middle, 0.1 past the corner, which is half a wall and closes the corner.
    const auto across = Shared(name + " across", [&] { return Tile({1.0f + WALL, WALL}, look.wall, WALL / 2, true); });
    const auto down = Shared(name + " down", [&] { return Tile({WALL, 1.0f + WALL}, look.wall, WALL / 2, true); });
    cell->m_LeftWall = AddSprite(t, "Left wall", down, {-0.5f, 0, 0}, 3)->gameObject();
    cell->m_RightWall = AddSprite(t, "Right wall", down, {0.5f, 0, 0}, 3)->gameObject();
    cell->m_TopWall = AddSprite(t, "Top wall", across, {0, 0.5f, 0}, 3)->gameObject();
    cell->m_BottomWall = AddSprite(t, "Bottom wall", across, {0, -0.5f, 0}, 3)->gameObject();
    Engine::Camera* cam = Engine::Camera::main();
    const auto post = Shared(name + " post", [&] {
        return cam ? Kit::InWorld(Kit::Picture(look.post, Kit::UnitsForWorld(*cam, POST * MAZE_CELL_SCALE)), *cam,
                                  MAZE_CELL_SCALE)
                   : nullptr;
    });
    // The blocks are listed by column from the left, lower one first: bottom left, top left,
    // bottom right, top right. Code that reads m_Blocks by index depends on this order.
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f}) {
            auto* r = AddSprite(t, "Post", post, {x, y, 0}, 4);
            auto* block = r->gameObject()->AddComponent<Maze::Block>();
            block->m_SpriteRenderer = r;
            cell->m_Blocks.emplace_back(block);
        }
    return go;
}

}  // namespace

std::string MazeCellTemplate(const char* location) { return std::string("Maze/Cell/") + location; }

void RegisterMazeTemplates() {
    // The builder keeps its own copy of the look. The copied name pointers stay valid because they
    // point to string literals.
    for (const MazeLook& look : MAZE_LOOKS)
        Engine::Resources::RegisterTemplate(MazeCellTemplate(look.name),
                                            [look](Engine::Transform* parent) { return BuildCell(parent, look); });
}

}  // namespace Content::Templates
