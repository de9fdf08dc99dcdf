/*
 * Each LateUpdate finds the link under the pointer and, when it differs from pCurrentLink,
 * restores the old link before tinting the new one. pCurrentLink and the saved colours describe
 * one link at a time. A click looks its link up anew and does not depend on the hover state.
 */
#include "shell/widgets/OpenHyperlinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/system/OpenUrl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"

void OpenHyperlinks::Awake() {
    pTextMeshPro = GetComponent<Engine::UI::RichText>();
    pCanvas = gameObject()->GetComponentInParent<Engine::UI::Canvas>();
    // Every canvas here draws in screen space, so no camera converts the pointer.
    pCamera = nullptr;
}

void OpenHyperlinks::RestoreColors() {
    auto* text = pTextMeshPro.Get();
    // The index comes from an earlier frame, so it is checked against the links the text has now.
    if (text && pCurrentLink >= 0 && pCurrentLink < static_cast<int>(text->links().size())) {
        const auto& link = text->links()[static_cast<size_t>(pCurrentLink)];
        size_t k = 0;
        for (int i = link.firstCharacter; i < link.firstCharacter + link.characterCount; ++i) {
            // Skips the same characters as Highlight does, so that the k-th saved colour goes to
            // the k-th visible character.
            if (!text->IsCharacterVisible(i)) continue;
            if (k < pOriginalVertexColors.size()) text->SetCharacterColor(i, pOriginalVertexColors[k++]);
        }
    }
    pOriginalVertexColors.clear();
    pCurrentLink = -1;
}

void OpenHyperlinks::Highlight(int linkIndex) {
    // Set even when tinting is off, so isLinkHighlighted still answers and LateUpdate does not
    // call again each frame for the same link.
    pCurrentLink = linkIndex;
    auto* text = pTextMeshPro.Get();
    if (!doesColorChangeOnHover || !text) return;
    const auto& link = text->links()[static_cast<size_t>(linkIndex)];
    for (int i = link.firstCharacter; i < link.firstCharacter + link.characterCount; ++i) {
        if (!text->IsCharacterVisible(i)) continue;
        pOriginalVertexColors.push_back(text->GetCharacterColor(i));
        text->SetCharacterColor(i, hoverColor);
    }
}

void OpenHyperlinks::LateUpdate() {
    auto* text = pTextMeshPro.Get();
    if (!text) return;
    Engine::Vector2 pointer = Engine::Input::mousePosition();
    int link =
        Engine::UI::RectangleContainsScreenPoint(text->rectTransform(), pointer) ? text->FindIntersectingLink(pointer) : -1;
    // Must come before Highlight: it reads the old pCurrentLink and empties the colour list that
    // Highlight fills.
    if (pCurrentLink != -1 && link != pCurrentLink) RestoreColors();
    if (link != -1 && link != pCurrentLink) Highlight(link);
}

void OpenHyperlinks::OnPointerClick(Engine::UI::PointerEventData& eventData) {
    auto* text = pTextMeshPro.Get();
    if (!text) return;
    int link = text->FindIntersectingLink(eventData.position);
    if (link != -1) Engine::System::OpenUrl(text->links()[static_cast<size_t>(link)].id);
}
