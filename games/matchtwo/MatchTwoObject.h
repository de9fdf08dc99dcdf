#pragma once
// One card of the memory pairs game: a back, a face background and a face picture, an animator
// whose bools "Active" (face up) and "Hide" (taken away) the card's look follows, and the pair
// number it shares with its twin. A tap flips it and tells the game.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace MathTwoGames {

class MatchTwoObject : public Engine::Component {
public:
    using ClickHandler = Engine::Delegate<MatchTwoObject*>;

    // ---- Template data ----
    Engine::Ref<Engine::SpriteRenderer> m_CardLogo;     // the back
    Engine::Ref<Engine::SpriteRenderer> m_MainPicture;  // the face background; its size is the card's
    Engine::Ref<Engine::SpriteRenderer> m_Picture;      // the face picture
    Engine::Ref<Engine::Animator> m_Animator;           // bools "Active" and "Hide"
    Engine::Ref<Engine::Transform> m_Root;              // its scale counts into the card's size

    // Back, face picture, face background and pair number.
    void SetPicture(std::shared_ptr<Engine::Sprite> cardLogo, std::shared_ptr<Engine::Sprite> spritePicture,
                    std::shared_ptr<Engine::Sprite> spriteBG, int index);
    // Face up (true) or down; a card face up takes no taps.
    void Activate(bool a);
    // The tap: ignored unless taps are allowed; flips the card, tells the handlers, plays "Move".
    void OnClick();
    // After `duration` seconds the card is taken away (true) or brought back (false).
    void Hide(bool hide, float duration);
    // No taps for `time` seconds, then the clickability it had before.
    void BlockForTimes(float time);
    void SetClick(bool allowed) { m_ClickAllowed = allowed; }
    void AddOnClick(const ClickHandler& handler) { m_OnClick.AddListener(handler); }
    void RemoveOnClick(const ClickHandler& handler) { m_OnClick.RemoveListener(handler); }

    [[nodiscard]] int Index() const { return m_Index; }
    [[nodiscard]] bool Active() const { return m_Active; }
    [[nodiscard]] bool ClickAllowed() const { return m_ClickAllowed; }
    // World units of the face background before the card's own scale: its sprite's size times
    // the face's and the root's local scales.
    [[nodiscard]] float Width() const;
    [[nodiscard]] float Heigth() const;

private:
    int m_Index = 0;
    bool m_Active = false;
    bool m_ClickAllowed = true;
    Engine::Event<MatchTwoObject*> m_OnClick;
};

}  // namespace MathTwoGames
