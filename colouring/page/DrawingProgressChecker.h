#pragma once
// How much of the page is painted, in percent: the whole paint layer is scaled down to a 256 by
// 256 sample and each sample pixel counts as painted when its red, green or blue differs by more
// than 0.01 from the blank page there (paper white, or the page's start image). Read when a page
// finishes and when the palette is reset after mixing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/image/Image.h"
#include "engine/raster/Material.h"

namespace Chromix::Controllers {
class CanvasController;
}

class DrawingProgressChecker : public Engine::Component {
public:
    static constexpr int SAMPLE_SIZE = 256;
    static constexpr float PAINTED_DIFFERENCE = 0.01f;  // of a channel, 0..1

    [[nodiscard]] static DrawingProgressChecker* instance();

    // The material whose main texture is the canvas's paint (the back layer's material); without
    // one, the paint of CanvasController.
    Engine::Raster::MaterialPtr Canvas;
    // The canvas, for the blank page it compares with (without it the blank page is paper white).
    Engine::Ref<Chromix::Controllers::CanvasController> CanvasController;

    // The painted percentage, rounded down; 0 without a checker or a paint layer.
    [[nodiscard]] static int GetProgressInInt();
    [[nodiscard]] float DoCheckProgress() const;
    // The whole texture scaled down to the sample size (colours only, alpha 255).
    [[nodiscard]] static Engine::Image toTexture2D(const Engine::Raster::Texture& paint);
    // The percentage of `sample` pixels that differ from `blank` (the same size; white when empty).
    [[nodiscard]] static float PaintedPercent(const Engine::Image& sample, const Engine::Image* blank);

    void Awake() override;
    void OnDestroy() override;
};
