/*
 * Registers two particle effects for the instruments, both built as a single object with a
 * particle system and an icon sprite. They differ in shape: the tap effect throws everything out
 * at once and lets it fall, while the breath keeps emitting for a while and lets its notes rise.
 * The icons are tinted from each effect's colour list.
 */
#include "content/templates/InstrumentTemplates.h"

#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"

namespace Content::Templates {

void RegisterInstrumentTemplates() {
    Engine::Resources::RegisterTemplate(TAP_BURST_TEMPLATE, [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Tap Burst", parent);
        // All nine stars leave at the start, as there is no rate over time here. The strong
        // downward pull bends their paths within the 0.7 second lifetime.
        go->AddComponent<Engine::ParticleSystem>()->main = {
            .burstCount = 9,
            .duration = 0.05f,
            .startLifetime = 0.7f,
            .minSpeed = 2.0f,
            .maxSpeed = 4.5f,
            .gravity = {0, -7},
            .startSize = 0.5f,
            .endSize = 0.15f,
            .colors = {Palette::Yellow, Palette::Orange, Palette::Pink, Palette::Sky, Palette::Lime, Palette::White},
            .sprite = Kit::IconSprite(Kit::Icon::Star, 48),
            .sortingOrder = 200};
        return go;
    });
    Engine::Resources::RegisterTemplate(FLUTE_BREATH_TEMPLATE, [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Flute Breath", parent);
        // About nine notes in all: 2 at once and 5 a second for 1.5 seconds. They grow from 0.7 to
        // 1.0 as they rise, and their sorting order of 150 puts them under the tap stars at 200.
        go->AddComponent<Engine::ParticleSystem>()->main = {
            .burstCount = 2,
            .rateOverTime = 5,
            .duration = 1.5f,
            .startLifetime = 1.4f,
            .minSpeed = 1.2f,
            .maxSpeed = 2.4f,
            .spreadDegrees = 50,
            .direction = {1, 0.35f},
            .gravity = {0, 0.4f},
            .startSize = 0.7f,
            .endSize = 1.0f,
            .maxSpinDegrees = 60,
            .colors = {Palette::Pink, Palette::Sky, Palette::Lime, Palette::Yellow, Palette::Violet},
            .sprite = Kit::IconSprite(Kit::Icon::Music, 56),
            .sortingOrder = 150};
        return go;
    });
}

}  // namespace Content::Templates
