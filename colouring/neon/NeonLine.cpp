/*
 * Feeds points to a line renderer and smooths them in blocks as they arrive. AddPoint appends and,
 * at each full block, calls Smooth, which rewrites the newest points in place with
 * MakeSmoothCurve's result. The renderer holds the points and the order; this class keeps only
 * settings and the colour.
 */
#include "colouring/neon/NeonLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace NeonPaintingGame {

void NeonLine::Awake() {
    if (!m_Line) m_Line = GetComponent<Engine::LineRenderer>();
}

// The template's renderer, else the object's own (before Awake named it).
Engine::LineRenderer* NeonLine::Line() const {
    if (auto* l = m_Line.Get()) return l;
    return GetComponent<Engine::LineRenderer>();
}

int NeonLine::Order() const { return Line() ? Line()->sortingOrder : 0; }
void NeonLine::SetOrder(int order) {
    if (auto* l = Line()) l->sortingOrder = order;
}
int NeonLine::PositionCount() const { return Line() ? Line()->positionCount() : 0; }
void NeonLine::SetPositionCount(int count) {
    if (auto* l = Line()) l->SetPositionCount(count);
}

void NeonLine::SetColor(Engine::Color colour) {
    m_Color = colour;
    if (auto* l = Line()) l->material().SetColor("_Color", colour);
}

void NeonLine::AddPoint(Engine::Vector3 point) {
    auto* l = Line();
    if (!l) return;
    l->AddPosition(point);
    // With a frequency of 5, smoothing runs at 5, 10, 15 points and so on, so each block is bent
    // once and the blocks before it stay as they are.
    if (m_FrequencySmooth > 0 && l->positionCount() % m_FrequencySmooth == 0) Smooth();
}

void NeonLine::Smooth() {
    auto* l = Line();
    const int f = m_FrequencySmooth;
    if (!l || f <= 0 || l->positionCount() < f) return;
    // With 10 points and a frequency of 5, first is 5 and points 5 to 9 are replaced.
    const int first = l->positionCount() - f;
    const auto& all = l->GetPositions();
    const std::vector<Engine::Vector3> last(all.begin() + first, all.end());
    const std::vector<Engine::Vector3> curve = MakeSmoothCurve(last, m_SmoothStep);
    // The factor is at least 1, so the curve has at least f points and the index stays in range.
    // At factor 1 the block's first and last points keep their places, being the curve's ends.
    for (int i = 0; i < f; ++i) l->SetPosition(first + i, curve[static_cast<size_t>(i)]);
}

std::vector<Engine::Vector3> NeonLine::MakeSmoothCurve(std::span<const Engine::Vector3> points, float smoothness) {
    const int factor = Engine::Mathf::RoundToInt(std::max(smoothness, 1.0f));
    const size_t n = points.size() * static_cast<size_t>(factor);
    std::vector<Engine::Vector3> curve;
    curve.reserve(n);
    std::vector<Engine::Vector3> work(points.size());
    for (size_t i = 0; i < n; ++i) {
        // A single curve point would divide by zero here, so it takes t = 0.
        const float t = n > 1 ? std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f) : 0.0f;
        std::copy(points.begin(), points.end(), work.begin());
        // Each pass blends neighbours in place and leaves one point fewer: five points take 4, 3,
        // 2 and 1 blends, and the result ends in front. Going upwards is what allows this, as
        // work[k + 1] is still unblended when work[k] needs it. Empty input never gets here,
        // because n is then 0.
        for (size_t last = work.size() - 1; last > 0; --last)
            for (size_t k = 0; k < last; ++k) work[k] = work[k] * (1 - t) + work[k + 1] * t;
        curve.push_back(work.front());
    }
    return curve;
}

// Switching the object off is enough to wipe its line, which is how undo and clear in NeonPainting
// erase.
void NeonLine::OnDisable() {
    SetPositionCount(0);
    SetOrder(0);
}

}  // namespace NeonPaintingGame
