/*
 * Catches items that touch the target and shows when it is filled. A touch by an allowed item only
 * starts that item's flight; the sparkles and the filled object wait for the item's
 * OnSortComplete, which the target hears while it is enabled.
 */
#include "games/sorter/SorterTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "games/sorter/SorterItem.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace Sorter {

constexpr float SPARKLE_SECONDS = 1.0f;

void SorterTarget::Reload() {
    gameObject()->SetActive(false);
    if (auto* s = m_SwitchObject.Get()) s->SetActive(false);
}

bool SorterTarget::Accepts(const SorterItem* item) const {
    // Null is refused first, since a touching collider may belong to an object without a
    // SorterItem.
    return item && std::any_of(m_AllowedToCollect.begin(), m_AllowedToCollect.end(),
                               [item](const Engine::Ref<SorterItem>& r) { return r.Get() == item; });
}

void SorterTarget::OnEnable() {
    // The event does not say where the item landed, so each enabled target that lists the item is
    // filled.
    for (auto& r : m_AllowedToCollect)
        if (auto* item = r.Get()) item->OnSortComplete.AddListener(Engine::Action::Bind(this, &SorterTarget::Filled));
}

void SorterTarget::OnDisable() {
    for (auto& r : m_AllowedToCollect)
        if (auto* item = r.Get()) item->OnSortComplete.RemoveListener(Engine::Action::Bind(this, &SorterTarget::Filled));
}

void SorterTarget::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other) return;
    auto* item = other->gameObject()->GetComponent<SorterItem>();
    if (Accepts(item)) item->MoveToTarget();
}

void SorterTarget::Filled() {
    if (auto* particle = m_Particle.Get()) {
        particle->Play();
        Engine::Ref<Engine::ParticleSystem> ref = particle;
        CoroutineExtensions::DelayedCall(this, SPARKLE_SECONDS, [ref] {
            if (auto* p = ref.Get()) p->Stop();
        });
    }
    if (auto* s = m_SwitchObject.Get()) s->SetActive(true);
}

}  // namespace Sorter
