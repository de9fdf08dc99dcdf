#pragma once
// Rainbow lines that flow along curved paths when the guitar is plucked: one after another,
// m_Delay apart, each line's head runs along its path over m_LineFillDuration and its tail follows
// over m_LineLossDuration. A pluck while they flow does not restart them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace CurveEditor {
class PathCreator;
}

namespace MusicalInstruments {

class GuitarRainbow : public Engine::Component {
public:
    class Rainbow {
    public:
        Engine::Ref<CurveEditor::PathCreator> m_PathCreator;  // in world units
        Engine::Ref<Engine::LineRenderer> m_LineRenderer;     // starts with no positions
        Engine::AnimationCurve m_AnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        float m_Spacing = 0.1f;  // world units between points

        int Index = 0;  // points on the line
        float T = 0;    // 0..1

        // The path's evenly spaced points, computed on first use and kept.
        const std::vector<Engine::Vector3>& Points();
        float Step();  // 1 / the number of points
        [[nodiscard]] const Engine::AnimationCurve& AnimationCurve() const { return m_AnimationCurve; }
        [[nodiscard]] Engine::LineRenderer* LineRenderer() const { return m_LineRenderer.Get(); }
        // No positions, Index 0, T 0.
        void ClearState();

    private:
        bool m_Computed = false;
        std::vector<Engine::Vector3> m_Points;
        float m_Step = 1;
    };

    std::vector<Rainbow> m_Rainbows;
    float m_LineFillDuration = 2;  // seconds for a head to run its path
    float m_LineLossDuration = 2;  // seconds for the tail to follow
    float m_Delay = 0.2f;          // seconds between two rainbows' starts

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    // Ignored while playing or while the component is not active and enabled.
    void Play();

    void OnDisable() override;

private:
    Engine::Routine PlayRoutine();
    Engine::Routine Animate(size_t rainbow);

    bool m_IsPlaying = false;
};

}  // namespace MusicalInstruments
