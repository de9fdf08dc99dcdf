#pragma once
// A colour kept twice, as RGBA and as HSV, so filters and sliders can change either side and the
// other follows. Shared by reference where the engine says so (the tool colour and its points).
#include <memory>

#include "engine/core/Math.h"

namespace Chromix::Tools {

class PointColor {
public:
    PointColor() = default;

    [[nodiscard]] float Alpha() const { return m_Alpha; }
    [[nodiscard]] float R() const { return m_R; }
    [[nodiscard]] float G() const { return m_G; }
    [[nodiscard]] float B() const { return m_B; }
    [[nodiscard]] float H() const { return m_H; }  // 0..1, a turn of the colour circle
    [[nodiscard]] float S() const { return m_S; }
    [[nodiscard]] float V() const { return m_V; }
    // Setting a channel to the value it holds does nothing; otherwise the other side is recomputed.
    void SetAlpha(float a) { m_Alpha = a; }
    void SetR(float r);
    void SetG(float g);
    void SetB(float b);
    void SetH(float h);
    void SetS(float s);
    void SetV(float v);

    [[nodiscard]] Engine::Color Color() const { return {m_R, m_G, m_B, m_Alpha}; }
    void SetColor(Engine::Color c);

    // A new, consistent opaque white.
    [[nodiscard]] static std::shared_ptr<PointColor> White();
    void CopyFrom(const PointColor& other);  // all seven components, no conversion
    void UpdateHSVBaseOnRGB();
    void UpdateRGBBaseOnHSV();

private:
    float m_Alpha = 1, m_R = 1, m_G = 1, m_B = 1;
    float m_H = 0.5f, m_S = 0.97f, m_V = 0.97f;
};

using PointColorPtr = std::shared_ptr<PointColor>;

}  // namespace Chromix::Tools
