#include "engine/anim/PanelAnimator.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Engine {

void PanelAnimator::SetTrigger(std::string_view name) {
    if (name == "Show") {
        // A show after a finished one starts again from hidden, as an animator restarts its state.
        if (m_Showing && m_Progress >= 1) m_Progress = 0;
        m_Showing = true;
    } else if (name == "Hide") {
        m_Showing = false;
    } else {
        return;
    }
    Apply();
}

void PanelAnimator::Update() {
    const float step = duration > 0 ? Time::unscaledDeltaTime() / duration : 1.0f;
    const float before = m_Progress;
    m_Progress = Mathf::Clamp01(m_Progress + (m_Showing ? step : -step));
    if (m_Progress != before) Apply();
}

void PanelAnimator::Apply() {
    // Ease out: quick start, soft landing.
    const float t = 1 - (1 - m_Progress) * (1 - m_Progress);
    if (auto* tr = target.Get()) {
        const float s = hiddenScale + (1 - hiddenScale) * t;
        tr->SetLocalScale({s, s, 1});
    }
    if (auto* g = group.Get()) g->SetAlpha(t);
}

}  // namespace Engine
