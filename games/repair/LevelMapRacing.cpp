/*
 * Runs the race from the first tap to the cleared map. StartLevel shows both roads and vehicles,
 * the first tap sets both vehicles driving, and the first arrival goes through Finish to EndGame.
 * m_InGame tells the starting tap from the speeding ones and lets one finish through per race.
 */
#include "games/repair/LevelMapRacing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "games/repair/GroundTile.h"
#include "games/repair/TransportRacing.h"
#include "shell/playkit/finger/FingerHelper.h"

namespace PutRightDetails {

// Stays null when the vehicle is a plain Transport; the race still runs, but later taps do
// nothing.
void LevelMapRacing::Awake() { m_TransportRacing = dynamic_cast<TransportRacing*>(m_Transport.Get()); }

void LevelMapRacing::StartLevel() {
    m_InGame = false;
    if (auto* vehicle = m_Transport.Get()) ActivateObject(vehicle->transform());
    if (auto* rival = m_EnemyTransport.Get()) ActivateObject(rival->transform());
    for (const auto* tiles : {&m_GroundTiles, &m_EnemyGroundTiles})
        for (auto& ref : *tiles)
            if (auto* tile = ref.Get()) ActivateObject(tile->transform());
    ShowConstantEnvironment();
    for (auto& ref : m_Environment)
        if (auto* decoration = ref.Get()) decoration->Activate(0);
    if (auto* vehicle = m_Transport.Get())
        FingerHelper::FingerHelper::Show(FINGER_DELAY, vehicle->transform()->position(), FINGER_ANGLE, 1);
}

void LevelMapRacing::OnTransportClick() {
    FingerHelper::FingerHelper::Hide();
    if (!m_InGame) StartMove();
    else if (auto* vehicle = m_TransportRacing.Get()) vehicle->AddMoveSpeed();
}

void LevelMapRacing::StartMove() {
    // The arrival action has to be added after MovePath, which empties the list of actions.
    if (auto* vehicle = m_Transport.Get()) vehicle->MovePath(CreatePath(m_CheckPoints))->OnComplete([this] { Finish(); });
    if (auto* rival = m_EnemyTransport.Get()) rival->MovePath(CreatePath(m_EnemyCheckPoints))->OnComplete([this] { Finish(); });
    m_InGame = true;
}

void LevelMapRacing::EndRacing(bool /*isVictory*/) { Finish(); }

void LevelMapRacing::Finish() {
    // The slower vehicle's arrival stops here; otherwise the level would be cleared and reported
    // complete twice.
    if (!m_InGame) return;
    m_InGame = false;
    EndGame();
}

void LevelMapRacing::EndGame() {
    HideConstantEnvironment();
    for (auto& ref : m_Environment)
        if (auto* decoration = ref.Get()) decoration->Deactivate();
    ClearTiles(m_GroundTiles);
    ClearTiles(m_EnemyGroundTiles);
    ClearVehicle(m_Transport.Get());
    ClearVehicle(m_EnemyTransport.Get());
    // Listeners are told last, after every clearing call.
    OnLevelComplete.Invoke();
}

void RacingTapArea::OnPointerDown(Engine::UI::PointerEventData& /*e*/) {
    if (auto* level = m_Level.Get()) level->OnTransportClick();
}

}  // namespace PutRightDetails
