/*
 * Registers one template whose builder makes an object with a particle system of music icons blown
 * to the right and slightly up. Nothing else is attached, so the settings in the builder are the
 * whole effect.
 */
#include "content/templates/FrenchHornTemplates.h"

#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"

namespace Content::Templates {

void RegisterFrenchHornTemplates() {
    Engine::Resources::RegisterTemplate(HORN_PUFF_TEMPLATE, [](Engine::Transform* parent) {
        // By these settings a puff is about ten notes: 3 at once, then 7 a second for one second.
        // The upward gravity is weak beside the starting speeds, so the notes leave sideways first
        // and rise later, shrinking from 1.5 to 0.9.
        auto* go = Engine::GameObject::Create("Horn Puff", parent);
        // Notes streaming out of the bell for a second, drifting up as they go.
        go->AddComponent<Engine::ParticleSystem>()->main = {
            .burstCount = 3,
            .rateOverTime = 7,
            .duration = 1.0f,
            .startLifetime = 1.3f,
            .minSpeed = 1.6f,
            .maxSpeed = 3.0f,
            .spreadDegrees = 50,
            .direction = {0.95f, 0.3f},
            .gravity = {0, 0.6f},
            .startSize = 1.5f,
            .endSize = 0.9f,
            .maxSpinDegrees = 40,
            .colors = {Palette::Red, Palette::Orange, Palette::Pink, Palette::Violet, Palette::Blue, Palette::Green},
            .sprite = Kit::IconSprite(Kit::Icon::Music, 64),
            .sortingOrder = 200};
        return go;
    });
}

}  // namespace Content::Templates
