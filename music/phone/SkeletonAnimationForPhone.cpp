/*
 * Plays the configured animations one after another on track 0, with the Complete callback of each
 * starting the next. Enabling starts again from index 0; once the list is used up the class-wide
 * event is raised, and EnimalCall ends its call on it. Disabling detaches from the current entry,
 * so an animal hidden early reports no completion.
 */
#include "music/phone/SkeletonAnimationForPhone.h"

#include "engine/core/Reset.h"

namespace PhoneGames {

Engine::Event<>& SkeletonAnimationForPhone::OnCompleteAnimation() {
    static Engine::ClassWide<Engine::Event<>> event([](Engine::Event<>& e) { e.RemoveAllListeners(); });
    return *event;
}

void SkeletonAnimationForPhone::OnEnable() {
    m_CurrentIndexAnimation = 0;
    auto* skeleton = m_SkeletonGraphic.Get();
    if (!skeleton || m_Animations.empty()) return;
    // Start from the set-up pose, whatever the last call left.
    skeleton->AnimationState().ClearTracks();
    skeleton->Initialize();
    SetAnimation(m_Animations.front());
}

void SkeletonAnimationForPhone::OnDisable() {
    Listen(false);
    m_Entry.reset();
}

void SkeletonAnimationForPhone::SetAnimation(const SkeletonAnimationSetting& setting) {
    auto* skeleton = m_SkeletonGraphic.Get();
    if (!skeleton) return;
    // The old entry is silenced before it is replaced, so its completion cannot advance the index
    // again.
    Listen(false);
    m_Entry = skeleton->AnimationState().SetAnimation(0, setting.Animation(), false);
    m_Entry->TimeScale = setting.Speed();
    Listen(true);
}

void SkeletonAnimationForPhone::Listen(bool on) {
    if (!m_Entry) return;
    if (!on) {
        m_Entry->Complete = nullptr;
        return;
    }
    Engine::Ref<SkeletonAnimationForPhone> self(this);
    m_Entry->Complete = [self](Engine::TrackEntry&) {
        auto* me = self.Get();
        if (!me) return;
        ++me->m_CurrentIndexAnimation;
        // With two animations, the first completion makes the index 1 and starts the second; the
        // next makes it 2, the size, and raises the event.
        if (me->m_CurrentIndexAnimation < static_cast<int>(me->m_Animations.size())) {
            me->SetAnimation(me->m_Animations[static_cast<size_t>(me->m_CurrentIndexAnimation)]);
            return;
        }
        me->Listen(false);
        OnCompleteAnimation().Invoke();
    };
}

}  // namespace PhoneGames
