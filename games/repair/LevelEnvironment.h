#pragma once
// A landscape repair level: some objects of the landscape (a house, a tree, a boat) are shown dim
// and see-through, the panel offers their pictures and the child drops each picture on its own
// object. When all are mended the level ends as a road level does (BaseLevelMap), and the objects
// are cleared away with the map.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "games/repair/BaseLevelMap.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace Engine {
class BoxCollider2D;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace PutRightDetails {

// A landscape object that can be shown dim until the child mends it.
class ChangingEnvironment : public Engine::Component {
public:
    static constexpr Engine::Color DIM{0.5f, 0.5f, 0.5f, 0.35f};

    // ---- Scene data ----
    Engine::Ref<Engine::SpriteRenderer> m_Sprite;
    Engine::Ref<Engine::ParticleSystem> m_PutDetailSplash;

    [[nodiscard]] std::shared_ptr<Engine::Sprite> CurrentSprite() const;
    [[nodiscard]] bool IsChangedSprite() const { return m_IsChangedSprite; }

    // Dims the object.
    void SetTile();
    // Full colour again, with a splash.
    void ResetTile();

    void Awake() override;
    void OnDisable() override;

private:
    std::shared_ptr<Engine::Sprite> m_DefaultSprite;
    bool m_IsChangedSprite = false;
};

// One landscape picture on the panel. At rest the picture is fitted into its slot (the collider's
// size); while dragged it grows to the object's own size, and it shrinks back once it is home.
class EnvironmentDragNDrop : public PlayIC::DragNDrop2D {
public:
    static constexpr float GROW_SECONDS = 0.5f;

    // ---- Scene data ----
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;
    Engine::Ref<Engine::BoxCollider2D> m_Collider;  // the touch area; its size at creation is the slot's

    [[nodiscard]] Engine::SpriteRenderer* SpriteRenderer() const { return m_SpriteRenderer.Get(); }

    // Home, piece and touch area as they were made.
    void ResetTile();
    // Shows `sprite` fitted into the slot, centred on it whatever its pivot.
    void SetSprite(const std::shared_ptr<Engine::Sprite>& sprite);

    void OnEnable() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Grow(PlayIC::DragNDrop2D* piece);
    void Shrink(PlayIC::DragNDrop2D* piece);

    Engine::Vector3 m_StartContainerPosition{};
    Engine::Vector3 m_StartColliderSize{};
    Engine::Vector3 m_StartScale{1, 1, 1};
    Engine::Tween m_ScaleTween;
};

class LevelEnvironment : public BaseLevelMap {
public:
    // ---- Scene data ----
    std::vector<Engine::Ref<ChangingEnvironment>> m_ChangingEnvironment;  // at least as many as pieces
    Engine::Ref<Engine::Transform> m_PanelDragNDrop;
    std::vector<Engine::Ref<EnvironmentDragNDrop>> m_SpriteGroundTileDragElements;  // panel pieces in order

    // The dimmed objects not yet mended.
    [[nodiscard]] const std::vector<Engine::Ref<ChangingEnvironment>>& CurrentChangingEnvironment() const {
        return m_CurrentChangingEnvironment;
    }

    void StartLevel() override;
    void EndGame() override;
    // The drop test on a piece's release: every collider under it, in the order found; only the
    // piece's own dimmed object takes it.
    void CheckUnderObject(PlayIC::DragNDrop2D* dragged);

    void OnDisable() override;

private:
    std::vector<Engine::Ref<ChangingEnvironment>> m_CurrentChangingEnvironment;
};

}  // namespace PutRightDetails
