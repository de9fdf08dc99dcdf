#pragma once
// Corrects the orthographic size of the camera on its object for the screen's aspect ratio, once,
// when created, and then removes itself (it stays only when the screen has the design ratio).
// Entries are tried from the widest ratio down; the first one the screen is at least as wide as
// picks the correction fraction: 0 none, 1 half-way, 2 the full width difference.
#include <vector>

#include "engine/core/Component.h"

namespace Zelq {

class SmartAspectRatio : public Engine::Component {
public:
    struct Aspect {
        int x = 16;
        int y = 9;
        float type = 0;  // the correction fraction, 0..2
        Aspect() = default;
        Aspect(int x_, int y_, float fraction) : x(x_), y(y_), type(fraction) {}
    };

    int defaultAspectX = 16;
    int defaultAspectY = 9;
    std::vector<Aspect> aspects{{13, 6, 1},  {37, 18, 1}, {18, 9, 1}, {16, 9, 0},
                                {17, 10, 2}, {16, 10, 2}, {3, 2, 1},  {4, 3, 1}};  // decreasing ratio

    // size * defaultAspect / ((defaultAspect - aspect) * (1 - fraction / 2) + aspect)
    [[nodiscard]] static float SizeForAspect(float size, float aspect, float fraction, float defaultAspect);
    // The entry chosen for a screen ratio, or nullptr.
    [[nodiscard]] const Aspect* Choose(float screenRatio) const;

    void Awake() override;
};

}  // namespace Zelq
