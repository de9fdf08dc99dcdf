#pragma once
// A colour kept twice, as RGBA and as HSV, so filters and sliders can change either side and the
// other follows. Shared by reference where the engine says so (the tool colour and its points).
#include <memory>

#include "engine/core/Math.h"

namespace Chromix::Tools {

class PointColor {
public:
    PointColor() = default;

    [[nodiscard]] float Alpha() const { return _alpha; }
    [[nodiscard]] float R() const { return _r; }
    [[nodiscard]] float G() const { return _g; }
    [[nodiscard]] float B() const { return _b; }
    [[nodiscard]] float H() const { return _h; }  // 0..1, a turn of the colour circle
    [[nodiscard]] float S() const { return _s; }
    [[nodiscard]] float V() const { return _v; }
    // Setting a channel to the value it holds does nothing; otherwise the other side is recomputed.
    void SetAlpha(float a) { _alpha = a; }
    void SetR(float r);
    void SetG(float g);
    void SetB(float b);
    void SetH(float h);
    void SetS(float s);
    void SetV(float v);

    [[nodiscard]] Engine::Color Color() const { return {_r, _g, _b, _alpha}; }
    void SetColor(Engine::Color c);

    // A new, consistent opaque white.
    [[nodiscard]] static std::shared_ptr<PointColor> White();
    void CopyFrom(const PointColor& other);  // all seven components, no conversion
    void UpdateHSVBaseOnRGB();
    void UpdateRGBBaseOnHSV();

private:
    float _alpha = 1, _r = 1, _g = 1, _b = 1;
    float _h = 0.5f, _s = 0.97f, _v = 0.97f;
};

using PointColorPtr = std::shared_ptr<PointColor>;

}  // namespace Chromix::Tools
