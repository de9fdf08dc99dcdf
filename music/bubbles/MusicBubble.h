#pragma once
// One bubble of the music bubble game: a coloured bubble with a note inside that grows in, drifts
// up and can be popped. It cycles free (in the pool) -> appearing (0.75 s, deaf to taps) ->
// drifting (tappable) -> free again, by a pop or by leaving the play area.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Collider2D;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace MusicBubbleGame {

class MusicBubble : public Engine::Component {
public:
    using ClickHandler = Engine::Delegate<MusicBubble*>;
    static constexpr float GROW_TIME = 0.75f;  // seconds of the grow-in, during which taps are ignored
    static constexpr float SCALE_PER_POWER = 0.33f;

    // ---- Template data ----
    Engine::Ref<Engine::SpriteRenderer> m_NoteSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> m_BubbleSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> m_LightOutSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> m_LightInSpriteRenderer;
    std::vector<std::shared_ptr<Engine::Sprite>> m_NotesSprite;  // one is drawn at each flight
    std::vector<Engine::Color> m_BubbleColors;
    std::vector<Engine::Color> m_NoteColors;
    int m_MaxPower = 3;
    Engine::Vector3 m_MoveDirection{1, 1, 0};  // not normalised: the rise is 1 to 2 times the speed
    float m_MoveSpeed = 0.5f;                  // units per second
    float m_MaxMoveSpeed = 1;                  // a faster speed settles down to this
    float m_MaxDirX = 0.1f;                    // the sideways drift settles down to this

    // ---- State ----
    bool m_IsMove = false;    // drifting and tappable
    bool m_IsActive = false;  // out of the pool
    int m_Power = 1;
    Engine::Vector3 m_Scale{1, 1, 1};  // the size it grows to

    [[nodiscard]] bool IsActive() const { return m_IsActive; }
    [[nodiscard]] int Power() const { return m_Power; }
    // A power above m_MaxPower is ignored (the bubble keeps its own); otherwise the size grows
    // to 1 + 0.33 p.
    MusicBubble& SetPower(int power);
    MusicBubble& SetDirection(Engine::Vector2 direction);
    MusicBubble& SetMoveSpeed(float speed);
    // Note o + 1, bubble o + 2, inner light o + 2, outer light o + 3.
    virtual MusicBubble& SetOrderInLayer(int order);
    // true: out of the pool, a new look, and the grow-in; false: free and still.
    void Move(bool move);
    void AddOnClick(const ClickHandler& handler) { m_OnClick.AddListener(handler); }
    void RemoveOnClick(const ClickHandler& handler) { m_OnClick.RemoveListener(handler); }
    // The tap: tells the listeners while the bubble drifts.
    void OnClick();
    void Deativate() { m_IsActive = false; }  // can no longer be popped; it drifts on
    // Back to the pool: under `owner`, still, and inactive.
    void ReturnTo(Engine::Transform* owner);

    void Update() override;
    void OnDisable() override;

    // `count` inactive bubbles made from the template `prefab` under `parent`; a missing template
    // is logged and gives none.
    [[nodiscard]] static std::vector<Engine::Ref<MusicBubble>> MakePool(const std::string& prefab, int count,
                                                                        Engine::Transform* parent);
    // The bubble of `other` when it has really left `area` (an exit reported for a bubble that is
    // back inside, freed and released again between two checks, is stale); else null.
    [[nodiscard]] static MusicBubble* LeftArea(const Engine::Collider2D* area, Engine::Collider2D* other);

protected:
    virtual void SpawnRandomObjects() {}

private:
    void TakeNewLook();
    Engine::Sequence m_Tween;
    Engine::Event<MusicBubble*> m_OnClick;
};

}  // namespace MusicBubbleGame
