#pragma once
// The shape puzzle scene: one picture at a time; three normal pictures (the first as authored, then
// two drawn at random, repeats allowed), then a hard one, which ends the game with the
// congratulation overlay.
//
// After a picture is complete (seconds of game time): 0.5 the chimes and the splash, 1 later the
// splash stops, 2 later the next picture comes (or the overlay).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace PuzzleShape {

class PuzzleShapeItem;

class PuzzleShapeController : public Engine::Component {
public:
    static constexpr float CHIMES_DELAY = 0.5f;
    static constexpr float SPLASH_TIME = 1.0f;
    static constexpr float NEXT_DELAY = 2.0f;

    // ---- Scene data ----
    std::vector<Engine::Ref<PuzzleShapeItem>> m_Puzzles;      // normal pictures, kept inactive
    std::vector<Engine::Ref<PuzzleShapeItem>> m_HardPuzzles;  // hard pictures, kept inactive
    Engine::Ref<Engine::SpriteRenderer> m_BGSpriteRenderer;
    std::vector<Engine::Color> m_BGColors;
    Engine::Ref<Engine::ParticleSystem> m_CompleteSplash;

    // Pictures finished in this scene run, from 0.
    [[nodiscard]] int Index() const { return m_Index; }
    [[nodiscard]] bool PlaysHard() const { return m_CurrentIsHard; }
    // The picture shown now, or null.
    [[nodiscard]] PuzzleShapeItem* CurrentPuzzle() const;

    // Makes the list the rule chooses current: the hard one after every third finished picture.
    void SelectPuzzles();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPuzzleComplete();
    void NextPuzzle();
    std::vector<Engine::Ref<PuzzleShapeItem>>& CurrentPuzzles() { return m_CurrentIsHard ? m_HardPuzzles : m_Puzzles; }
    void SetFirstActive(bool on);

    bool m_CurrentIsHard = false;
    int m_Index = 0;
    Engine::Sequence m_Sequence;
};

}  // namespace PuzzleShape
