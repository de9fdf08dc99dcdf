#include "content/templates/InstrumentTemplates.h"

#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"

namespace Content::Templates {

void RegisterInstrumentTemplates() {
    Engine::Resources::RegisterTemplate(TAP_BURST_TEMPLATE, [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Tap Burst", parent);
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
}

}  // namespace Content::Templates
