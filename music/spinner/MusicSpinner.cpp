/*
 * Dresses a pinwheel each time it is enabled and runs one spin per accepted tap. Click starts the
 * tune and a sequence of fast half turns; that sequence launches the fade as its slow last turn
 * begins, and its completion stops the sparkles and raises OnStopPlay. The active sequence doubles
 * as the lock against further taps. The blade count chosen on enabling bounds the loops that
 * colour the blades and switch their sparkles.
 */
#include "music/spinner/MusicSpinner.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/utils/Utils.h"

namespace MusicSpinnerGame {

// All blades go off first, so a smaller count than last time leaves none over. The count is set
// before the colours because SetColorBlades paints only the active blades. The + 1 makes the
// maximum itself a possible count.
void MusicSpinner::OnEnable() {
    for (auto& ref : m_Blades)
        if (auto* blade = ref.Get()) blade->gameObject()->SetActive(false);
    SetCountBlades(Engine::Random::Range(m_MinCountBlades, m_MaxCountBlades + 1));
    if (m_IsNeedRandomizeColor) SetColorBlades();
    if (m_Decor) SetColorDecor();
    if (m_Point) SetPoint();
}

void MusicSpinner::OnDisable() {
    m_RotationTween.Kill();
    m_FalloutTween.Kill();
}

void MusicSpinner::SetCountBlades(int n) {
    const int have = static_cast<int>(m_Blades.size());
    if (n > have) {
        Engine::Log::Warning(fmt::format("Music spinner {}: {} blades wanted, {} there", gameObject()->name(), n, have));
        n = have;
    }
    m_CountActiveBlades = std::max(0, n);
    // Negative counts end here as 0 too, and the return keeps the division below from dividing by
    // zero.
    if (m_CountActiveBlades == 0) return;
    // Whole degrees: 5 blades stand 72 apart and 6 stand 60 apart. A count that does not divide
    // 360 leaves an uneven last gap: 7 blades step by 51, with 54 left over.
    const int step = 360 / m_CountActiveBlades;
    for (int i = 0; i < m_CountActiveBlades; ++i) {
        auto* blade = m_Blades[static_cast<size_t>(i)].Get();
        if (!blade) continue;
        blade->gameObject()->SetActive(true);
        auto* t = blade->transform();
        // Zeroed because the turn below is relative: with 4 blades, blade 3 goes from 0 to 270
        // degrees whatever angle it had before.
        t->SetLocalEulerAngles({0, 0, 0});
        Engine::Tween::Rotate(t, {.to = {0, 0, static_cast<float>(step * i)}, .duration = 1, .local = true}).SetRelative();
    }
}

void MusicSpinner::SetColorBlades() {
    if (m_BladeColors.empty()) {
        Engine::Log::Warning(fmt::format("Music spinner {}: no blade colours; the blades keep theirs", gameObject()->name()));
        return;
    }
    Zelq::Utils::ShuffleThis(m_BladeColors);
    if (static_cast<int>(m_BladeColors.size()) < m_CountActiveBlades)
        Engine::Log::Warning(fmt::format("Music spinner {}: {} blade colours for {} blades; some repeat", gameObject()->name(),
                                         m_BladeColors.size(), m_CountActiveBlades));
    // The modulo wraps a short palette: with 3 colours and 5 blades, blades 3 and 4 take colours 0
    // and 1 again. The empty palette has already returned, so the divisor is not zero.
    for (int i = 0; i < m_CountActiveBlades; ++i)
        if (auto* blade = m_Blades[static_cast<size_t>(i)].Get())
            blade->SetColor(m_BladeColors[static_cast<size_t>(i) % m_BladeColors.size()]);
}

void MusicSpinner::SetColorDecor() {
    auto* decor = m_Decor.Get();
    if (!decor || m_DecorColors.empty()) return;
    Zelq::Utils::ShuffleThis(m_DecorColors);
    decor->color = m_DecorColors.front();
}

// The hub shares the decor's palette but shuffles it anew, so the two may or may not match. An
// empty list leaves the hub's sprite or colour as it was.
void MusicSpinner::SetPoint() {
    auto* hub = m_Point.Get();
    if (!hub) return;
    Zelq::Utils::ShuffleThis(m_DecorColors);
    Zelq::Utils::ShuffleThis(m_PointSpriteVariants);
    if (!m_PointSpriteVariants.empty()) hub->SetSprite(m_PointSpriteVariants.front());
    if (!m_DecorColors.empty()) hub->color = m_DecorColors.front();
}

void MusicSpinner::SetSound(std::shared_ptr<Engine::AudioClip> clip) {
    if (auto* source = m_AudioSource.Get()) source->SetClip(std::move(clip));
}

float MusicSpinner::Volume() const {
    auto* source = m_AudioSource.Get();
    return source ? source->volume() : 0;
}

void MusicSpinner::SetVolume(float volume) {
    if (auto* source = m_AudioSource.Get()) source->SetVolume(volume);
}

void MusicSpinner::Click() {
    if (m_RotationTween.IsActive()) return;
    for (int i = 0; i < m_CountActiveBlades && i < static_cast<int>(m_Blades.size()); ++i)
        if (auto* blade = m_Blades[static_cast<size_t>(i)].Get()) blade->PlayParticle();
    OnStartPlay.Invoke();
    if (auto* source = m_AudioSource.Get()) {
        source->Stop();
        source->Play();
    }
    auto* root = m_RootBlades.Get();
    if (!root) root = transform();
    // The callbacks hold a reference and check it when they run, since the spinner may be gone by
    // then.
    const Engine::Ref<MusicSpinner> self = this;
    m_RotationTween = Engine::Sequence::Create();
    // The default count of 9 gives eight half turns, each starting where the last ended: 4 s in
    // all. The max keeps at least one, as a count of 0 would otherwise give -1 loops.
    m_RotationTween
        .Append(Engine::Tween::Rotate(
                    root, {.to = {0, 0, 180}, .duration = m_RotationSpeed, .ease = Engine::Ease::Linear, .local = true})
                    .SetRelative()
                    .SetLoops(std::max(1, m_CountRotation - 1), Engine::LoopType::Incremental))
        .AppendCallback([self] {
            // At 0.5 s per half turn the fade takes 0.6 s, well inside the 2 s of the last turn
            // that starts at the same moment.
            if (auto* s = self.Get()) s->Fallout(1.2f * s->m_RotationSpeed);
        })
        .Append(Engine::Tween::Rotate(
                    root, {.to = {0, 0, 360}, .duration = 4 * m_RotationSpeed, .ease = Engine::Ease::OutSine, .local = true})
                    .SetRelative())
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (auto* s = self.Get()) s->StopTurning();
        });
}

void MusicSpinner::StopTurning() {
    for (int i = 0; i < m_CountActiveBlades && i < static_cast<int>(m_Blades.size()); ++i)
        if (auto* blade = m_Blades[static_cast<size_t>(i)].Get()) blade->StopParticle();
    // Released before the event, so a listener may tap it again at once.
    m_RotationTween = {};
    OnStopPlay.Invoke();
}

// m_FalloutMade stays set after the first fade. Until then m_InitialVolume holds only its default,
// which must not overwrite the source's own volume.
void MusicSpinner::StopFallout() {
    if (!m_FalloutMade) return;
    m_FalloutTween.Kill();
    SetVolume(m_InitialVolume);
}

// Ending an earlier fade first puts the volume back, so the level recorded here is the full one
// and not a half-faded one.
void MusicSpinner::Fallout(float seconds) {
    StopFallout();
    m_InitialVolume = Volume();
    m_FalloutMade = true;
    const Engine::Ref<MusicSpinner> self = this;
    m_FalloutTween = Engine::Tween::Value(0, 1, seconds,
                                          [self](float t) {
                                              if (auto* s = self.Get()) {
                                                  const float v = s->Volume();
                                                  // Scales the current volume, not the starting one,
                                                  // so the drop compounds: from 0.8, steps at t = 0.25
                                                  // and t = 0.5 give 0.6 and then 0.3, where a
                                                  // straight line would give 0.4. At t = 1 it is 0.
                                                  s->SetVolume(v + (0 - v) * std::clamp(t, 0.0f, 1.0f));
                                              }
                                          })
                         .SetEase(Engine::Ease::Linear)
                         .SetTarget(gameObject())
                         .OnComplete([self] {
                             if (auto* s = self.Get()) {
                                 // Stopped before the volume returns, or the rest of the tune
                                 // would sound at full level.
                                 if (auto* source = s->m_AudioSource.Get()) source->Stop();
                                 s->SetVolume(s->m_InitialVolume);
                             }
                         });
}

}  // namespace MusicSpinnerGame
