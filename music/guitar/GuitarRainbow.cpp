/*
 * Draws and then erases lines along precomputed path points. Play starts PlayRoutine, which
 * launches one Animate routine per rainbow and waits for the last. Index and T live in the
 * rainbow, not the routine, so OnDisable can reset a line whose routine was cut short.
 */
#include "music/guitar/GuitarRainbow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "shell/playkit/curves/Path.h"

namespace MusicalInstruments {

const std::vector<Engine::Vector3>& GuitarRainbow::Rainbow::Points() {
    if (!m_Computed) {
        // Set even when no path is found, so the empty result is kept and Step stays 1.
        m_Computed = true;
        if (auto* creator = m_PathCreator.Get())
            for (Engine::Vector2 p : creator->path.CalculateEvenlySpacedPoints(m_Spacing, 1)) m_Points.push_back({p.x, p.y, 0});
        m_Step = m_Points.empty() ? 1 : 1.0f / static_cast<float>(m_Points.size());
    }
    return m_Points;
}

float GuitarRainbow::Rainbow::Step() {
    Points();
    return m_Step;
}

void GuitarRainbow::Rainbow::ClearState() {
    if (auto* line = m_LineRenderer.Get()) line->SetPositionCount(0);
    Index = 0;
    T = 0;
}

void GuitarRainbow::Play() {
    if (m_IsPlaying || !isActiveAndEnabled()) return;
    Engine::StartRoutine(this, PlayRoutine());
}

Engine::Routine GuitarRainbow::PlayRoutine() {
    m_IsPlaying = true;
    Engine::RoutineHandle last;
    for (size_t i = 0; i < m_Rainbows.size(); ++i) {
        if (i > 0) co_await Engine::Wait(m_Delay);
        last = Engine::StartRoutine(this, Animate(i));
    }
    // All lines share the same durations, so the one started last is also the one to wait for.
    if (last != Engine::RoutineHandle{}) co_await last;
    m_IsPlaying = false;
}

Engine::Routine GuitarRainbow::Animate(size_t index) {
    // This reference is held across frames, so m_Rainbows must not be resized while lines flow.
    Rainbow& r = m_Rainbows[index];
    const auto& points = r.Points();
    const float step = r.Step();
    const int count = static_cast<int>(points.size());
    // The head runs along the path ...
    while (r.T < 1) {
        r.T += Engine::Time::deltaTime() / m_LineFillDuration;
        auto* line = r.LineRenderer();
        // Several points may be added in one frame. With four points the step is 0.25, and a curve
        // value of 0.6 has added points 0, 1 and 2.
        while (line && r.Index < count && r.AnimationCurve().Evaluate(r.T) > step * static_cast<float>(r.Index)) {
            line->AddPosition(points[static_cast<size_t>(r.Index)]);
            ++r.Index;
        }
        co_await Engine::NextFrame();
    }
    // ... then the tail follows it.
    while (r.T > 0) {
        r.T -= Engine::Time::deltaTime() / m_LineLossDuration;
        auto* line = r.LineRenderer();
        // The same test in reverse: with four points on the line, a curve value of 0.6 removes
        // two, since 0.6 is below 1 and 0.75 but not below 0.5.
        while (line && r.Index > 0 && r.AnimationCurve().Evaluate(r.T) < step * static_cast<float>(r.Index)) {
            line->RemoveFirstPosition();
            --r.Index;
        }
        if (r.T > 0) co_await Engine::NextFrame();
    }
}

void GuitarRainbow::OnDisable() {
    // The engine ends this component's routines with it; the lines are taken back at once.
    for (auto& r : m_Rainbows) r.ClearState();
    // The ended PlayRoutine can't reach its own reset, and Play would stay blocked without this.
    m_IsPlaying = false;
}

}  // namespace MusicalInstruments
