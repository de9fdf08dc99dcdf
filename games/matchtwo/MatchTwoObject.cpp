/*
 * Keeps one card's state: face up or down, whether it takes clicks, and the index it shares with
 * its twin. A click passes through Activate, which sets the animator's bool, and then to the
 * handlers, which may lock or hide the card. Timed changes go through delayed calls that hold Refs
 * and check them before use.
 */
#include "games/matchtwo/MatchTwoObject.h"

#include "audio/game/AudioController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace MathTwoGames {

void MatchTwoObject::SetPicture(std::shared_ptr<Engine::Sprite> cardLogo, std::shared_ptr<Engine::Sprite> spritePicture,
                                std::shared_ptr<Engine::Sprite> spriteBG, int index) {
    if (auto* r = m_CardLogo.Get()) r->SetSprite(std::move(cardLogo));
    if (auto* r = m_Picture.Get()) r->SetSprite(std::move(spritePicture));
    if (auto* r = m_MainPicture.Get()) r->SetSprite(std::move(spriteBG));
    m_Index = index;
}

void MatchTwoObject::Activate(bool a) {
    m_Active = a;
    // A card that is up can't be clicked down by the child; one turned down can be clicked at
    // once.
    m_ClickAllowed = !a;
    if (auto* animator = m_Animator.Get()) animator->SetBool("Active", a);
}

void MatchTwoObject::OnClick() {
    if (!m_ClickAllowed) return;
    // Turned before the handlers run, because the match check reads Active and BlockForTimes has
    // to record this card as locked.
    Activate(!m_Active);
    m_OnClick.Invoke(this);
    Zelq::AudioController::PlaySound("Move", Zelq::StreamGroup::FX, 1.0f, false);
}

void MatchTwoObject::Hide(bool hide, float duration) {
    Engine::Ref<Engine::Animator> animator = m_Animator;
    CoroutineExtensions::DelayedCall(this, duration, [animator, hide] {
        if (auto* a = animator.Get()) a->SetBool("Hide", hide);
    });
}

void MatchTwoObject::BlockForTimes(float time) {
    const bool before = m_ClickAllowed;
    m_ClickAllowed = false;
    Engine::Ref<MatchTwoObject> self = this;
    CoroutineExtensions::DelayedCall(this, time, [self, before] {
        if (auto* card = self.Get()) card->m_ClickAllowed = before;
    });
}

namespace {
Engine::Vector2 FaceSize(const Engine::SpriteRenderer* face, const Engine::Transform* root) {
    if (!face || !face->sprite()) return {};
    const Engine::Vector2 size = face->sprite()->size();
    const Engine::Vector3 own = face->transform()->localScale();
    const Engine::Vector3 outer = root ? root->localScale() : Engine::Vector3{1, 1, 1};
    // A 2 by 3 sprite at its own scale of 0.5 under a root scale of 2 measures 2 by 3.
    return {size.x * own.x * outer.x, size.y * own.y * outer.y};
}
}  // namespace

float MatchTwoObject::Width() const { return FaceSize(m_MainPicture.Get(), m_Root.Get()).x; }
float MatchTwoObject::Heigth() const { return FaceSize(m_MainPicture.Get(), m_Root.Get()).y; }

}  // namespace MathTwoGames
