/*
 * Measures painting progress by shrinking the paint layer and the page's start image to the same
 * small size and counting the pixels that differ. GetProgressInInt finds the live checker,
 * DoCheckProgress picks the textures, and PaintedPercent does the counting. Each call samples
 * again; no result is kept between calls.
 */
#include "colouring/page/DrawingProgressChecker.h"

#include <cmath>
#include <cstdlib>

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/objects/InstanceSlot.h"
#include "engine/raster/Rasterizer.h"

DrawingProgressChecker* DrawingProgressChecker::instance() {
    return Chromix::Utils::InstanceSlot<DrawingProgressChecker>().Get();
}

void DrawingProgressChecker::Awake() {
    Chromix::Utils::ClaimInstance(this);
    // The hook captures no component and looks the checker up at each call, so it reads 0 once the
    // instance has been released.
    EventsCatcher::PaintedProgress() = [] { return GetProgressInInt(); };
}

void DrawingProgressChecker::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }

Engine::Image DrawingProgressChecker::toTexture2D(const Engine::Raster::Texture& paint) {
    Engine::Image sample(SAMPLE_SIZE, SAMPLE_SIZE);
    Engine::Raster::BlitToImage(paint.image(), sample);
    for (auto& p : sample.pixels) p.a = 255;
    return sample;
}

// Against white, a channel at 252 counts as painted and 253 does not. Against a blank image the
// same step is 255 - 252 = 3, so over a blank value of 200 a sample of 203 counts and 202 does
// not. One channel is enough.
float DrawingProgressChecker::PaintedPercent(const Engine::Image& sample, const Engine::Image* blank) {
    if (!sample.IsValid()) return 0;
    const bool compare = blank && blank->width == sample.width && blank->height == sample.height;
    const int limit = static_cast<int>(std::floor((1.0f - PAINTED_DIFFERENCE) * 255.0f));  // 252: below 0.99
    size_t painted = 0;
    for (size_t i = 0; i < sample.pixels.size(); ++i) {
        const Engine::Color32 p = sample.pixels[i];
        if (!compare) {
            painted += p.r <= limit || p.g <= limit || p.b <= limit;
            continue;
        }
        const Engine::Color32 b = blank->pixels[i];
        const int most = 255 - limit;
        painted += std::abs(p.r - b.r) >= most || std::abs(p.g - b.g) >= most || std::abs(p.b - b.b) >= most;
    }
    return static_cast<float>(painted) / static_cast<float>(sample.pixels.size()) * 100.0f;
}

float DrawingProgressChecker::DoCheckProgress() const {
    auto* canvas = CanvasController.Get();
    // The canvas makes its back layer's material with the page, after the scene is built.
    const Engine::Raster::Texture* paint = Canvas ? Canvas->mainTexture() : canvas ? canvas->PaintTexture() : nullptr;
    // When the Canvas material is set, it alone decides: if it has no main texture the result is
    // 0, without trying CanvasController's paint.
    if (!paint || !paint->IsValid()) return 0;
    const Engine::Image sample = toTexture2D(*paint);
    const auto start = canvas && canvas->PageConfig ? canvas->PageConfig->StartImageTexture() : nullptr;
    if (!start || !start->IsValid()) return PaintedPercent(sample, nullptr);
    const Engine::Image blank = toTexture2D(*start);
    return PaintedPercent(sample, &blank);
}

int DrawingProgressChecker::GetProgressInInt() {
    auto* checker = instance();
    // Rounding down means 655 painted samples of 65536 (0.9995 percent) give 0, and 656 give 1.
    return checker ? static_cast<int>(std::floor(checker->DoCheckProgress())) : 0;
}
