/*
 * Runs a road repair level from breaking the tiles to the end sequence. StartLevel restores all
 * tiles, picks the ones to break and gives the panel pieces, in order, the picture, rotation and
 * type of the tiles picked. Each piece's release comes back to CheckUnderObject, which compares it
 * with the tiles beneath. m_BrokenGroundTiles ties the two halves together: StartLevel fills it,
 * every right drop takes a tile out, and the drop that empties it calls EndGame.
 */
#include "games/repair/LevelMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace PutRightDetails {

namespace {
using TileType = GroundTile::TypeGroundTile;
using Road = LevelMap::GroudTileSprite::TypeRoad;
}  // namespace

void GroundTileDragNDrop::OnEnable() {
    DragNDrop2D::OnEnable();
    // Wherever the last drag left the piece, enabling it puts it back on its parent's origin.
    transform()->SetLocalPosition({0, 0, 0});
}

// Direction is dropped because a broken look exists per kind only. Any type not named here counts
// as a YCrossroad.
Road LevelMap::KindOf(TileType type) {
    switch (type) {
        case TileType::Horizontal:
        case TileType::Vertical: return Road::Straight;
        case TileType::LeftTop:
        case TileType::RightTop:
        case TileType::LeftBottom:
        case TileType::RightBottom: return Road::Turn;
        case TileType::Crossroads: return Road::Crossroad;
        default: return Road::YCrossroad;
    }
}

// With 10 tiles, a count of 3 and draws all 0.4, nothing breaks by chance and the forced places
// give 5, 7 and 9; with draws all 0.6 the result is 2, 4 and 6. From seven tiles up, a count of 3
// or less is met in full; a shorter road may give fewer.
std::vector<int> LevelMap::ChooseBrokenTiles(int tiles, int count, const std::function<float()>& draw) {
    std::vector<int> broken;
    int left = count, last = 0;
    for (int i = 0; i < tiles; ++i) {
        // A tile skipped here uses up no draw.
        if (i < 2 || i <= last + 1 || left <= 0) continue;
        const float r = draw();
        const bool forced = (i == tiles - 5 && left == 3) || (i == tiles - 3 && left == 2) || (i == tiles - 1 && left == 1);
        if (r > 0.5f || forced) {
            broken.push_back(i);
            --left;
            last = i;
        }
    }
    return broken;
}

void LevelMap::StartLevel() {
    m_BrokenGroundTiles.clear();
    m_CurrentCountBrokenGroundTiles = m_CountBrokenGroundTiles;
    for (auto& ref : m_GroundTiles)
        if (auto* tile = ref.Get()) tile->ResetTile();
    const auto broken = ChooseBrokenTiles(static_cast<int>(m_GroundTiles.size()), m_CountBrokenGroundTiles,
                                          [] { return Engine::Random::value(); });
    size_t k = 0;
    for (int i : broken) {
        auto* tile = m_GroundTiles[static_cast<size_t>(i)].Get();
        if (!tile) continue;
        if (k < m_SpriteGroundTileDragElements.size())
            if (auto* piece = m_SpriteGroundTileDragElements[k].Get()) {
                // The picture must be copied before SetBrokenTileSprite below swaps it for the
                // broken look.
                if (auto* renderer = piece->SpriteRenderer()) renderer->SetSprite(tile->CurrentSprite());
                piece->transform()->SetEulerAngles(tile->transform()->eulerAngles());
                HookDropTest(this, piece);
                piece->TargetPosition = tile->transform();
                piece->m_Type = tile->Type();
            }
        m_BrokenGroundTiles.emplace_back(tile);
        SetBrokenTileSprite(i);
        --m_CurrentCountBrokenGroundTiles;
        ++k;
    }

    ShowMap(m_PanelDragNDrop.Get());
    for (auto& ref : m_SpriteGroundTileDragElements)
        if (auto* piece = ref.Get()) {
            if (auto* home = piece->DefaultPosition.Get()) home->gameObject()->SetActive(true);
            ActivateObject(piece->transform());
        }
}

void LevelMap::SetBrokenTileSprite(int index) {
    if (index < 0 || index >= static_cast<int>(m_GroundTiles.size())) return;
    auto* tile = m_GroundTiles[static_cast<size_t>(index)].Get();
    if (!tile) return;
    const Road kind = KindOf(tile->Type());
    for (const auto& look : m_BrokenTileSprite)
        if (look.Type() == kind) {
            tile->SetTile(look.Sprite());
            return;
        }
}

void LevelMap::CheckUnderObject(PlayIC::DragNDrop2D* dragged) {
    auto* piece = dynamic_cast<GroundTileDragNDrop*>(dragged);
    if (!piece) return;
    // Every hit is judged on its own: where two tiles overlap, each plays its own voice.
    for (Engine::Collider2D* hit : CollidersUnder(piece)) {
        auto* tile = hit ? hit->GetComponent<GroundTile>() : nullptr;
        if (!tile) continue;
        // The exact type must match, not just the kind: a Vertical piece is refused by a
        // Horizontal tile though both are Straight. Two broken tiles of one type accept each
        // other's pieces.
        if (piece->Type() == tile->Type() && tile->IsChangedSprite()) {
            TakePiece(piece, piece->SpriteRenderer());
            tile->ResetTile();
            std::erase_if(m_BrokenGroundTiles, [tile](const Engine::Ref<GroundTile>& r) { return r.Get() == tile; });
            if (m_BrokenGroundTiles.empty()) EndGame();
        } else {
            SayTryAgain();
        }
    }
}

void LevelMap::EndGame() { RunEndSequence(m_PanelDragNDrop.Get()); }

void LevelMap::OnDisable() { UnhookDropTest(this, m_SpriteGroundTileDragElements); }

}  // namespace PutRightDetails
