#pragma once
// Walk-and-sort: the character walks right through an endless level of pooled chunks to the
// newest one and stops there; the item it stands at shows a random shape, and the button of that
// shape sends it on to the chunk that is newest by then. There is no end and no score.
//
//   SorterItem       a waypoint with a trigger and one drawing per shape
//   SorterController knows the shape being looked for; answers the buttons
//   SorterButton     a shape button of the interface
//   LevelController  sends the character to the newest chunk at the start and after each answer
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "shell/playkit/sorter/SorterLogic.h"

class Character;

namespace Engine {
class GameObject;
}
namespace LevelGenerator {
class LevelSpawner;
}

namespace SorterWalk {

enum class Figures { None = -1, Circle = 0, Rectangle = 1, Triangle = 2 };

class SorterItem : public Engine::Component, public Engine::ITriggerEnter2D, public Engine::ITriggerExit2D {
public:
    struct SpriteFigure {
        Engine::Ref<Engine::GameObject> m_Object;  // shows the shape
        Figures Figure = Figures::None;
    };
    std::vector<SpriteFigure> m_Figures;
    Figures Figure = Figures::None;  // the shape shown now

    // Shows one shape, drawn at random, and hides the others.
    void SetRandomFigure();
    void DisableFigures();

    static Engine::Event<SorterItem*>& OnCharacterEnter();
    static Engine::Event<SorterItem*>& OnCharacterExit();

    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;
};

class SorterController : public Engine::Component {
public:
    Engine::Event<> OnCorrectItemPress;

    [[nodiscard]] Figures SearchTarget() const { return m_SearchTarget; }
    [[nodiscard]] SorterItem* CurrentItem() const { return m_SorterItem.Get(); }

    void FigureButtonPress(Figures figure);
    void SetSearchTarget(Figures figure) { m_SearchTarget = figure; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CharacterEnter(SorterItem* item);
    void CharacterExit(SorterItem* item);

    SorterLogic::SorterLogic<Figures> m_SorterLogic;
    Figures m_SearchTarget = Figures::None;
    Engine::Ref<SorterItem> m_SorterItem;
};

class SorterButton : public Engine::Component {
public:
    Engine::Ref<SorterController> m_SorterController;
    Figures m_Figure = Figures::None;

    void Start() override;
};

class LevelController : public Engine::Component {
public:
    static constexpr float WALK_SPEED = 4;  // world units per second

    Engine::Ref<Character> m_Character;
    Engine::Ref<LevelGenerator::LevelSpawner> m_LevelSpawner;
    Engine::Ref<SorterController> m_SorterController;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SendCharacter();
};

}  // namespace SorterWalk
