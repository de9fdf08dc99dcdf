#pragma once
// The short way to show one tapping finger: after a delay, an endless tap at a position, scaled
// and turned as asked, until Hide or the next Show. At most one such hint exists at a time.
// A pending show belongs to the scene that was active when it was asked for: if the scene has
// changed when the delay runs out, it is dropped.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "shell/playkit/finger/FingerTutorial.h"
#include "shell/playkit/finger/TutorialPrimitive.h"

namespace FingerHelper {

class FingerHelper {
public:
    static void Show(float Delay, Engine::Vector3 Position, float AngleZRotation, float Scale);
    // A random element, drawn now; the list must not be empty (an empty one logs an error).
    static void Show(float Delay, const std::vector<Engine::Transform*>& Positions, float AngleZRotation, float Scale);
    static void Show(float Delay, const std::vector<Engine::Vector3>& Positions, float AngleZRotation, float Scale);
    static void Hide();

    [[nodiscard]] static std::shared_ptr<Zelq_Tutorials::FingerTutorial> CurrentTutorial();
    [[nodiscard]] static Engine::Tween PendingShow();
};

// A shake at one position, built like the gesture steps: "Shake", looped, SHAKE_ANIM_LENGTH per
// loop on scaled time; following a parent is allowed.
class Shake : public Zelq_Tutorials::TutorialPrimitiveBase<Shake> {
public:
    explicit Shake(Engine::Vector3 shakePosition);
    explicit Shake(Engine::Transform* shakeTransform);
    void Kill() override;
    void Pause() override;
    void Complete() override;

protected:
    void DefineAnimation() override;
    void CreateTweens() override;

private:
    Engine::Vector3 m_ShakePosition;
};

// Demonstration: walks through every gesture at the positions of `array` and `array2`, 1000
// times; a right click (or two touches) toggles hide/show, a left click (or a touch) skips on.
class EXAMPLE : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Transform>> array;
    std::vector<Engine::Ref<Engine::Transform>> array2;
    [[nodiscard]] const std::shared_ptr<Zelq_Tutorials::FingerTutorial>& tutorial() const { return m_Tutorial; }
    void Start() override;
    void OnDestroy() override;

private:
    void Check();
    std::shared_ptr<Zelq_Tutorials::FingerTutorial> m_Tutorial;
};

}  // namespace FingerHelper
