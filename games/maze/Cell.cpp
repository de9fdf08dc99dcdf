/*
 * Maps wall names to their scene objects and reads or writes walls and floor colour directly
 * there, skipping what is missing. Both input callbacks end in Press, which raises one event
 * shared by all cells.
 */
#include "games/maze/Cell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/render/SpriteRenderer.h"

namespace Maze {

// One subscription hears every cell; the reset action given to ClassWide drops all the listeners.
Engine::Event<Cell*>& Cell::OnCellPress() {
    static Engine::ClassWide<Engine::Event<Cell*>> e([](Engine::Event<Cell*>& event) { event.RemoveAllListeners(); });
    return *e;
}

Engine::GameObject* Cell::WallObject(Wall wall) const {
    switch (wall) {
        case Wall::Left: return m_LeftWall.Get();
        case Wall::Top: return m_TopWall.Get();
        case Wall::Right: return m_RightWall.Get();
        case Wall::Bottom: return m_BottomWall.Get();
        case Wall::None: break;
    }
    return nullptr;
}

bool Cell::HasWall(Wall wall) const {
    auto* go = WallObject(wall);
    return go && go->activeSelf();
}

Engine::Color Cell::Color() const {
    auto* square = m_Square.Get();
    return square ? square->color : Engine::Color::white();
}

void Cell::SetColor(Engine::Color colour) {
    if (auto* square = m_Square.Get()) square->color = colour;
}

void Cell::Clear() {
    Visited = false;
    SetWallsActive(true);
    // Only alpha changes: a floor of (0.2, 0.6, 1, 1) becomes (0.2, 0.6, 1, 0), so its tint is
    // ready for tracing.
    Engine::Color c = Color();
    c.a = 0;
    SetColor(c);
}

void Cell::SetWallsActive(bool active) {
    for (Wall w : {Wall::Left, Wall::Top, Wall::Right, Wall::Bottom})
        if (auto* go = WallObject(w)) go->SetActive(active);
}

void Cell::DestroyWall(Wall wall) {
    if (auto* go = WallObject(wall)) go->SetActive(false);
}

// A click may report the same cell on entry and again on release, so listeners must bear repeats.
void Cell::OnPointerEnter(Engine::UI::PointerEventData& /*e*/) { Press(); }
void Cell::OnMouseUpAsButton() { Press(); }

void Cell::Press() {
    if (Interactable) OnCellPress().Invoke(this);
}

}  // namespace Maze
