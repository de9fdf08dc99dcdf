#include "content/scenes/NeonPainting.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "colouring/neon/Brush.h"
#include "colouring/neon/NeonLine.h"
#include "colouring/neon/NeonPainting.h"
#include "colouring/neon/PaletteColor.h"
#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/NeonLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/raster/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneComponents.h"
#include "shell/widgets/UniversalMovingPanel.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using Engine::Vector2;

// Canvas units (pixels at 1080p). The corner buttons keep Kit::SAFE_EDGE from the screen's edge.
constexpr float CORNER_BUTTON = 160;
constexpr float CORNER = Kit::SAFE_EDGE + CORNER_BUTTON / 2;  // a corner button's centre from both edges
constexpr float COLOUR_BUTTON = 104;
constexpr float COLOUR_STEP = 120;
constexpr Vector2 PALETTE_SIZE{1240, 168};
constexpr Vector2 PALETTE_SHOWN{0, Kit::SAFE_EDGE + PALETTE_SIZE.y / 2 + 16};     // from the bottom middle
constexpr Vector2 PALETTE_HIDDEN{0, -PALETTE_SIZE.y / 2 - Kit::SHADOW_PAD - 40};  // below the screen

constexpr Color NIGHT{0.055f, 0.043f, 0.15f, 1};  // the sky behind the lines
constexpr std::array<Color, 10> COLOURS = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Lime, Palette::Teal,
                                           Palette::Sky, Palette::Blue,   Palette::Violet, Palette::Pink, Palette::White};
constexpr Color FIRST_COLOUR = Palette::Pink;  // lines drawn before any choice

// A glow of the night sky along `points`, drawn like the lines (below them).
void AddGlow(const std::string& name, std::span<const Engine::Vector3> points, float width, Color colour, float glow, int order,
             float core = 0.5f) {
    auto* line = Engine::GameObject::Create(name)->AddComponent<Engine::LineRenderer>();
    line->SetPositions(points);
    line->width = width;
    line->sortingOrder = order;
    line->material().SetColor("_Color", colour);
    line->material().SetFloat("_Glow", glow);
    line->material().SetFloat("_Core", core);
}
void AddGlow(const std::string& name, Vector2 at, float size, Color colour, float glow, int order) {
    const std::array<Engine::Vector3, 2> dot{Engine::Vector3{at.x, at.y, 0}, Engine::Vector3{at.x + 0.001f, at.y, 0}};
    AddGlow(name, dot, size, colour, glow, order);
}

// A violet glow rising from the horizon, a faint aurora across the top, stars and a moon, the same
// every time (a fixed sequence, not the game's random numbers).
void AddNightSky() {
    const std::array<Engine::Vector3, 2> horizon{Engine::Vector3{-12, -5.9f, 0}, Engine::Vector3{12, -5.9f, 0}};
    AddGlow("Horizon", horizon, 0.8f, {0.42f, 0.2f, 0.62f, 0.8f}, 5.5f, -120, 0);
    std::vector<Engine::Vector3> aurora;
    for (int i = 0; i <= 88; ++i) {
        const float x = -11.0f + 0.25f * static_cast<float>(i);
        aurora.push_back({x, 3.5f + 0.45f * std::sin(x * 0.55f) + 0.2f * std::sin(x * 1.3f), 0});
    }
    AddGlow("Aurora", aurora, 0.06f, {1, 1, 1, 0.4f}, 16, -119, 0);  // nearly all glow: a soft veil
    auto* veil = Engine::GameObject::Find("Aurora")->GetComponent<Engine::LineRenderer>();
    veil->startColor = {0.25f, 0.9f, 0.7f, 1};
    veil->endColor = {0.6f, 0.4f, 0.95f, 1};
    uint32_t seed = 0x9E3779B9u;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 46; ++i) {
        const Vector2 at{-8.6f + 17.2f * next(), -4.8f + 9.6f * next()};
        const float size = 0.03f + 0.05f * next();
        const Color colour = next() < 0.3f ? Color{1, 0.93f, 0.75f, 0.85f} : Color{0.85f, 0.9f, 1, 0.7f};
        AddGlow("Star", at, size, colour, 2.0f, -100);
    }
    AddGlow("Moon", {-2.6f, 2.5f}, 0.9f, {1, 0.95f, 0.72f, 1}, 0.45f, -99);
}

Engine::UI::Button* AddCornerButton(Engine::RectTransform* canvas, const std::string& name, Vector2 corner, Kit::Icon icon,
                                    Color colour) {
    const Vector2 at{corner.x < 0.5f ? CORNER : -CORNER, corner.y < 0.5f ? CORNER : -CORNER};
    auto* button = Kit::AddIconButton(canvas, name, at, CORNER_BUTTON, icon, colour);
    Kit::Pin(button->gameObject()->rectTransform(), corner);
    return button;
}

void Build() {
    auto* cameraObject = SceneKit::MakeCamera(NIGHT);
    cameraObject->GetComponent<Engine::Camera>()->orthographicSize = 5;  // 10 units from the bottom to the top
    AddNightSky();

    auto* lineTemplate = Engine::Resources::Instantiate(Templates::NEON_LINE_TEMPLATE);
    lineTemplate->SetActive(false);
    auto* controller = Engine::GameObject::Create("NeonPainting");
    auto* neon = controller->AddComponent<NeonPaintingGame::NeonPainting>();
    neon->m_NeonLine = lineTemplate->GetComponent<NeonPaintingGame::NeonLine>();
    neon->m_CurrentColor = FIRST_COLOUR;
    controller->AddComponent<NeonPaintingGame::Brush>();

    auto* canvas = Kit::MakeCanvas("Interface");
    Engine::Ref<NeonPaintingGame::NeonPainting> neonRef = neon;

    // The way home, undo at the top right, clear well away from it at the bottom right.
    auto* home = Kit::AddSceneButton(canvas, Kit::Icon::Home, "FunGamesMenu", {CORNER, -CORNER}, CORNER_BUTTON, Palette::Orange);
    Kit::Pin(home->gameObject()->rectTransform(), {0, 1});
    Engine::GameObject::Create("Back key")->AddComponent<Zelq::SceneManagement::SwitchBackToScene>()->sceneName = "FunGamesMenu";
    AddCornerButton(canvas, "Undo", {1, 1}, Kit::Icon::Undo, Palette::Teal)->onClick.AddListener([neonRef] {
        if (auto* n = neonRef.Get()) n->Cancel();
    });
    AddCornerButton(canvas, "Clear", {1, 0}, Kit::Icon::Bin, Palette::Red)->onClick.AddListener([neonRef] {
        if (auto* n = neonRef.Get()) n->Clear();
    });

    // The palette waits below the screen; the brush button brings it up, a colour sends it down.
    auto* palette = Kit::AddPanel(canvas, "Palette", PALETTE_HIDDEN, PALETTE_SIZE, Palette::White, Palette::Violet);
    if (auto* card = palette->Find("Card"))
        if (auto* picture = card->GetComponent<Engine::UI::Image>())
            picture->raycastTarget = true;  // the palette is interface: a finger reaching it ends its line
    Kit::Pin(palette, {0.5f, 0});
    auto* moving = palette->gameObject()->AddComponent<UniversalMovingPanel>();
    moving->m_RectTransform = palette;
    moving->m_TouchWhileShown = palette->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    moving->m_ShowPosition = PALETTE_SHOWN;
    neon->m_ColorPalette = moving;
    Engine::Ref<UniversalMovingPanel> movingRef = moving;
    AddCornerButton(canvas, "Palette Button", {0, 0}, Kit::Icon::Brush, Palette::Violet)->onClick.AddListener([movingRef] {
        if (auto* m = movingRef.Get()) m->ChangeState();
    });
    for (size_t i = 0; i < COLOURS.size(); ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(COLOURS.size() - 1) / 2) * COLOUR_STEP;
        auto* button = Kit::AddButton(palette, "Colour " + std::to_string(i), {x, 0}, {COLOUR_BUTTON, COLOUR_BUTTON},
                                      {.colour = COLOURS[i], .form = Kit::Form::Round});
        // The chosen colour's button is off: shown faded.
        button->transition = Engine::UI::Selectable::Transition::ColorTint;
        button->colors = {.normalColor = Color::white(),
                          .highlightedColor = Color::white(),
                          .pressedColor = Color::white(),
                          .selectedColor = Color::white(),
                          .disabledColor = {1, 1, 1, 0.3f}};
        auto* colour = button->gameObject()->AddComponent<NeonPaintingGame::PaletteColor>();
        colour->m_Button = button;
        colour->m_Icon = dynamic_cast<Engine::UI::Image*>(button->targetGraphic());
        colour->m_Color = COLOURS[i];
        Engine::Ref<NeonPaintingGame::PaletteColor> colourRef = colour;
        button->onClick.AddListener([colourRef] {
            if (auto* c = colourRef.Get()) c->Click();
        });
    }
}
}  // namespace

void RegisterNeonPainting() { Engine::SceneManager::Register("NeonPainting", Build); }

}  // namespace Content::Scenes
