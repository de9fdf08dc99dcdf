#pragma once
// One glowing line of the neon painting, on each pooled line object: its points go to the object's
// line renderer, and every few points the newest ones are bent onto a Bézier curve, so the line
// grows smooth behind the finger.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class LineRenderer;
}

namespace NeonPaintingGame {

class NeonLine : public Engine::Component {
public:
    Engine::Ref<Engine::LineRenderer> m_Line;  // the object's own when the template names none
    int m_FrequencySmooth = 5;                 // points; every this many the last ones are smoothed; 0 is off
    Engine::Color m_Color = Engine::Color::white();
    float m_SmoothStep = 0.5f;  // curve points per control point, rounded (halves to even), at least 1

    // The renderer's sorting order and number of points.
    [[nodiscard]] int Order() const;
    void SetOrder(int order);
    [[nodiscard]] int PositionCount() const;
    void SetPositionCount(int count);

    // The line's colour: its material's "_Color", so the glow takes it too.
    void SetColor(Engine::Color colour);
    // Appends a point; at every multiple of m_FrequencySmooth points the last ones are smoothed.
    void AddPoint(Engine::Vector3 point);
    // The last m_FrequencySmooth points replaced by the first as many of the curve through them.
    void Smooth();
    // The Bézier curve with `points` as control points, found by De Casteljau's construction at
    // evenly spaced t from 0 to 1: count × round(max(smoothness, 1)) curve points, in order.
    [[nodiscard]] static std::vector<Engine::Vector3> MakeSmoothCurve(std::span<const Engine::Vector3> points, float smoothness);

    void Awake() override;
    // Back in the pool: no points, order 0.
    void OnDisable() override;

private:
    Engine::LineRenderer* Line() const;
};

}  // namespace NeonPaintingGame
