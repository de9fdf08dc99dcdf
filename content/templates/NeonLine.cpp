#include "content/templates/NeonLine.h"

#include <memory>

#include "colouring/neon/NeonLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/raster/Material.h"
#include "engine/render/LineRenderer.h"

namespace Content::Templates {

void RegisterNeonLine() {
    Engine::Resources::RegisterTemplate(NEON_LINE_TEMPLATE, [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("NeonLine", parent);
        auto* line = go->AddComponent<Engine::LineRenderer>();
        line->width = 0.2f;  // world units: 22 pixels on a 1080 screen
        // A lit tube: a whitened middle and a glow a little wider than the line on each side.
        auto material = std::make_shared<Engine::Raster::Material>(nullptr, "Neon");
        material->SetColor("_Color", Engine::Color::white());
        material->SetFloat("_Glow", 1.4f);
        material->SetFloat("_Core", 0.6f);
        line->sharedMaterial = std::move(material);
        go->AddComponent<NeonPaintingGame::NeonLine>()->m_Line = line;
        return go;
    });
}

}  // namespace Content::Templates
