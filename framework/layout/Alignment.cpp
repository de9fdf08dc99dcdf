/*
 * Places an object relative to the view of the scene's camera. Awake or Start, depending on
 * awakeApply, calls SetAlignment, which finds the camera and moves the transform to what
 * CalculatePosition answers. CalculateOffsetForPosition does the reverse sum, and
 * GetRelativePosition uses it to turn the present position into stored offsets. The two axes are
 * handled independently of each other.
 */
#include "framework/layout/Alignment.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/layout/GetScreen.h"

namespace Zelq {

// Without a camera the current position comes back unchanged. Edge offsets are added as they are,
// so with the right edge at x = 8 an offset of -1 gives 7; a positive one would push the object
// past the edge.
Engine::Vector3 Alignment::CalculatePosition(Engine::Vector3 current, const Engine::Camera* cam, hAlignment horizontal,
                                             vAlignment vertical, float xOff, float yOff) {
    if (!cam) return current;
    const Engine::Vector3 p = cam->transform()->position();
    const Engine::Vector3 min = GetScreen::MinWorld(cam);
    const Engine::Vector3 max = GetScreen::MaxWorld(cam);
    Engine::Vector3 out = current;
    switch (horizontal) {
        case hAlignment::left: out.x = min.x + xOff; break;
        case hAlignment::center: out.x = p.x + xOff; break;
        case hAlignment::right: out.x = max.x + xOff; break;
        // The offset is a fraction of the half-width: camera at x = 2, right edge at 10 and offset
        // 0.5 give 2 + 8 * 0.5 = 6. An offset of 1 lands on the right edge, -1 on the left.
        case hAlignment::centerRelative: out.x = p.x + std::fabs(max.x - p.x) * xOff; break;
        case hAlignment::none: break;
    }
    switch (vertical) {
        case vAlignment::top: out.y = max.y + yOff; break;
        case vAlignment::center: out.y = p.y + yOff; break;
        case vAlignment::bottom: out.y = min.y + yOff; break;
        case vAlignment::centerRelative: out.y = p.y + std::fabs(max.y - p.y) * yOff; break;
        case vAlignment::none: break;
    }
    return out;
}

// Inverse of CalculatePosition for the same camera and modes, so the cases of both must be changed
// together. An axis set to none answers 0, as does a missing camera.
Engine::Vector2 Alignment::CalculateOffsetForPosition(Engine::Vector3 pos, const Engine::Camera* cam, hAlignment horizontal,
                                                      vAlignment vertical) {
    if (!cam) return {};
    const Engine::Vector3 p = cam->transform()->position();
    const Engine::Vector3 min = GetScreen::MinWorld(cam);
    const Engine::Vector3 max = GetScreen::MaxWorld(cam);
    auto relative = [](float value, float centre, float edge) {
        const float span = std::fabs(edge - centre);
        // A view with no extent would divide by zero, so it counts as centred. Otherwise x = 6
        // with centre 2 and edge 10 gives 4 / 8 = 0.5.
        return span == 0 ? 0.0f : (value - centre) / span;
    };
    Engine::Vector2 out{};
    switch (horizontal) {
        case hAlignment::left: out.x = pos.x - min.x; break;
        case hAlignment::center: out.x = pos.x - p.x; break;
        case hAlignment::right: out.x = pos.x - max.x; break;
        case hAlignment::centerRelative: out.x = relative(pos.x, p.x, max.x); break;
        case hAlignment::none: break;
    }
    switch (vertical) {
        case vAlignment::top: out.y = pos.y - max.y; break;
        case vAlignment::center: out.y = pos.y - p.y; break;
        case vAlignment::bottom: out.y = pos.y - min.y; break;
        case vAlignment::centerRelative: out.y = relative(pos.y, p.y, max.y); break;
        case vAlignment::none: break;
    }
    return out;
}

void Alignment::SetAlignment() {
    const Engine::Camera* cam = GetScreen::FindCamera();
    if (!cam) return;
    // The relative flag overrides hAlign and vAlign without changing them, so clearing it brings
    // the chosen edges back.
    transform()->SetPosition(CalculatePosition(transform()->position(), cam, relative ? hAlignment::centerRelative : hAlign,
                                               relative ? vAlignment::centerRelative : vAlign, xOffset, yOffset));
}

void Alignment::GetRelativePosition() {
    // Offsets and modes have to change together: a fraction read as world units, or the other way
    // round, would put the object elsewhere.
    const Engine::Vector2 offsets = CalculateOffsetForPosition(transform()->position(), GetScreen::FindCamera(),
                                                               hAlignment::centerRelative, vAlignment::centerRelative);
    xOffset = offsets.x;
    yOffset = offsets.y;
    hAlign = hAlignment::centerRelative;
    vAlign = vAlignment::centerRelative;
}

void Alignment::Awake() {
    if (awakeApply) SetAlignment();
}

void Alignment::Start() {
    // The opposite test to Awake's, so the start-up placement is done in one of the two and not
    // repeated.
    if (!awakeApply) SetAlignment();
}

}  // namespace Zelq
