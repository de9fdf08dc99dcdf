#pragma once
// One shape of a shape-puzzle picture. It starts on a place of its own so the picture shows whole,
// flies out to its waiting place at the side after 1 s of real time, and then waits for the child.
// It settles on a fitting free place whenever its trigger overlaps one and the finger does not hold
// it: released over the place, or passing over one on its way home after a drop elsewhere.
//
// The place sounds cycle through m_SoundsPlace across every shape for the life of the program.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/tween/Sequence.h"
#include "games/puzzleshape/TargetZone.h"

namespace Engine {
class SpriteRenderer;
}
namespace PlayIC {
class DragNDrop2D;
}

namespace PuzzleShape {

class PuzzlePart : public Engine::Component, public Engine::ITriggerStay2D {
public:
    static constexpr float START_DELAY = 1.0f;  // real seconds on its place before flying out
    static constexpr float FLY_OUT = 1.0f;      // real seconds of the flight to the waiting place
    static constexpr float PLACE_MOVE = 0.5f;   // seconds of the glide onto a place

    // ---- Scene data ----
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;
    Engine::Ref<PlayIC::DragNDrop2D> m_DragNDrop2D;
    std::vector<Engine::Ref<TargetZone>> m_TargetZone;  // where this shape fits; shapes of one form share
    int m_SortingOrder = 1;
    std::vector<std::string> m_SoundsPlace{"puzzle 1", "puzzle 2", "puzzle 3"};

    // Raised when the shape takes a place.
    Engine::Event<> OnPuzzlePlace;

    // Shared by every shape: the next of m_SoundsPlace to play.
    static int& CurrentSoundIndex();

    [[nodiscard]] bool IsCollect() const { return m_IsCollect; }
    [[nodiscard]] bool Interactable() const;
    void SetInteractable(bool on);
    [[nodiscard]] Engine::Vector3 InitialPosition() const { return m_InitialPosition; }
    // The place the shape took, or null.
    [[nodiscard]] TargetZone* Place() const { return m_Place.Get(); }

    // Makes the shape playable: draggable, not placed, every place of its list free.
    void StartGame();
    void SetColor(Engine::Color colour);

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;

private:
    void OnBeginDrag(PlayIC::DragNDrop2D* drag);
    void OnEndDrag(PlayIC::DragNDrop2D* drag);
    void OnMoveToTargetComplete(PlayIC::DragNDrop2D* drag);
    void SetOrder(int order);
    void FreePlaces();

    bool m_IsCollect = false;
    Engine::Vector3 m_InitialPosition{};
    Engine::Ref<TargetZone> m_Place;
    Engine::Sequence m_StartGameTween;
};

}  // namespace PuzzleShape
