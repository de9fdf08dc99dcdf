#pragma once
// Makes the links of a rich text clickable: the link under the pointer is tinted while hovered
// (its characters get their own colours back exactly when the pointer leaves), and a click on a
// link opens its identifier as a URL through the system's opener.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine {
class Camera;
namespace UI {
class Canvas;
class RichText;
}  // namespace UI
}  // namespace Engine

class OpenHyperlinks : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    bool doesColorChangeOnHover = true;
    Engine::Color32 hoverColor{60, 120, 255, 255};
    Engine::Ref<Engine::UI::RichText> pTextMeshPro;
    Engine::Ref<Engine::UI::Canvas> pCanvas;
    Engine::Ref<Engine::Camera> pCamera;  // none: the canvas draws as a screen overlay
    int pCurrentLink = -1;
    std::vector<Engine::Color32> pOriginalVertexColors;  // of the highlighted link's characters

    [[nodiscard]] bool isLinkHighlighted() const { return pCurrentLink != -1; }

    void Awake() override;
    void LateUpdate() override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

private:
    void RestoreColors();
    void Highlight(int link);
};
