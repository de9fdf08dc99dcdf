/*
 * Keeps the RGB and HSV sides of a colour in step: a setter writes its own channel, then
 * recomputes the other side from the three channels of its side. The side written to stays as set,
 * so a hue given to a grey is remembered although the RGB cannot show it.
 */
#include "colouring/engine/tools/PointColor.h"

#include "colouring/engine/tools/ColorUtil.h"

namespace Chromix::Tools {

void PointColor::SetR(float r) {
    if (r == m_R) return;
    m_R = r;
    UpdateHSVBaseOnRGB();
}
void PointColor::SetG(float g) {
    if (g == m_G) return;
    m_G = g;
    UpdateHSVBaseOnRGB();
}
void PointColor::SetB(float b) {
    if (b == m_B) return;
    m_B = b;
    UpdateHSVBaseOnRGB();
}
void PointColor::SetH(float h) {
    if (h == m_H) return;
    m_H = h;
    UpdateRGBBaseOnHSV();
}
void PointColor::SetS(float s) {
    if (s == m_S) return;
    m_S = s;
    UpdateRGBBaseOnHSV();
}
void PointColor::SetV(float v) {
    if (v == m_V) return;
    m_V = v;
    UpdateRGBBaseOnHSV();
}

void PointColor::SetColor(Engine::Color c) {
    m_R = c.r, m_G = c.g, m_B = c.b, m_Alpha = c.a;
    UpdateHSVBaseOnRGB();
}

std::shared_ptr<PointColor> PointColor::White() {
    // SetColor is needed here: the default HSV members do not describe the default white RGB.
    auto c = std::make_shared<PointColor>();
    c->SetColor(Engine::Color::white());
    return c;
}

void PointColor::CopyFrom(const PointColor& o) { *this = o; }

void PointColor::UpdateHSVBaseOnRGB() { Utils::ColorUtil::RgbToHsv(m_R, m_G, m_B, m_H, m_S, m_V); }
void PointColor::UpdateRGBBaseOnHSV() { Utils::ColorUtil::HsvToRgb(m_H, m_S, m_V, m_R, m_G, m_B); }

}  // namespace Chromix::Tools
