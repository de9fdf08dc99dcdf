#pragma once
// The maze's places: each has its decoration, its own cell template, its character and a
// background colour. The controller picks one that differs from the last one played.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Maze {

class Cell;
class Character;

class MazeLocation : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> m_Environment;
    Engine::Ref<Cell> m_CellPrefab;
    Engine::Ref<Character> m_Character;
    Engine::Color m_BGColor = Engine::Color::white();

    [[nodiscard]] Engine::GameObject* Environment() const { return m_Environment.Get(); }
    [[nodiscard]] Cell* CellPrefab() const { return m_CellPrefab.Get(); }
    [[nodiscard]] Character* GetCharacter() const { return m_Character.Get(); }
    [[nodiscard]] Engine::Color BGColor() const { return m_BGColor; }
};

class MazeLocationController : public Engine::Component {
public:
    std::vector<Engine::Ref<MazeLocation>> m_Locations;  // in authored order: a location's index is its place here
    Engine::Ref<Engine::SpriteRenderer> m_MainBG;

    [[nodiscard]] const std::vector<Engine::Ref<MazeLocation>>& Locations() const { return m_Locations; }
    // A random location other than `exceptIndex` (one shuffle); 0 when there is none, so a single
    // location is played again.
    [[nodiscard]] int GetLocationIndexExcept(int exceptIndex) const;
    // The location at `index` (past the end: the first), with the background painted its colour;
    // null when there are no locations.
    MazeLocation* GetLocation(int index);
};

}  // namespace Maze
