#pragma once
// A French-horn key: held, it swells and draws a glowing line along its stretch of the horn's
// tubing, point by evenly spaced point, over m_LineFillDuration; released, it shrinks back and
// the line is taken back from its head at m_LineLossDuration's pace from wherever it stood. The
// bell puffs while the line fills and stops once it is full.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "music/keys/NoteInputView.h"

namespace Engine {
class LineRenderer;
class Transform;
}  // namespace Engine
namespace CurveEditor {
class PathCreator;
}

namespace MusicalInstruments {

class FrenchHornTubeView;

class FrenchHornNoteInputView : public NoteInputView {
public:
    // ---- Scene data ----
    Engine::Ref<CurveEditor::PathCreator> m_PathCreator;  // the stretch of tubing, in world units
    float m_Spacing = 0.1f;                               // world units between the line's points
    Engine::Ref<Engine::LineRenderer> m_LineRenderer;     // starts with no positions
    float m_LineFillDuration = 2;                         // seconds for the whole line
    float m_LineLossDuration = 2;                         // seconds to take the whole line back
    // Elapsed fraction (0..1) to drawn fraction (0..1).
    Engine::AnimationCurve m_AnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Ref<Engine::Transform> m_ButtonScaleTransform;
    float m_PressTweenDuration = 0.25f;  // seconds
    Engine::Vector3 m_TargetScale{1, 1, 1};
    Engine::Ref<FrenchHornTubeView> m_TubeView;
    float m_ParticleLifetime = 1;  // the bell's particle lifetime multiplier for this key

    void Start() override;
    void OnPress(bool isPlayer) override;
    void OnCancel(bool isPlayer) override;
    void SetHighlight(bool value) override;

    // ---- Run-time state ----
    [[nodiscard]] float T() const { return m_T; }        // 0..1: how far the line has filled
    [[nodiscard]] int Index() const { return m_Index; }  // points drawn
    [[nodiscard]] int PointCount() const { return static_cast<int>(m_Points.size()); }

private:
    void Initialize();
    void ScaleButton(Engine::Vector3 to);
    void RunLine(Engine::Routine routine);
    Engine::Routine Fill();
    Engine::Routine Loss();

    bool m_Initialized = false;
    Engine::Vector3 m_InitialScale{1, 1, 1};
    Engine::TweenHandle m_PressSequence;
    Engine::RoutineHandle m_LineRoutine;
    float m_T = 0;
    std::vector<Engine::Vector2> m_Points;
    int m_Index = 0;
    float m_Step = 1;
};

}  // namespace MusicalInstruments
