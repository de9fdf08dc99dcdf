/*
 * Places an object against the edges or centre of either the camera's view or the safe area.
 * SetAlignment, called once from Awake or Start, finds the camera and passes the component's
 * settings to CalculatePosition. That picks a frame of lower corner, upper corner and centre, and
 * then treats both kinds of area alike. CalculateOffsetForPosition goes from a position back to
 * offsets.
 */
#include "framework/layout/SafeAreaAlignment.h"

#include "engine/core/GameObject.h"
#include "framework/layout/GetScreen.h"
#include "framework/layout/SafeAreaContainer.h"

namespace Zelq::Utility {
namespace {
// World-space bounds that the alignment cases work from, so they need not know which area was
// chosen.
struct Frame {
    Engine::Vector3 min, max, centre;
};
// Reads the camera's transform directly, so cam must not be null; both callers return early when
// it is.
Frame ScreenFrame(const Engine::Camera* cam) {
    return {GetScreen::MinWorld(cam), GetScreen::MaxWorld(cam), cam->transform()->position()};
}
}  // namespace

Engine::Vector3 SafeAreaAlignment::CalculatePosition(Engine::Vector3 current, const Engine::Camera* cam, hAlignment horizontal,
                                                     vAlignment vertical, float xOff, float yOff, bool relativeSafe) {
    if (!cam) return current;
    // The safe-area corners come from SafeAreaContainer, which is not given cam; in that mode cam
    // serves just for the null check above.
    const Frame f = relativeSafe ? Frame{SafeAreaContainer::MinSafeAreaWorld(), SafeAreaContainer::MaxSafeAreaWorld(),
                                         SafeAreaContainer::CenterSafeAreaWorld()}
                                 : ScreenFrame(cam);
    Engine::Vector3 out = current;
    switch (horizontal) {
        case hAlignment::left: out.x = f.min.x + xOff; break;
        case hAlignment::center: out.x = f.centre.x + xOff; break;
        // Offsets are world units added to the edge: a right edge at 8 with offset -1 gives 7, one
        // unit inside.
        case hAlignment::right: out.x = f.max.x + xOff; break;
        case hAlignment::none: break;
    }
    switch (vertical) {
        case vAlignment::top: out.y = f.max.y + yOff; break;
        case vAlignment::center: out.y = f.centre.y + yOff; break;
        case vAlignment::bottom: out.y = f.min.y + yOff; break;
        case vAlignment::none: break;
    }
    return out;
}

// Measures against the full camera view, with no safe-area choice, so the result reverses
// CalculatePosition when relativeSafe is false. An axis set to none answers 0.
Engine::Vector2 SafeAreaAlignment::CalculateOffsetForPosition(Engine::Vector3 pos, const Engine::Camera* cam,
                                                              hAlignment horizontal, vAlignment vertical) {
    if (!cam) return {};
    const Frame f = ScreenFrame(cam);
    Engine::Vector2 out{};
    switch (horizontal) {
        case hAlignment::left: out.x = pos.x - f.min.x; break;
        case hAlignment::center: out.x = pos.x - f.centre.x; break;
        // Points inside the view get a negative offset from the right edge: x = 7 with the edge at
        // 8 gives -1.
        case hAlignment::right: out.x = pos.x - f.max.x; break;
        case hAlignment::none: break;
    }
    switch (vertical) {
        case vAlignment::top: out.y = pos.y - f.max.y; break;
        case vAlignment::center: out.y = pos.y - f.centre.y; break;
        case vAlignment::bottom: out.y = pos.y - f.min.y; break;
        case vAlignment::none: break;
    }
    return out;
}

void SafeAreaAlignment::SetAlignment() {
    const Engine::Camera* cam = GetScreen::FindCamera();
    // Without a camera the object stays where it is, and nothing here tries again later.
    if (!cam) return;
    transform()->SetPosition(CalculatePosition(transform()->position(), cam, hAlign, vAlign, xOffset, yOffset, relativeSafeArea));
}

void SafeAreaAlignment::Awake() {
    // Awake and Start test awakeApply in opposite ways, so one of them does the placement.
    if (awakeApply) SetAlignment();
}

void SafeAreaAlignment::Start() {
    if (!awakeApply) SetAlignment();
}

}  // namespace Zelq::Utility
