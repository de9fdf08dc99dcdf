/*
 * Registers four burst templates under numbered keys, and draws in code the round spark sprite
 * they use. Registration stores a builder for each index, and the builder makes one object whose
 * particle system takes its count, speeds and colours from that index. The key passed to Resources
 * and the palette entry both come from the same index, so FIREWORK_BURSTS, the colour table and
 * the names must stay in step. The spark is white, so the tint comes from the particle colours.
 */
#include "content/templates/FireworkBursts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/image/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Content::Templates {

std::string FireworkBurstTemplate(int index) { return "Fireworks/Burst " + std::to_string(index); }

// Draws the glow pixel by pixel into a 32 by 32 image and makes it a sprite one world unit across,
// with its pivot in the middle, so a particle's size setting reads directly as world units.
std::shared_ptr<Engine::Sprite> SparkSprite() {
    constexpr int SIDE = 32;
    Engine::Image img(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            // Distance from the picture's centre as a share of its half side, measured at pixel
            // centres: 0 in the middle, 1 at the edge, above 1 in the corners, where the clamp
            // below gives full transparency.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - SIDE / 2.0f, static_cast<float>(y) + 0.5f - SIDE / 2.0f) /
                            (SIDE / 2.0f);
            // A bright core in a soft halo.
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // The halo is divided by 0.65 so that it meets the core without a step: at d = 0.35, a
            // is 0.65 and the result is 1. Halfway out, at d = 0.675, it is 0.5 squared, so alpha
            // drops to 63.
            const float core = d < 0.35f ? 1.0f : std::pow(a / 0.65f, 2.0f);
            img.At(x, y) = {255, 255, 255, static_cast<uint8_t>(255 * std::clamp(core, 0.0f, 1.0f))};
        }
    auto texture = Engine::Texture2D::Create(std::move(img));
    return Engine::Sprite::Create(texture, {0, 0, SIDE, SIDE}, {0.5f, 0.5f}, SIDE);
}

void RegisterFireworkBursts() {
    using Engine::Color;
    // Static because the builders read it without capturing it, and they outlive this call.
    static const std::array<std::vector<Color>, FIREWORK_BURSTS> colours{{
        {Palette::Red, Palette::Orange, Palette::Yellow},
        {Palette::Sky, Palette::Blue, Palette::White},
        {Palette::Lime, Palette::Pink, Palette::Mint},
        {Palette::Yellow, Color{1, 0.93f, 0.7f, 1}, Palette::Peach},
    }};
    for (int i = 0; i < FIREWORK_BURSTS; ++i)
        Engine::Resources::RegisterTemplate(FireworkBurstTemplate(i), [i](Engine::Transform* parent) {
            auto* go = Engine::GameObject::Create("Burst " + std::to_string(i), parent);
            auto* particles = go->AddComponent<Engine::ParticleSystem>();
            // Later bursts are denser, from 70 sparks for index 0 to 100 for index 3. Odd ones fly
            // faster: 3.3 to 5.8 against 3.0 to 5.4 for even ones.
            particles->main = {.burstCount = 70 + 10 * i,
                               .duration = 0.05f,
                               .startLifetime = 1.4f,
                               .lifetimeSpread = 0.35f,
                               .minSpeed = 3.0f + 0.3f * static_cast<float>(i % 2),
                               .maxSpeed = 5.4f + 0.4f * static_cast<float>(i % 2),
                               .gravity = {0, -1.8f},
                               .startSize = 0.3f,
                               .endSize = 0.06f,
                               .maxSpinDegrees = 0,
                               .colors = colours[static_cast<size_t>(i)],
                               .sprite = SparkSprite(),
                               .sortingOrder = 110};
            return go;
        });
}

}  // namespace Content::Templates
