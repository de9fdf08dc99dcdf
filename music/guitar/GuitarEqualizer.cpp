#include "music/guitar/GuitarEqualizer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/utils/Utils.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments {
namespace {
void Place(Engine::Transform* control, Engine::Vector2 at) { control->SetLocalPosition({at.x, at.y, 0}); }
}  // namespace

void GuitarEqualizer::Start() {
    for (auto& c : m_Controls)
        if (auto* control = c.Control.Get()) Place(control, c.States.empty() ? Engine::Vector2{} : c.States.front());
}

int GuitarEqualizer::StateAt(int c, int step) const {
    const auto& states = m_Controls[static_cast<size_t>(c)].States;
    if (states.empty() || m_Steps <= 0) return -1;
    // A bar with no curve of its own stays at its first state.
    if (c >= static_cast<int>(m_Curves.size())) return 0;
    const float value = m_Curves[static_cast<size_t>(c)].Evaluate(static_cast<float>(step) / static_cast<float>(m_Steps));
    const int v = static_cast<int>(value * static_cast<float>(states.size() - 1));
    // A curve that leaves 0..1 keeps its bar at the end state rather than reading past the list.
    return std::clamp(v, 0, static_cast<int>(states.size()) - 1);
}

void GuitarEqualizer::ApplyStep(int step) {
    for (int c = 0; c < static_cast<int>(m_Controls.size()); ++c) {
        auto* control = m_Controls[static_cast<size_t>(c)].Control.Get();
        const int state = StateAt(c, step);
        if (control && state >= 0) Place(control, m_Controls[static_cast<size_t>(c)].States[static_cast<size_t>(state)]);
    }
}

void GuitarEqualizer::Play() {
    TweenUtils::KillIfValid(m_Sequence);
    Zelq::Utils::ShuffleThis(m_Curves);
    m_Sequence = Engine::Sequence::Create();
    for (int i = 0; i < m_Steps; ++i)
        m_Sequence.InsertCallback(static_cast<float>(i) * m_Duration / static_cast<float>(m_Steps), [this, i] { ApplyStep(i); });
    m_Sequence.SetTarget(this);  // the steps die with the bars
}

}  // namespace MusicalInstruments
