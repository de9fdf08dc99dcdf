// The toast's template: a dark rounded strip (the kit's skin) with white text, at the lower centre
// by default.
#include <algorithm>

#include "content/kit/Kit.h"
#include "content/templates/Dialogs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/layout/Linker.h"

namespace Content::Templates {
namespace {

// Sizes all parts from one area: the parent's rect when it is laid out, otherwise the screen at no
// less than one unit each way. The root only places, the strip adds the margin, and the face and
// label lie inside the strip.
Engine::GameObject* BuildServiceMessage(Engine::Transform* parent) {
    Engine::Vector2 area{static_cast<float>(std::max(1, Engine::Screen::width())),
                         static_cast<float>(std::max(1, Engine::Screen::height()))};
    // A rect under one unit wide or high counts as not laid out yet; fractions of it would give a
    // toast too small to see.
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(parent); rt && rt->rect().width >= 1 && rt->rect().height >= 1)
        area = {rt->rect().width, rt->rect().height};

    // The root only places the toast; the strip inside keeps a margin from the screen's edge.
    auto* root = Engine::GameObject::CreateUI("ServiceMessage", parent);
    auto* rt = root->rectTransform();
    // Both anchors below are the same point, so this delta is the toast's whole size.
    rt->SetSizeDelta({area.x * 0.6f, area.y * 0.14f});
    const Engine::Vector2 lowerCentre{0.5f, 0};
    rt->SetPivot(lowerCentre);
    rt->SetAnchorMin(lowerCentre);
    rt->SetAnchorMax(lowerCentre);

    // In an area 1000 units high the root is 140 high and the margin 25, which leaves 90 for the
    // strip.
    const float margin = area.y * 0.025f;
    auto* strip = Engine::GameObject::CreateUI("Background", rt);
    strip->rectTransform()->Stretch();
    strip->rectTransform()->SetOffsetMin({margin, margin});
    strip->rectTransform()->SetOffsetMax({-margin, -margin});
    // The strip's picture keeps the kit's room for its shadow around it.
    auto* face = Engine::GameObject::CreateUI("Face", strip->rectTransform());
    face->rectTransform()->Stretch();
    face->rectTransform()->SetOffsetMin({-Kit::SHADOW_PAD, -Kit::SHADOW_PAD});
    face->rectTransform()->SetOffsetMax({Kit::SHADOW_PAD, Kit::SHADOW_PAD});
    auto* background = face->AddComponent<Engine::UI::Image>();
    // Repeats the strip's size from the root's fractions and the margin, without the shadow's
    // room. Change it together with them, or the sliced picture is made for the wrong size.
    const Engine::Vector2 stripSize{area.x * 0.6f - 2 * margin, area.y * 0.14f - 2 * margin};
    background->SetSprite(Kit::SlicedFaceSprite(stripSize, Palette::DarkGrey, Kit::Form::Rounded, Kit::ScaleOf(parent)));
    background->type = Engine::UI::Image::Type::Sliced;
    background->SetColor(Palette::White.WithAlpha(0.94f));
    background->raycastTarget = false;

    auto* label = Engine::GameObject::CreateUI("Message", strip->rectTransform());
    label->rectTransform()->Stretch();
    label->rectTransform()->SetOffsetMin({margin * 2, 0});
    label->rectTransform()->SetOffsetMax({-margin * 2, 0});
    auto* text = label->AddComponent<Engine::UI::Text>();
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    text->resizeTextMaxSize = 48;
    text->verticalOverflow = Engine::UI::Text::VerticalWrapMode::Overflow;  // a note is never cut away
    text->fontSize = 48;
    // Neither the face nor the text takes touches, so the toast does not block what lies beneath
    // it.
    text->raycastTarget = false;
    text->SetColor(Palette::White);

    auto* toast = root->AddComponent<Zelq::Linker::ServiceMessage>();
    toast->message = text;
    return root;
}

}  // namespace

void RegisterServiceMessage() { Engine::Resources::RegisterTemplate(Zelq::ServiceMessage::PREFAB_PATH, BuildServiceMessage); }

}  // namespace Content::Templates
