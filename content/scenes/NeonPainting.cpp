/*
 * Builds the neon painting scene in one pass and hands that builder to the scene manager. The
 * camera and sky come first, then the object that holds the painting and its brush, and last the
 * canvas with its buttons and the sliding row of colours. The painting must exist before the
 * interface, because the undo and clear listeners keep references to it. In the other direction
 * the finished colour panel is handed back to the painting. Listeners test their reference at each
 * click, so a click does nothing once its target has gone.
 */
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
#include "content/scenes/NightSky.h"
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
// Ten buttons at this step span 9 × 120 + 104 = 1184 units, which leaves 28 free at each end of
// the 1240 wide palette. A further colour needs a wider palette or a smaller step.
constexpr float COLOUR_STEP = 120;
constexpr Vector2 PALETTE_SIZE{1240, 168};
// Half the height is added because the position is the panel's centre: its lower edge ends up 16
// units above the safe edge.
constexpr Vector2 PALETTE_SHOWN{0, Kit::SAFE_EDGE + PALETTE_SIZE.y / 2 + 16};     // from the bottom middle
// The top edge lies SHADOW_PAD + 40 units under the screen's edge, so the panel's shadow stays out
// of sight too.
constexpr Vector2 PALETTE_HIDDEN{0, -PALETTE_SIZE.y / 2 - Kit::SHADOW_PAD - 40};  // below the screen

constexpr std::array<Color, 10> COLOURS = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Lime, Palette::Teal,
                                           Palette::Sky, Palette::Blue,   Palette::Violet, Palette::Pink, Palette::White};
// Also one of COLOURS, so a child can come back to it after trying others.
constexpr Color FIRST_COLOUR = Palette::Pink;  // lines drawn before any choice

void Build() {
    auto* cameraObject = SceneKit::MakeCamera(NIGHT);
    // AddNightSky places its glows for exactly this size; another value would bring the horizon
    // line into view or leave the sky too small.
    cameraObject->GetComponent<Engine::Camera>()->orthographicSize = 5;  // 10 units from the bottom to the top
    AddNightSky();

    // The template stays in the scene but inactive, so it is not itself a line on the sky. The
    // painting refers to the NeonLine component on it, so the object has to be kept.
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
    // The back key leads to the same scene as the home button; the name is written in both places
    // and has to be changed in both.
    Engine::GameObject::Create("Back key")->AddComponent<Zelq::SceneManagement::SwitchBackToScene>()->sceneName = "FunGamesMenu";
    Kit::AddCornerButton(canvas, "Undo", {1, 1}, CORNER_BUTTON, Kit::Icon::Undo, Palette::Teal)->onClick.AddListener([neonRef] {
        if (auto* n = neonRef.Get()) n->Cancel();
    });
    Kit::AddCornerButton(canvas, "Clear", {1, 0}, CORNER_BUTTON, Kit::Icon::Bin, Palette::Red)->onClick.AddListener([neonRef] {
        if (auto* n = neonRef.Get()) n->Clear();
    });

    // The palette waits below the screen; the brush button brings it up, a colour sends it down.
    auto* palette = Kit::AddPanel(canvas, "Palette", PALETTE_HIDDEN, PALETTE_SIZE, Palette::White, Palette::Violet);
    if (auto* card = palette->Find("Card"))
        if (auto* picture = card->GetComponent<Engine::UI::Image>())
            picture->raycastTarget = true;  // the palette is interface: a finger reaching it ends its line
    // Both palette positions are offsets from this anchor, so pinning the panel elsewhere would
    // move its shown and its hidden place.
    Kit::Pin(palette, {0.5f, 0});
    auto* moving = palette->gameObject()->AddComponent<UniversalMovingPanel>();
    moving->m_RectTransform = palette;
    moving->m_TouchWhileShown = palette->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Only the shown position is passed on. The hidden one is given just once, as the place where
    // the panel was created.
    moving->m_ShowPosition = PALETTE_SHOWN;
    neon->m_ColorPalette = moving;
    Engine::Ref<UniversalMovingPanel> movingRef = moving;
    Kit::AddCornerButton(canvas, "Palette Button", {0, 0}, CORNER_BUTTON, Kit::Icon::Brush, Palette::Violet)
        ->onClick.AddListener([movingRef] {
            if (auto* m = movingRef.Get()) m->ChangeState();
        });
    for (size_t i = 0; i < COLOURS.size(); ++i) {
        // Centres the row on the panel: with ten colours the middle index is 4.5, so button 0 sits
        // at -540, buttons 4 and 5 at -60 and 60, and button 9 at 540.
        const float x = (static_cast<float>(i) - static_cast<float>(COLOURS.size() - 1) / 2) * COLOUR_STEP;
        auto* button = Kit::AddButton(palette, "Colour " + std::to_string(i), {x, 0}, {COLOUR_BUTTON, COLOUR_BUTTON},
                                      {.colour = COLOURS[i], .form = Kit::Form::Round});
        // The chosen colour's button is off: shown faded.
        button->transition = Engine::UI::Selectable::Transition::ColorTint;
        // White tints leave the face's own colour unchanged in the other states; only the disabled
        // state differs, at 30% opacity.
        button->colors = {.normalColor = Color::white(),
                          .highlightedColor = Color::white(),
                          .pressedColor = Color::white(),
                          .selectedColor = Color::white(),
                          .disabledColor = {1, 1, 1, 0.3f}};
        auto* colour = button->gameObject()->AddComponent<NeonPaintingGame::PaletteColor>();
        colour->m_Button = button;
        // Gives null if the button's target graphic is not an Image.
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
