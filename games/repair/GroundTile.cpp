/*
 * Swaps a tile's picture and draw order between an intact and a broken look, with the sprite mask
 * kept on the same picture, and switches a decoration's animator flag. Awake stores the sprite the
 * renderer starts with, which is the one ResetTile restores, so it has to run before SetTile.
 */
#include "games/repair/GroundTile.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace PutRightDetails {

void GroundTile::Awake() {
    if (auto* renderer = m_Sprite.Get()) m_DefaultSprite = renderer->sprite();
    if (auto* mask = m_SpriteMask.Get()) mask->SetSprite(m_DefaultSprite);
}

std::shared_ptr<Engine::Sprite> GroundTile::CurrentSprite() const {
    auto* renderer = m_Sprite.Get();
    return renderer ? renderer->sprite() : nullptr;
}

void GroundTile::ShowSprite(const std::shared_ptr<Engine::Sprite>& sprite, int order) {
    if (auto* renderer = m_Sprite.Get()) {
        renderer->SetSprite(sprite);
        renderer->sortingOrder = order;
    }
    if (auto* mask = m_SpriteMask.Get()) mask->SetSprite(sprite);
}

void GroundTile::SetTile(const std::shared_ptr<Engine::Sprite>& broken) {
    ShowSprite(broken, BROKEN_ORDER);
    m_IsChangedSprite = true;
}

void PlaySplash(Engine::Component* owner, Engine::ParticleSystem* splash) {
    if (!splash) return;
    splash->Play();
    // The delayed call looks the particle system up again through the Ref and skips the stop if
    // there is none by then.
    Engine::Ref<Engine::ParticleSystem> ref = splash;
    CoroutineExtensions::DelayedCall(owner, GroundTile::SPLASH_SECONDS, [ref] {
        if (auto* s = ref.Get()) s->Stop();
    });
}

void GroundTile::ResetTile() {
    // Read before it is cleared: a tile that was never broken, or is reset twice, gets its picture
    // back without a splash.
    if (m_IsChangedSprite) PlaySplash(this, m_PutDetailSplash.Get());
    m_IsChangedSprite = false;
    ShowSprite(m_DefaultSprite, INTACT_ORDER);
}

void Environment::Activate(float delay) {
    CoroutineExtensions::DelayedCall(this, delay, [this] {
        if (auto* animator = m_Animator.Get()) animator->SetBool(BOOL_KEY, true);
    });
}

void Environment::Deactivate() {
    if (auto* animator = m_Animator.Get()) animator->SetBool(BOOL_KEY, false);
}

}  // namespace PutRightDetails
