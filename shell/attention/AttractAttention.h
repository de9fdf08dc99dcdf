#pragma once
// One-time attention hints: a chain of hints, each shown once in the application's life, in index
// order, `delayTime` seconds of game time after its object is switched on. Only the hint whose
// index equals the stored "Attention" value shows; showing it moves the value on by one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Bramwix::Attention {

class AttractAttentionBase : public Engine::Component {
public:
    static constexpr const char* KEY = "Attention";

    int index = 0;                            // this hint's place in the chain
    float delayTime = 30;                     // seconds of game time before it shows
    Engine::Ref<Engine::GameObject> _splash;  // switched on when the hint shows
    Engine::Tween _tweenScale;
    Engine::Tween _tweenRotate;

    virtual void AttractAttention();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The endless pulse and turn of `target`, after it has grown in.
    void Animate(Engine::Transform* target);
};

class AttractAttentionUI : public AttractAttentionBase {
public:
    Engine::Ref<Engine::RectTransform> _transform;
    void Awake() override;
    void AttractAttention() override;
};

class AttractAttentionWorld : public AttractAttentionBase {
public:
    Engine::Ref<Engine::Transform> _transform;
    void Awake() override;
    void AttractAttention() override;
};

}  // namespace Bramwix::Attention
