#pragma once
// One cell of a maze: four wall objects (a wall stands while its object is active), a floor whose
// alpha shows whether the child has traced it (0 not yet, 1 traced), and decorations. A finger
// entering the cell, or a press released over it, reports the cell through the class-wide
// OnCellPress while the cell is interactable.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Maze {

class Block;

class Cell : public Engine::Component, public Engine::UI::IPointerEnterHandler, public Engine::IMouseUpAsButton {
public:
    enum class Wall { None = -1, Left = 0, Top = 1, Right = 2, Bottom = 3 };

    // ---- Template data ----
    Engine::Ref<Engine::GameObject> m_LeftWall, m_TopWall, m_RightWall, m_BottomWall;
    Engine::Ref<Engine::SpriteRenderer> m_Square;  // the floor that lights up
    std::vector<Engine::Ref<Block>> m_Blocks;

    bool Interactable = true;
    bool Visited = false;  // scratch mark of the carving, the solver and the tracing judge

    static Engine::Event<Cell*>& OnCellPress();

    [[nodiscard]] Engine::GameObject* LeftWall() const { return m_LeftWall.Get(); }
    [[nodiscard]] Engine::GameObject* TopWall() const { return m_TopWall.Get(); }
    [[nodiscard]] Engine::GameObject* RightWall() const { return m_RightWall.Get(); }
    [[nodiscard]] Engine::GameObject* BottomWall() const { return m_BottomWall.Get(); }
    [[nodiscard]] Engine::GameObject* WallObject(Wall wall) const;
    // Whether the wall stands (its object is active); a missing wall object counts as no wall.
    [[nodiscard]] bool HasWall(Wall wall) const;
    [[nodiscard]] const std::vector<Engine::Ref<Block>>& Blocks() const { return m_Blocks; }

    // The floor's whole colour; white when there is no floor.
    [[nodiscard]] Engine::Color Color() const;
    void SetColor(Engine::Color colour);

    // Not visited, every wall standing, the floor's alpha 0 (its colour otherwise kept).
    void Clear();
    void SetWallsActive(bool active);
    void DestroyWall(Wall wall);

    void OnPointerEnter(Engine::UI::PointerEventData& e) override;
    void OnMouseUpAsButton() override;

private:
    void Press();
};

}  // namespace Maze
