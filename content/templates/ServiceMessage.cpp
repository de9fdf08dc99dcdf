// The toast's template: a dark rounded strip with white text, at the lower centre by default.
#include <algorithm>
#include <cmath>

#include "content/Palette.h"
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

// A white pill with soft edges, tinted by the image colour.
std::shared_ptr<Engine::Sprite> StripSprite() {
    static std::shared_ptr<Engine::Sprite> sprite = [] {
        constexpr int W = 480, H = 64;
        constexpr float R = 30;
        Engine::Image img(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float qx = std::fabs(px - W / 2.0f) - (W / 2.0f - 2 - R);
                const float qy = std::fabs(py - H / 2.0f) - (H / 2.0f - 2 - R);
                const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - R;
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                img.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(cover * 255))};
            }
        return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)));
    }();
    return sprite;
}

Engine::GameObject* BuildServiceMessage(Engine::Transform* parent) {
    Engine::Vector2 area{static_cast<float>(std::max(1, Engine::Screen::width())),
                         static_cast<float>(std::max(1, Engine::Screen::height()))};
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(parent); rt && rt->rect().width >= 1 && rt->rect().height >= 1)
        area = {rt->rect().width, rt->rect().height};

    // The root only places the toast; the strip inside keeps a margin from the screen's edge.
    auto* root = Engine::GameObject::CreateUI("ServiceMessage", parent);
    auto* rt = root->rectTransform();
    rt->SetSizeDelta({area.x * 0.6f, area.y * 0.14f});
    const Engine::Vector2 lowerCentre{0.5f, 0};
    rt->SetPivot(lowerCentre);
    rt->SetAnchorMin(lowerCentre);
    rt->SetAnchorMax(lowerCentre);

    const float margin = area.y * 0.025f;
    auto* strip = Engine::GameObject::CreateUI("Background", rt);
    strip->rectTransform()->Stretch();
    strip->rectTransform()->SetOffsetMin({margin, margin});
    strip->rectTransform()->SetOffsetMax({-margin, -margin});
    auto* background = strip->AddComponent<Engine::UI::Image>();
    background->SetSprite(StripSprite());
    Engine::Color shade = Palette::DarkGrey;
    shade.a = 0.88f;
    background->SetColor(shade);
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
    text->raycastTarget = false;
    text->SetColor(Palette::White);

    auto* toast = root->AddComponent<Zelq::Linker::ServiceMessage>();
    toast->message = text;
    return root;
}

}  // namespace

void RegisterServiceMessage() { Engine::Resources::RegisterTemplate(Zelq::ServiceMessage::PREFAB_PATH, BuildServiceMessage); }

}  // namespace Content::Templates
