/*
 * Writes a button's preset colour or mask into the line configuration on a click, and ignores the
 * click when no configuration is set.
 */
#include "colouring/engine/controls/ChangeColorOnClickController.h"

#include "colouring/engine/tools/LineConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Chromyx::UI {

void ChangeColorOnClickController::Start() {
    if (!LineConfig) Engine::Log::Error("LineConfig must be provided (" + gameObject()->name() + ")");
}

void ChangeColorOnClickController::OnPointerClick(Engine::UI::PointerEventData&) {
    if (LineConfig) LineConfig->Color()->SetColor(Color);
}

void ChangeColorOnClickController::CopyColorImageComponent() {
    // Copies the colour once; a later change of the image needs another call. Without an image,
    // Color keeps its value.
    if (auto* image = GetComponent<Engine::UI::Image>()) Color = image->color();
}

void ChangeMaskOnClickController::OnPointerClick(Engine::UI::PointerEventData&) {
    if (LineConfig) LineConfig->MaskTexture = Texture;
}

}  // namespace Chromyx::UI
