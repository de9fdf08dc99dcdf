#pragma once
// One jigsaw piece: its edge kinds and mask, the piece and silhouette sprites cut for it, and its
// play: picked up from a holder, dragged with the silhouette at home shown green, snapped home
// when released within SNAP_DISTANCE, else sent back to its holder. A template gives it a sprite
// renderer and a PlayIC::DragNDrop2D, and wires the drag's events to ChangeLayer, Scaling,
// CheckRightPosition and SetDefaultSortingOrder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/PointerEvents.h"
#include "games/puzzle/PieceCutting.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace Engine
namespace PlayIC {
class DragNDrop2D;
}

class PuzzlePart : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    static constexpr float SNAP_DISTANCE = 1.5f;  // world units from home; exactly this still snaps
    static constexpr float SCALE_TIME = 0.5f;     // seconds of the grow and shrink tweens
    static constexpr float OFFSET_SPEED = 7.5f;   // the drag offset closes this part of its gap per second
    static constexpr Engine::Color HELPER_GREEN{0, 1, 0, 0.75f};

    // ---- Template data ----
    Engine::Ref<Engine::SpriteRenderer> m_spriteRenderer;
    Engine::Ref<PlayIC::DragNDrop2D> m_dragNDrop2D;
    std::vector<std::string> m_SoundsPlace{"puzzle 1", "puzzle 2", "puzzle 3"};

    // ---- Set by the cutter ----
    Engine::Ref<Engine::SpriteRenderer> Helper;  // the silhouette at home
    Engine::Vector2 Pivot{0.5f, 0.5f};           // normalized sprite pivot: the cell's top-left corner
    float PixelsPerUnit = 100;                   // of the sprites SetTexture makes

    Engine::Event<PuzzlePart*> OnRightPosition;  // placed; cleared after it is raised
    Engine::Event<> OnPointerDownEvent;

    // ---- Edges and mask ----
    // Stores the edge kinds (0 flat, +1 knob, -1 hole) and builds the mask from the knob.
    void InitPuzzlePart(int top, int bottom, int left, int right, const PuzzleCutting::Knob& knob);
    [[nodiscard]] int Top() const { return m_edges.top; }
    [[nodiscard]] int Bottom() const { return m_edges.bottom; }
    [[nodiscard]] int Left() const { return m_edges.left; }
    [[nodiscard]] int Right() const { return m_edges.right; }
    [[nodiscard]] const PuzzleCutting::Edges& Edges() const { return m_edges; }
    [[nodiscard]] int MaskWidth() const { return m_mask.width; }
    [[nodiscard]] int MaskHeight() const { return m_mask.height; }
    // The margins: x left, y top, width right, height bottom (grid pixels).
    [[nodiscard]] Engine::RectInt PixelsOffset() const;
    [[nodiscard]] const PuzzleCutting::Mask& Mask() const { return m_mask; }

    // ---- Sprites ----
    // A sprite of `texture` (the piece's own when null) with pivot Pivot: the piece's look, or with
    // `forSilhouette` the silhouette's, after which the piece also hears its drag's end.
    std::shared_ptr<Engine::Sprite> SetTexture(std::shared_ptr<Engine::Texture2D> texture, bool forSilhouette);
    [[nodiscard]] const std::shared_ptr<Engine::Texture2D>& Texture() const { return m_texture; }
    void SetPieceTexture(std::shared_ptr<Engine::Texture2D> texture) { m_texture = std::move(texture); }
    // Where the piece's block lies in the picture it was cut from (picture pixels).
    Engine::RectInt PictureRect{};

    // ---- Play ----
    [[nodiscard]] bool CurrentPosition() const { return m_CurrentPosition; }
    [[nodiscard]] float StartScale() const { return m_startScale; }
    void SetStartScale(float scale);  // and sets the scale to it on all three axes
    [[nodiscard]] float NormalScale() const { return m_normalScale; }
    [[nodiscard]] Engine::Vector3 NeedPosition() const { return m_needPosition; }
    [[nodiscard]] Engine::Vector2 DragOffset() const { return m_DragOffset; }
    [[nodiscard]] int SortingLayer() const { return m_sortingLayer; }
    [[nodiscard]] const Engine::Tween& ShakeTween() const { return m_ShakeTween; }

    void SetSortingOrderOfPart(int order);
    void SetDefaultSortingOrder();
    // Remembers the order, turns the silhouette green and lifts the piece above the others.
    void ChangeLayer();
    void Scaling();    // grows to full size
    void UnScaling();  // shrinks to the holder's size
    Engine::Tween HidePart(float duration);
    void SetInteractable();
    void SetInteractable(bool interactable);
    void SetDefaultPosition(Engine::Transform* home);
    void SetDragOffset(float x, float y);
    // Stores the current world position as home.
    void SetPuzzleRightPosition();
    // The size the drag offset is measured from: the reference piece's renderer bounds.
    void SetDefaultPartSize(const PuzzlePart* reference);
    // The release test: home within SNAP_DISTANCE snaps, else back to the holder's size.
    void CheckRightPosition();
    void Shake();
    void KillShakeTween();

    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void Awake() override;
    void OnDestroy() override;

    // The world size of a renderer's bounds.
    [[nodiscard]] static Engine::Vector2 BoundsSize(const Engine::SpriteRenderer* renderer);

private:
    void CalculateNewOffset();
    static Engine::Routine EaseOffset(PuzzlePart* self);
    void OnDragEnded();

    PuzzleCutting::Edges m_edges;
    PuzzleCutting::Mask m_mask;
    std::shared_ptr<Engine::Texture2D> m_texture;
    Engine::Vector3 m_needPosition{};
    int m_defaultSortingOrder = 0;
    int m_sortingLayer = 0;
    float m_normalScale = 1;
    float m_startScale = 1;
    bool m_CurrentPosition = false;
    Engine::Vector2 m_DragOffset{}, m_partSize{}, m_defaultSize{};
    Engine::Tween m_ShakeTween;
    Engine::Tween m_ScaleTween;
    Engine::RoutineHandle m_OffsetRoutine;
    Engine::Subscription m_EndDrag;
};
