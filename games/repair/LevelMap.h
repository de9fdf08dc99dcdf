#pragma once
// A road repair level: some road tiles of the map break, the panel offers their intact pieces and
// the child drops each on a broken tile of its kind. When all are mended the panel shrinks, the
// decorations come alive, the vehicle drives the road and the map is cleared away (the end's
// timings are BaseLevelMap's).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "games/repair/BaseLevelMap.h"
#include "games/repair/GroundTile.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace PutRightDetails {

// An intact tile on the panel, dragged onto the map.
class GroundTileDragNDrop : public PlayIC::DragNDrop2D {
public:
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;  // scene data
    GroundTile::TypeGroundTile m_Type = GroundTile::TypeGroundTile::Horizontal;

    [[nodiscard]] Engine::SpriteRenderer* SpriteRenderer() const { return m_SpriteRenderer.Get(); }
    [[nodiscard]] GroundTile::TypeGroundTile Type() const { return m_Type; }
    void OnEnable() override;
};

class LevelMap : public BaseLevelMap {
public:
    struct GroudTileSprite {
        enum class TypeRoad { Straight = 0, Turn = 1, Crossroad = 2, YCrossroad = 3 };
        TypeRoad m_Type = TypeRoad::Straight;
        std::shared_ptr<Engine::Sprite> m_Sprite;  // the broken look of the kind
        [[nodiscard]] TypeRoad Type() const { return m_Type; }
        [[nodiscard]] const std::shared_ptr<Engine::Sprite>& Sprite() const { return m_Sprite; }
    };

    [[nodiscard]] static GroudTileSprite::TypeRoad KindOf(GroundTile::TypeGroundTile type);
    // Which of `tiles` tiles break, `count` at most, drawing from `draw` (uniform 0..1) for every
    // candidate: never the first two, never next to the last broken one; a draw above 0.5 breaks,
    // and the tiles n−5, n−3 and n−1 break when exactly 3, 2 or 1 are still to break.
    [[nodiscard]] static std::vector<int> ChooseBrokenTiles(int tiles, int count, const std::function<float()>& draw);

    // ---- Scene data ----
    std::vector<GroudTileSprite> m_BrokenTileSprite;
    Engine::Ref<Engine::Transform> m_PanelDragNDrop;
    std::vector<Engine::Ref<GroundTileDragNDrop>> m_SpriteGroundTileDragElements;  // panel tiles in order
    int m_CountBrokenGroundTiles = 3;

    [[nodiscard]] const std::vector<Engine::Ref<GroundTile>>& BrokenGroundTiles() const { return m_BrokenGroundTiles; }

    void StartLevel() override;
    void EndGame() override;
    void SetBrokenTileSprite(int index);
    // The drop test on a panel tile's release: every collider under it, in the order found.
    void CheckUnderObject(PlayIC::DragNDrop2D* dragged);

    void OnDisable() override;

private:
    int m_CurrentCountBrokenGroundTiles = 0;
    std::vector<Engine::Ref<GroundTile>> m_BrokenGroundTiles;
};

}  // namespace PutRightDetails
