/*
 * Schedules the bees' take-offs and the shared dance on one sequence, which Play restarts and Stop
 * cancels.
 */
#include "music/instruments/Congratulation.h"

#include "audio/game/AudioController.h"
#include "music/instruments/Bee.h"
#include "music/instruments/PianoButtonInputView.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments {

void Congratulation::Play() {
    TweenUtils::KillIfValid(m_Sequence);
    m_Sequence = Engine::Sequence::Create();
    const auto views = m_PianoButtonInputView;
    // With 5 views and a delay of 0.1, take-offs come at 0, 0.1, 0.2, 0.3 and 0.4 seconds and the
    // dance at 0.5.
    for (size_t i = 0; i < views.size(); ++i)
        m_Sequence.InsertCallback(static_cast<float>(i) * m_BeeFunDelay, [view = views[i]] {
            if (auto* v = view.Get()) v->BeeFlyUp();
        });
    m_Sequence.InsertCallback(static_cast<float>(views.size()) * m_BeeFunDelay, [views] {
        for (const auto& view : views)
            if (auto* v = view.Get()) v->SetFunAnimation(true);
    });
    Zelq::AudioController::PlaySound(CHIMES, Zelq::StreamGroup::FX, 1.0f, false);
}

void Congratulation::Stop() {
    // Must come before the loop, or a callback still pending could set the bees flying or dancing
    // again afterwards.
    TweenUtils::KillIfValid(m_Sequence);
    for (const auto& view : m_PianoButtonInputView)
        if (auto* v = view.Get()) v->SetFunAnimation(false);
}

}  // namespace MusicalInstruments
