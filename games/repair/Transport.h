#pragma once
// A vehicle of the road repair game: drives a path of points at a fixed speed, shows its front,
// back or side according to the way it is heading, runs its engine loop and particles while it
// moves and runs the actions added for the drive when it arrives.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Animator;
class AnimatorController;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

class Transport : public Engine::Component {
public:
    enum class View { Front, Back, Side };
    static constexpr const char* MOVE_KEY = "Move";  // the animator's bool while driving

    // ---- Scene data ----
    float m_BaseTransportSpeed = 1.5f;  // world units a second along the path
    Engine::Ref<Engine::Animator> m_Animator;
    std::shared_ptr<Engine::AnimatorController> m_BackAnimator;
    std::shared_ptr<Engine::AnimatorController> m_FrontAnimator;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_VFX;  // run while moving
    std::string m_Sound;                                     // the engine loop; empty: none
    // The pictures of the three views, on the vehicle's renderer (the animators only move them).
    Engine::Ref<Engine::SpriteRenderer> m_ViewRenderer;
    std::shared_ptr<Engine::Sprite> m_FrontSprite, m_BackSprite, m_SideSprite;

    // A new drive through `points` (see the class comment); returns this vehicle for OnComplete.
    Transport* MovePath(const std::vector<Engine::Vector3>& points);
    // Runs `action` once when the current drive arrives (after the ones added before).
    Transport* OnComplete(std::function<void()> action);

    void Move(bool moving);
    void Front();
    void Back();
    void Side();
    void FlipX(bool flip);
    // The sum of the x and y distances between consecutive points.
    [[nodiscard]] static float CalculateLenghtPath(const std::vector<Engine::Vector3>& points);
    [[nodiscard]] float CalculateMoveTime(float length) const { return length / m_BaseTransportSpeed; }
    // The view a heading asks for (exact axis directions only), and whether it is mirrored;
    // nothing for any other heading, which keeps the view it had.
    struct Heading {
        View view = View::Side;
        bool flip = false;
    };
    [[nodiscard]] static std::optional<Heading> ViewFor(Engine::Vector3 from, Engine::Vector3 to);

    [[nodiscard]] bool IsMove() const { return m_IsMove; }
    [[nodiscard]] View CurrentView() const { return m_View; }
    [[nodiscard]] const Engine::Tween& MoveTween() const { return m_MoveTween; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void AfterStartMove() {}
    Engine::Tween m_MoveTween;

private:
    void ShowView(View view, const std::shared_ptr<Engine::AnimatorController>& controller,
                  const std::shared_ptr<Engine::Sprite>& sprite);
    void Arrive();

    std::shared_ptr<Engine::AnimatorController> m_SideAnimator;
    bool m_IsMove = false;
    View m_View = View::Side;
    Engine::Vector2 m_StartPosition{};
    std::vector<std::function<void()>> m_OnComplete;
    Zelq::Audio::PlayingSound m_PlayingSound;
};
