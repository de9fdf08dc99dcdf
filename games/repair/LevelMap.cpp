#include "games/repair/LevelMap.h"

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "games/repair/Transport.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace PutRightDetails {

namespace {
using TileType = GroundTile::TypeGroundTile;
using Road = LevelMap::GroudTileSprite::TypeRoad;
}  // namespace

void GroundTileDragNDrop::OnEnable() {
    DragNDrop2D::OnEnable();
    transform()->SetLocalPosition({0, 0, 0});
}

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

std::vector<int> LevelMap::ChooseBrokenTiles(int tiles, int count, const std::function<float()>& draw) {
    std::vector<int> broken;
    int left = count, last = 0;
    for (int i = 0; i < tiles; ++i) {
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
                if (auto* renderer = piece->SpriteRenderer()) renderer->SetSprite(tile->CurrentSprite());
                piece->transform()->SetEulerAngles(tile->transform()->eulerAngles());
                piece->OnPointerUpEvent.AddListener(
                    PlayIC::DragNDrop2D::DragEvent::Listener::Bind(this, &LevelMap::CheckUnderObject));
                piece->TargetPosition = tile->transform();
                piece->m_Type = tile->Type();
            }
        m_BrokenGroundTiles.emplace_back(tile);
        SetBrokenTileSprite(i);
        --m_CurrentCountBrokenGroundTiles;
        ++k;
    }

    if (auto* vehicle = m_Transport.Get()) ActivateObject(vehicle->transform());
    ActivateObject(m_PanelDragNDrop.Get());
    for (auto& ref : m_GroundTiles)
        if (auto* tile = ref.Get()) ActivateObject(tile->transform());
    for (auto& ref : m_SpriteGroundTileDragElements)
        if (auto* piece = ref.Get()) {
            if (auto* home = piece->DefaultPosition.Get()) home->gameObject()->SetActive(true);
            ActivateObject(piece->transform());
        }
    ShowConstantEnvironment();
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
    const Engine::Vector3 at = piece->transform()->position();
    // Every hit is judged on its own: where two tiles overlap, each plays its own voice.
    for (Engine::Collider2D* hit : Engine::Physics2D::OverlapPointAll({at.x, at.y})) {
        auto* tile = hit ? hit->GetComponent<GroundTile>() : nullptr;
        if (!tile) continue;
        if (piece->Type() == tile->Type() && tile->IsChangedSprite()) {
            if (auto* renderer = piece->SpriteRenderer()) renderer->SetSprite(nullptr);
            Zelq::AudioController::PlaySound(CORRECT_ANSWER, Zelq::StreamGroup::VOICE, 1.0f, false);
            ShrinkAndHide(piece->DefaultPosition.Get(), HOME_SHRINK);
            Zelq::AudioController::PlaySound("bell", Zelq::StreamGroup::FX, 1.0f, false);
            tile->ResetTile();
            std::erase_if(m_BrokenGroundTiles, [tile](const Engine::Ref<GroundTile>& r) { return r.Get() == tile; });
            if (m_BrokenGroundTiles.empty()) EndGame();
        } else {
            const auto& voices = INCORRECT_ANSWER;
            Zelq::AudioController::PlaySound(
                voices[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(voices.size())))], Zelq::StreamGroup::VOICE,
                1.0f, false);
        }
    }
}

void LevelMap::EndGame() {
    DeactivateObject(m_PanelDragNDrop.Get(), PANEL_SHRINK);
    CoroutineExtensions::DelayedCall(this, READY_DELAY, [this] {
        OnLevelReady.Invoke();
        auto path = CreatePath(m_CheckPoints);
        for (size_t i = 0; i < m_Environment.size(); ++i)
            if (auto* decoration = m_Environment[i].Get()) decoration->Activate(static_cast<float>(i) * DECORATION_STEP);
        CoroutineExtensions::DelayedCall(this, DRIVE_DELAY, [this, path] {
            if (auto* vehicle = m_Transport.Get()) vehicle->MovePath(path)->OnComplete([this] { Clear(); });
            else Clear();
        });
    });
}

void LevelMap::Clear() {
    ClearTiles(m_GroundTiles);
    for (auto& ref : m_Environment)
        if (auto* decoration = ref.Get()) decoration->Deactivate();
    HideConstantEnvironment();
    ClearVehicle(m_Transport.Get());
    OnLevelComplete.Invoke();
}

void LevelMap::Unhook() {
    for (auto& ref : m_SpriteGroundTileDragElements)
        if (auto* piece = ref.Get())
            piece->OnPointerUpEvent.RemoveListener(
                PlayIC::DragNDrop2D::DragEvent::Listener::Bind(this, &LevelMap::CheckUnderObject));
}

void LevelMap::OnDisable() { Unhook(); }

}  // namespace PutRightDetails
