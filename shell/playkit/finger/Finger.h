#pragma once
// The hand of the finger hints: a component on the finger template's root that plays named
// skeleton animations and can be shown, hidden, paused, scaled, turned and sorted.
//
// Ownership: the pool marks a finger busy or free; a tutorial that takes a finger also records
// itself as the holder, so a tutorial that gave its finger back can tell that it no longer
// drives it (the pool may have handed it to another tutorial).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "shell/playkit/finger/FingerAnimations.h"

namespace Zelq_Tutorials {

class Finger : public Engine::Component {
public:
    Engine::Ref<Engine::SkeletonAnimation> skeleton;  // set by the template

    [[nodiscard]] bool isAvaliable() const { return m_Available; }
    void Occupy();
    // Marks the finger free (and forgets its holder), then deactivates its object.
    void Release();
    // The holder: set by a tutorial that took the finger; cleared by Release.
    void SetHolder(const void* holder) { m_Holder = holder; }
    [[nodiscard]] bool IsHeldBy(const void* holder) const { return !m_Available && holder && m_Holder == holder; }

    void Show();
    void Hide();
    void Pause();   // skeleton time scale 0
    void Resume();  // skeleton time scale 1
    [[nodiscard]] float AnimationTimeScale() const;

    void SetAnimation(FingerAnimations anim, FingerAnimations anim2, bool loop);
    void SetAnimation(const std::string& anim, const std::string& anim2, bool loop);

    void SetScale(float scale);
    void SetScale(float x, float y, float z);
    void SetEulerAngle(float x, float y, float z);  // world rotation, degrees
    void SetParent(Engine::Transform* parent);
    // World-position tween, `moveTime` seconds; `callback` runs when it completes.
    Engine::Tween MoveTo(Engine::Vector3 target, float moveTime, Engine::Ease moveEase, std::function<void()> callback);
    void SetSortingOrder(int sortingOrder);
    void SetSortingLayer(int sortingLayer);  // by position in the sorting-layer list

    Engine::Transform* SelfTransform();
    void SetSelfTransform(Engine::Transform* t) { m_SelfTransform = t; }
    // The renderer of the finger: its skeleton, which sorts every slot sprite.
    Engine::SkeletonAnimation* GetSelfMeshRenderer();
    void SetSelfMeshRenderer(Engine::SkeletonAnimation* r) { m_SelfMeshRenderer = r; }

private:
    bool m_Available = true;
    const void* m_Holder = nullptr;
    Engine::Ref<Engine::Transform> m_SelfTransform;
    Engine::Ref<Engine::SkeletonAnimation> m_SelfMeshRenderer;
};

}  // namespace Zelq_Tutorials
