/*
 * Turns press and release into two routines, one adding points to a line and one removing them.
 * Both work on the same progress m_T and point count m_Index, so a release or a new press carries
 * on from where the line stood. The points are sampled once, before the first of these routines
 * starts.
 */
#include "music/horn/FrenchHornNoteInputView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "music/horn/FrenchHornTubeView.h"
#include "shell/extensions/Extensions.h"
#include "shell/playkit/curves/Path.h"

namespace MusicalInstruments {

void FrenchHornNoteInputView::Initialize() {
    // A press can come before Start, so both lead here. A second run could take a half-swollen
    // scale for the resting one.
    if (m_Initialized) return;
    m_Initialized = true;
    m_InitialScale = transform()->localScale();
    if (auto* creator = m_PathCreator.Get()) m_Points = creator->path.CalculateEvenlySpacedPoints(m_Spacing, 1);
    // Share of the line that one point stands for: 20 points give 0.05. With no points it stays 1,
    // which avoids dividing by zero.
    m_Step = m_Points.empty() ? 1 : 1.0f / static_cast<float>(m_Points.size());
}

void FrenchHornNoteInputView::Start() { Initialize(); }

void FrenchHornNoteInputView::ScaleButton(Engine::Vector3 to) {
    TweenUtils::KillIfValid(m_PressSequence);
    if (auto* button = m_ButtonScaleTransform.Get())
        m_PressSequence = Engine::Tween::Scale(button, {.to = to, .duration = m_PressTweenDuration});
}

void FrenchHornNoteInputView::RunLine(Engine::Routine routine) {
    // The old routine must stop first: Fill and Loss running together would push m_T and m_Index
    // in opposite directions.
    Engine::StopRoutine(m_LineRoutine);
    m_LineRoutine = Engine::StartRoutine(this, std::move(routine));
}

void FrenchHornNoteInputView::OnPress(bool) {
    Initialize();
    ScaleButton(m_TargetScale);
    RunLine(Fill());
    if (auto* tube = m_TubeView.Get()) tube->OnPress(m_ParticleLifetime);
}

void FrenchHornNoteInputView::OnCancel(bool) {
    Initialize();
    ScaleButton(m_InitialScale);
    RunLine(Loss());
    if (auto* tube = m_TubeView.Get()) tube->OnCancel();
}

void FrenchHornNoteInputView::SetHighlight(bool) {}

Engine::Routine FrenchHornNoteInputView::Fill() {
    for (;;) {
        // Tested before the step, so the bell is told to stop on the frame after m_T reaches 1.
        if (m_T >= 1) {
            // The whole line is drawn: the bell stops puffing, the line stays while the key is held.
            if (auto* tube = m_TubeView.Get()) tube->OnCancel();
            co_return;
        }
        m_T += Engine::Time::deltaTime() / m_LineFillDuration;
        auto* line = m_LineRenderer.Get();
        // A loop, because one long frame may pass several points. With 4 points and a linear curve
        // they appear once progress exceeds 0, 0.25, 0.5 and 0.75.
        while (line && m_Index < PointCount() && m_AnimationCurve.Evaluate(m_T) > m_Step * static_cast<float>(m_Index)) {
            const Engine::Vector2 p = m_Points[static_cast<size_t>(m_Index)];
            line->AddPosition({p.x, p.y, 0});
            ++m_Index;
        }
        co_await Engine::NextFrame();
    }
}

Engine::Routine FrenchHornNoteInputView::Loss() {
    for (;;) {
        if (m_T <= 0) co_return;
        m_T -= Engine::Time::deltaTime() / m_LineLossDuration;
        auto* line = m_LineRenderer.Get();
        // Stops at an empty line: a curve that dips below 0 must not take the count below zero,
        // or the next press would read before the first point.
        while (line && m_Index > 0 && m_AnimationCurve.Evaluate(m_T) < m_Step * static_cast<float>(m_Index)) {
            // Removed together with the count, so that m_Index stays the number of points drawn
            // and the next Fill resumes at the right one.
            line->RemoveLastPosition();
            --m_Index;
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace MusicalInstruments
