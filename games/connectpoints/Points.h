#pragma once
// The dots of a connect-the-dots figure. A dot is claimed when the pointer is pressed on it or
// slides onto it while held, and only while its collider is on (the pulsing dot). Every dot of
// every figure reports a claim through the class-wide Point::OnCollect.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Collider2D;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace ConnectPoints::Points {

class PointInput : public Engine::Component, public Engine::IMouseEnter {
public:
    Engine::Ref<Engine::Collider2D> m_Collider2D;
    Engine::Event<> OnSucceededInput;

    // The collider's enabled flag; false without a collider.
    [[nodiscard]] bool IsAllowed() const;
    void SetAllowed(bool allowed);
    // Raises OnSucceededInput while the collider is on; otherwise nothing.
    void Input();
    // The pointer lands on the dot or slides onto it while held (a pointer exists only while pressed).
    void OnMouseEnter() override { Input(); }
};

class PointState : public Engine::Component {
public:
    enum class State { NotActive = 0, ReadyForClaim = 1, Claimed = 2 };

    struct PointStateContainer {
        std::shared_ptr<Engine::Sprite> ActiveSprite;
        std::shared_ptr<Engine::Sprite> NotActiveSprite;
        float AnimationDuration = 0.75f;  // seconds of one pulse
        Engine::Vector3 StartScale{1, 1, 1};
        Engine::Vector3 ClaimedScale{0.5f, 0.5f, 0.5f};
        Engine::Vector3 TargetScale{1.5f, 1.5f, 1.5f};
        Engine::Tween m_ActiveTween;  // the running pulse

        void SetState(Engine::SpriteRenderer* spriteRenderer, Engine::Transform* transform, State state);
    };

    Engine::Ref<Engine::SpriteRenderer> m_PointSpriteRenderer;
    PointStateContainer m_PointStateContainer;

    void SetState(State state);
};

class Point : public Engine::Component {
public:
    Engine::Ref<PointInput> m_PointInput;
    Engine::Ref<PointState> m_PointState;

    static Engine::Event<Point*>& OnCollect();

    [[nodiscard]] bool IsCollected() const { return m_IsCollected; }
    // Collider on and pulsing (true), or collider off and small (false).
    void SetReadyToCollect(bool value);
    void Reload() { m_IsCollected = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInput();
    bool m_IsCollected = false;
    Engine::Subscription m_Input;
};

}  // namespace ConnectPoints::Points
