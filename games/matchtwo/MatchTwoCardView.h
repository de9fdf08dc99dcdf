#pragma once
// The look of a memory card, following its animator's bools: "Active" turns the card over (it
// narrows to an edge, changes side and widens again), "Hide" shrinks it away and back.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace MathTwoGames {

class MatchTwoCardView : public Engine::Component {
public:
    static constexpr float FLIP_SECONDS = 0.3f;
    static constexpr float HIDE_SECONDS = 0.35f;

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::Transform> m_Flip;  // scaled to turn and to shrink
    Engine::Ref<Engine::SpriteRenderer> m_Back;
    Engine::Ref<Engine::SpriteRenderer> m_Face;
    Engine::Ref<Engine::SpriteRenderer> m_Picture;

    [[nodiscard]] bool ShowsFace() const { return m_ShowsFace; }
    [[nodiscard]] bool IsGone() const { return m_Hidden >= 1; }

    void OnEnable() override;
    void Update() override;

private:
    void ShowSide();
    void Apply(float turn);
    bool m_ShowsFace = false;
    bool m_TurnTo = false;
    float m_TurnLeft = 0;  // seconds of the running turn
    float m_Hidden = 0;    // 0 shown .. 1 gone
};

}  // namespace MathTwoGames
