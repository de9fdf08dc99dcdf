/*
 * Turns the taps on a fruit into leaf clicks and, on the last one, into a pick announced to
 * listeners. A listener answers the pick with MoveToTarget, whose flight ends by raising the
 * arrival event or by switching the fruit off. Both events are shared by all fruits, so a listener
 * tells fruits apart by the pointer it is passed.
 */
#include "games/sorteroncar/FruitTapItem.h"

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "shell/extensions/Extensions.h"

namespace SorterOnCar {

namespace {
using FruitEvent = Engine::Event<FruitTapItem*>;
FruitEvent& Shared(int which) {
    static Engine::ClassWide<FruitEvent> collect([](FruitEvent& e) { e.RemoveAllListeners(); });
    static Engine::ClassWide<FruitEvent> arrive([](FruitEvent& e) { e.RemoveAllListeners(); });
    return which == 0 ? *collect : *arrive;
}
}  // namespace

FruitEvent& FruitTapItem::OnCollect() { return Shared(0); }
FruitEvent& FruitTapItem::OnMoveComplete() { return Shared(1); }

// Leaves go from the highest shown index down: with 3 taps needed the calls bring 2, 1 and 0, so
// leaf 1 goes, then leaf 0, then the fruit is picked.
void FruitTapItem::OnTap(int number) {
    Zelq::AudioController::PlaySound("Click", Zelq::StreamGroup::FX, 1.0f, false);
    if (number > 0) {
        const auto at = static_cast<size_t>(number - 1);
        if (at < m_Leafs.size())
            if (auto* leaf = m_Leafs[at].Get()) leaf->Click();
        return;
    }
    if (number == 0) OnCollect().Invoke(this);
}

void FruitTapItem::MoveToTarget(Engine::Transform* target) {
    TweenUtils::KillIfValid(m_MoveTween);
    m_Target = target;
    if (target) {
        // The slot's place is read once, at take-off: for a slot at y 2 the curve passes y 3.25
        // and ends at y 2.
        const Engine::Vector3 slot = target->position();
        m_MoveTween = Engine::Tween::Path(transform(), {.waypoints = {slot + Engine::Vector3{0, ARC_HEIGHT, 0}, slot},
                                                        .duration = FLIGHT_TIME,
                                                        .type = Engine::PathType::CatmullRom,
                                                        .resolution = 10})
                          .OnComplete([this] {
                              Zelq::AudioController::PlaySound("bell", Zelq::StreamGroup::FX, 1.0f, false);
                              // Parented before the event is raised, so that listeners find the
                              // fruit already in its basket.
                              if (auto* slotNow = m_Target.Get()) transform()->SetParent(slotNow, true);
                              m_Target = {};
                              OnMoveComplete().Invoke(this);
                          });
        return;
    }
    m_MoveTween = Engine::Tween::MoveY(transform(), {.to = DROP_Y, .duration = FLIGHT_TIME, .ease = Engine::Ease::InQuint})
                      .OnComplete([this] {
                          Zelq::AudioController::PlaySound("fruit drop", Zelq::StreamGroup::FX, 1.0f, false);
                          gameObject()->SetActive(false);
                      });
}

void FruitTapItem::OnDisable() {
    TapItem::OnDisable();
    TweenUtils::KillIfValid(m_MoveTween);
}

}  // namespace SorterOnCar
