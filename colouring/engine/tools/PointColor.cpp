#include "colouring/engine/tools/PointColor.h"

#include "colouring/engine/tools/ColorUtil.h"

namespace Chromix::Tools {

void PointColor::SetR(float r) {
    if (r == _r) return;
    _r = r;
    UpdateHSVBaseOnRGB();
}
void PointColor::SetG(float g) {
    if (g == _g) return;
    _g = g;
    UpdateHSVBaseOnRGB();
}
void PointColor::SetB(float b) {
    if (b == _b) return;
    _b = b;
    UpdateHSVBaseOnRGB();
}
void PointColor::SetH(float h) {
    if (h == _h) return;
    _h = h;
    UpdateRGBBaseOnHSV();
}
void PointColor::SetS(float s) {
    if (s == _s) return;
    _s = s;
    UpdateRGBBaseOnHSV();
}
void PointColor::SetV(float v) {
    if (v == _v) return;
    _v = v;
    UpdateRGBBaseOnHSV();
}

void PointColor::SetColor(Engine::Color c) {
    _r = c.r, _g = c.g, _b = c.b, _alpha = c.a;
    UpdateHSVBaseOnRGB();
}

std::shared_ptr<PointColor> PointColor::White() {
    auto c = std::make_shared<PointColor>();
    c->SetColor(Engine::Color::white());
    return c;
}

void PointColor::CopyFrom(const PointColor& o) { *this = o; }

void PointColor::UpdateHSVBaseOnRGB() { Utils::ColorUtil::RgbToHsv(_r, _g, _b, _h, _s, _v); }
void PointColor::UpdateRGBBaseOnHSV() { Utils::ColorUtil::HsvToRgb(_h, _s, _v, _r, _g, _b); }

}  // namespace Chromix::Tools
