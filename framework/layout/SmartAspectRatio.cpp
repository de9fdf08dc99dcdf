/*
 * Awake compares the screen's long side over its short side with the design ratio, lets Choose
 * pick an entry and has SizeForAspect rescale the camera's orthographic size by that entry's
 * fraction. The new size is computed from the current one, so running it twice would apply the
 * correction twice.
 */
#include "framework/layout/SmartAspectRatio.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace Zelq {

// With size 5, design 16:9 and a 4:3 camera, fraction 0 returns 5, fraction 1 about 5.71 and
// fraction 2 about 6.67, which keeps the design's visible width.
float SmartAspectRatio::SizeForAspect(float size, float aspect, float fraction, float defaultAspect) {
    return size * defaultAspect / ((defaultAspect - aspect) * (1 - fraction / 2) + aspect);
}

// The first match wins, so entries must stay in decreasing order. The screen ratio is rounded to
// two decimals and the entry's is cut: 4:3 becomes 1.33 on both sides and matches.
const SmartAspectRatio::Aspect* SmartAspectRatio::Choose(float screenRatio) const {
    const float g = static_cast<float>(std::nearbyint(static_cast<double>(screenRatio) * 100.0)) / 100.0f;  // halves to even
    for (const Aspect& a : aspects) {
        if (a.y == 0) continue;
        const float ratio = std::trunc(static_cast<float>(a.x) / static_cast<float>(a.y) * 100.0f) / 100.0f;
        if (g > ratio || Engine::Mathf::Approximately(g, ratio)) return &a;
    }
    return nullptr;
}

void SmartAspectRatio::Awake() {
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    if (w <= 0 || h <= 0 || defaultAspectX <= 0 || defaultAspectY <= 0) return;  // no screen yet: nothing to fit
    const bool landscape = h < w;
    const float r = landscape ? w / h : h / w;
    const float c = landscape ? static_cast<float>(defaultAspectX) / static_cast<float>(defaultAspectY)
                              : static_cast<float>(defaultAspectY) / static_cast<float>(defaultAspectX);
    if (Engine::Mathf::Approximately(c, r)) return;
    const Aspect* chosen = Choose(r);
    // A fraction of 0 leaves the size alone, as does finding no entry; the component is still
    // removed below.
    if (chosen && chosen->type != 0) {
        if (auto* cam = GetComponent<Engine::Camera>())
            cam->orthographicSize = SizeForAspect(cam->orthographicSize, cam->aspect(), chosen->type, c);
    }
    Engine::Destroy(this);
}

}  // namespace Zelq
