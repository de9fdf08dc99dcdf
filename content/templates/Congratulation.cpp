// The congratulation overlay's template: a shade over the game, a card with a big smiling star,
// rising bubbles, and two big round buttons: a tick (OK, back to a menu) and a circular arrow (play
// again). No text: a child reads the pictures. Also the bubble's and the burst's shapes.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/ShellTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneComponents.h"
#include "shell/congratulation/Bubbles.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/congratulation/UIParticleSystem.h"

namespace Content::Templates {

// ---- Shapes -------------------------------------------------------------------------------------

namespace {
constexpr int N = 256;
constexpr float C = N / 2.0f;
}  // namespace

// Each shape is drawn once, into a function-local static made after its texture, so the sprite is
// released before the engine's texture registry at exit.

std::shared_ptr<Engine::Sprite> DiscSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        Engine::Image img(N, N);
        Draw::Paint(img, Palette::White, [](float x, float y) { return Draw::Circle(x, y, {C, C}, C - 2); });
        return Draw::ToSprite(std::move(img));
    }();
    return sprite;
}

// A pale disc with a bright rim and a white shine at the upper left, so the tint shows through.
std::shared_ptr<Engine::Sprite> BubbleSprite() {
    static std::shared_ptr<Engine::Sprite> sprite = [] {
        Engine::Image img(N, N);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float r = std::hypot(px - C, py - C);
                const float cover = std::clamp(C - 2 - r + 0.5f, 0.0f, 1.0f);
                const float rim = std::clamp((r - (C - 22)) / 20.0f, 0.0f, 1.0f);
                const float shine = std::clamp(1.0f - std::hypot(px - C * 0.62f, py - C * 1.4f) / 26.0f, 0.0f, 1.0f);
                const float alpha = std::max(0.45f + 0.5f * rim, shine) * cover;
                const auto white = static_cast<uint8_t>(std::lround(255 * (0.85f + 0.15f * shine)));
                img.At(x, y) = {white, white, white, static_cast<uint8_t>(std::lround(alpha * 255))};
            }
        return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)));
    }();
    return sprite;
}

// ---- The overlay --------------------------------------------------------------------------------

namespace {

Engine::GameObject* BuildBubble(Engine::Transform* parent) {
    auto* root = Engine::GameObject::CreateUI("Bubble", parent);
    root->SetActive(false);  // copies wait switched off in the pool
    auto* rt = root->rectTransform();
    rt->SetSizeDelta({120, 120});
    auto* image = root->AddComponent<Engine::UI::Image>();
    image->SetSprite(BubbleSprite());
    auto* bubble = root->AddComponent<WellDone::InteractiveBubble>();
    bubble->_Transform = rt;
    bubble->_Image = image;
    bubble->_ColorForBubbles = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Lime,
                                Palette::Sky, Palette::Blue,   Palette::Violet, Palette::Pink};
    root->AddComponent<WellDone::PointerDownTrigger>()->onPointerDown.AddListener(
        Engine::Action::Bind(bubble, &WellDone::InteractiveBubble::Explosion));

    auto* burst = Engine::GameObject::CreateUI("Explosion", rt);
    burst->SetActive(false);
    auto* particles = burst->AddComponent<UIParticleSystem>();
    particles->burstCount = 14;
    particles->lifetime = 0.5f;
    particles->minSpeed = 160;
    particles->maxSpeed = 320;
    particles->startSize = 36;
    particles->endSize = 8;
    particles->colors = {Palette::White, Palette::Yellow, Palette::Pink, Palette::Sky};
    particles->sprite = DiscSprite();
    bubble->_Explosion = particles;
    return root;
}

Engine::GameObject* BuildCongratulation(Engine::Transform* parent) {
    auto* root = Engine::GameObject::Create("Congratulation", parent);
    auto* overlay = root->AddComponent<Congratulation>();

    auto* canvasObject = Engine::GameObject::CreateUI("Canvas", root->transform());
    canvasObject->SetActive(false);  // hidden until a game ends
    auto* canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(30000);  // over every scene, under the service canvas
    auto* scaler = canvasObject->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->screenMatchMode = Engine::UI::CanvasScaler::ScreenMatchMode::Expand;  // the card and buttons stay whole
    canvasObject->AddComponent<Engine::UI::GraphicRaycaster>();
    auto* screen = canvasObject->rectTransform();
    overlay->m_Canvas = canvas;

    // The shade takes every touch, so the game under the overlay stays still.
    auto* shadeImage = SceneKit::AddImage(screen, "Shade", {0, 0}, {0, 0}, nullptr, Palette::Outline.WithAlpha(0.6f));
    shadeImage->rectTransform()->Stretch();

    // A card with the smiling star, and little stars twinkling around it.
    const float scale = Kit::ScaleOf(screen);
    auto* cardRect = Kit::AddPanel(screen, "Card", {0, 70}, {820, 600}, Palette::Cream, Palette::Yellow);
    Kit::AddPicture(cardRect, "Star", {0, 0}, {430, 430}, Kit::Art("objects/Star", {430, 430}, scale));
    const struct {
        Engine::Vector2 at;
        float side;
        Engine::Color colour;
    } sparkles[] = {{{-300, 190}, 90, Palette::Pink},
                    {{310, 160}, 110, Palette::Sky},
                    {{-290, -170}, 80, Palette::Orange},
                    {{300, -190}, 90, Palette::Lime}};
    for (const auto& s : sparkles)
        Kit::AddPicture(cardRect, "Sparkle", s.at, {s.side, s.side}, Kit::IconSprite(Kit::Icon::Star, s.side, s.colour, scale));

    // Bubbles rise over the card, under the buttons, starting along the bottom edge.
    auto* emitterObject = Engine::GameObject::CreateUI("Bubbles", screen);
    auto* emitterRect = emitterObject->rectTransform();
    emitterRect->SetAnchorMin({0.5f, 0});
    emitterRect->SetAnchorMax({0.5f, 0});
    emitterRect->SetSizeDelta({1700, 100});
    emitterRect->SetAnchoredPosition({0, 0});
    Engine::GameObject* source = Engine::Resources::Instantiate(BUBBLE_TEMPLATE, emitterRect);
    auto* emitter = emitterObject->AddComponent<WellDone::BubbleEmitter>();
    emitter->_Transform = emitterRect;
    emitter->_BubbleTemplate = source ? source->GetComponent<WellDone::InteractiveBubble>() : nullptr;

    // OK (a tick) leads on; again (a circular arrow) plays once more.
    auto* ok = Kit::AddIconButton(screen, "OK", {200, -340}, 240, Kit::Icon::Check, Palette::Green);
    overlay->m_OKButton = ok->gameObject()->AddComponent<Zelq::SceneManagement::GoToSceneButton>();
    overlay->m_OKButton->safeTarget = "MainMenu";

    auto* again = Kit::AddIconButton(screen, "Continue", {-200, -340}, 240, Kit::Icon::Retry, Palette::Orange);
    again->onClick.AddListener(Engine::Action::Bind(overlay, &Congratulation::Button_Hide));
    again->gameObject()->SetActive(false);
    overlay->m_ContinueButton = again;
    return root;
}

}  // namespace

void RegisterCongratulation() {
    Engine::Resources::RegisterTemplate(BUBBLE_TEMPLATE, BuildBubble);
    Engine::Resources::RegisterTemplate(Congratulation::PREFAB_PATH, BuildCongratulation);
}

void RegisterShellTemplates() {
    RegisterCongratulation();
    RegisterParentGate();
}

}  // namespace Content::Templates
