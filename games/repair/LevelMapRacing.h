#pragma once
// The racing level: the child's vehicle against a rival on two roads. The first tap on the
// child's vehicle starts the race and every later tap speeds it up; the first to arrive ends it,
// and either way the map is cleared and the level completes.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/events/PointerEvents.h"
#include "games/repair/BaseLevelMap.h"

namespace PutRightDetails {

class TransportRacing;

class LevelMapRacing : public BaseLevelMap {
public:
    static constexpr float FINGER_DELAY = 3;  // seconds before the hint taps on the child's vehicle
    static constexpr float FINGER_ANGLE = 45;

    // ---- Scene data (the base's check points and tiles are the child's) ----
    Engine::Ref<Transport> m_EnemyTransport;
    std::vector<Engine::Ref<Engine::Transform>> m_EnemyCheckPoints;
    std::vector<Engine::Ref<GroundTile>> m_EnemyGroundTiles;

    [[nodiscard]] bool InGame() const { return m_InGame; }
    [[nodiscard]] TransportRacing* PlayerTransport() const { return m_TransportRacing.Get(); }

    void StartLevel() override;
    void EndGame() override;
    // The child's tap on their vehicle.
    void OnTransportClick();
    void StartMove();
    // The outcome does not change what follows.
    void EndRacing(bool isVictory);

    void Awake() override;

private:
    void Finish();

    Engine::Ref<TransportRacing> m_TransportRacing;
    bool m_InGame = false;
};

// The child's vehicle's touch area: a press on its collider is a tap for the race.
class RacingTapArea : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    Engine::Ref<LevelMapRacing> m_Level;  // scene data
    void OnPointerDown(Engine::UI::PointerEventData& e) override;
};

}  // namespace PutRightDetails
