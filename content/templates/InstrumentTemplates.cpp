#include "content/templates/InstrumentTemplates.h"

#include "content/Palette.h"
#include "content/templates/ShellTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"

namespace Content::Templates {

void RegisterInstrumentTemplates() {
    Engine::Resources::RegisterTemplate(TAP_BURST_TEMPLATE, [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Tap Burst", parent);
        auto* p = go->AddComponent<Engine::ParticleSystem>();
        p->burstCount = 9;
        p->duration = 0.05f;
        p->startLifetime = 0.7f;
        p->minSpeed = 2.0f;
        p->maxSpeed = 4.5f;
        p->gravity = {0, -7};
        p->startSize = 0.5f;
        p->endSize = 0.15f;
        p->colors = {Palette::Yellow, Palette::Orange, Palette::Pink, Palette::Sky, Palette::Lime, Palette::White};
        p->sprite = StarSprite();
        p->sortingOrder = 200;
        return go;
    });
}

}  // namespace Content::Templates
