// The congratulation overlay's template: a shade over the game, a card with a big star, rising
// bubbles, and two big round buttons: a tick (OK, back to a menu) and a circular arrow (play again).
// No text: a child reads the pictures. Also the shapes the shell's templates share.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/Palette.h"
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

std::shared_ptr<Engine::Sprite> ShapeSprite(int width, int height, const ShapeDistance& distance) {
    Engine::Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            img.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(cover * 255))};
        }
    return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)));
}

namespace {
constexpr int N = 256;
constexpr float C = N / 2.0f;

float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    const float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(wx - vx * t, wy - vy * t);
}

// Signed distance to a simple polygon: negative inside (by the crossing rule).
float Polygon(float x, float y, const float* vx, const float* vy, int n) {
    float d = 1e9f;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        d = std::min(d, Segment(x, y, vx[j], vy[j], vx[i], vy[i]));
        if ((vy[i] > y) != (vy[j] > y) && x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i]) inside = !inside;
    }
    return inside ? -d : d;
}
}  // namespace

// Each shape is drawn once, into a function-local static made after its texture, so the sprite is
// released before the engine's texture registry at exit.

std::shared_ptr<Engine::Sprite> RoundedRectSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = ShapeSprite(N, N, [](float x, float y) {
        constexpr float R = 48;
        const float qx = std::fabs(x - C) - (C - 2 - R), qy = std::fabs(y - C) - (C - 2 - R);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - R;
    });
    return sprite;
}

std::shared_ptr<Engine::Sprite> DiscSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite =
        ShapeSprite(N, N, [](float x, float y) { return std::hypot(x - C, y - C) - (C - 2); });
    return sprite;
}

std::shared_ptr<Engine::Sprite> RingSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite =
        ShapeSprite(N, N, [](float x, float y) { return std::fabs(std::hypot(x - C, y - C) - (C - 24)) - 20; });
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

std::shared_ptr<Engine::Sprite> StarSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = ShapeSprite(N, N, [](float x, float y) {
        constexpr int P = 10;
        float vx[P], vy[P];
        for (int i = 0; i < P; ++i) {
            const float a = Engine::Mathf::PI / 2 + static_cast<float>(i) * Engine::Mathf::PI / 5;
            const float r = (i % 2 == 0) ? C - 6 : (C - 6) * 0.45f;
            vx[i] = C + r * std::cos(a);
            vy[i] = C * 0.94f + r * std::sin(a);
        }
        return Polygon(x, y, vx, vy, P);
    });
    return sprite;
}

std::shared_ptr<Engine::Sprite> CheckSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = ShapeSprite(
        N, N, [](float x, float y) { return std::min(Segment(x, y, 56, 132, 108, 80), Segment(x, y, 108, 80, 200, 184)) - 22; });
    return sprite;
}

// Three quarters of a circle line, open at the upper right, with an arrow head at its upper end.
std::shared_ptr<Engine::Sprite> ReplaySprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = ShapeSprite(N, N, [](float x, float y) {
        constexpr float R = 78, END = Engine::Mathf::PI / 2.6f;
        const float a = std::atan2(y - C, x - C);  // −π..π, 0 to the right
        const float line = (a > 0.0f && a < END) ? 1e9f : std::fabs(std::hypot(x - C, y - C) - R) - 18;
        const float ex = C + R * std::cos(END), ey = C + R * std::sin(END);
        const float tx[3] = {ex - 44, ex + 44, ex - 8}, ty[3] = {ey + 30, ey + 16, ey - 46};
        return std::min(line, Polygon(x, y, tx, ty, 3));
    });
    return sprite;
}

std::shared_ptr<Engine::Sprite> CrossSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = ShapeSprite(
        N, N, [](float x, float y) { return std::min(Segment(x, y, 64, 64, 192, 192), Segment(x, y, 64, 192, 192, 64)) - 22; });
    return sprite;
}

// ---- The overlay --------------------------------------------------------------------------------

namespace {

// A big round button with a white picture; the picture takes no touches.
Engine::UI::Button* AddRoundButton(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 position, float side,
                                   Engine::Color color, std::shared_ptr<Engine::Sprite> icon) {
    auto* face = SceneKit::AddImage(parent, name, position, {side, side}, DiscSprite(), color);
    auto* button = face->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(face);
    auto* picture =
        SceneKit::AddImage(face->rectTransform(), "Icon", {0, 0}, {side * 0.6f, side * 0.6f}, std::move(icon), Palette::White);
    picture->raycastTarget = false;
    return button;
}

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
    scaler->matchWidthOrHeight = 1.0f;
    canvasObject->AddComponent<Engine::UI::GraphicRaycaster>();
    auto* screen = canvasObject->rectTransform();
    overlay->m_Canvas = canvas;

    // The shade takes every touch, so the game under the overlay stays still.
    Engine::Color shade = Palette::Outline;
    shade.a = 0.6f;
    auto* shadeImage = SceneKit::AddImage(screen, "Shade", {0, 0}, {0, 0}, nullptr, shade);
    shadeImage->rectTransform()->Stretch();

    auto* card = SceneKit::AddImage(screen, "Card", {0, 40}, {820, 620}, RoundedRectSprite(), Palette::Cream);
    card->raycastTarget = false;
    auto* star = SceneKit::AddImage(card->rectTransform(), "Star", {0, 40}, {460, 460}, StarSprite(), Palette::Yellow);
    star->raycastTarget = false;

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

    auto* ok = AddRoundButton(screen, "OK", {200, -330}, 240, Palette::Green, CheckSprite());
    overlay->m_OKButton = ok->gameObject()->AddComponent<Zelq::SceneManagement::GoToSceneButton>();
    overlay->m_OKButton->safeTarget = "MainMenu";

    auto* again = AddRoundButton(screen, "Continue", {-200, -330}, 240, Palette::Orange, ReplaySprite());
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
