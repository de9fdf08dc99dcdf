/*
 * Builds a row of five figures, each holding one child for every shape at the same spot, and a
 * card for the task's text. The builder only makes and connects objects: the figures, the text and
 * the voice are all handed over while the controller's object is inactive, and switching it on is
 * what lets the game begin. Registration gives the builder to the scene manager under the scene's
 * name.
 */
#include "content/scenes/ShapesAndColors.h"

#include <array>
#include <string>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShapeArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "games/quizzes/SpokenPrompt.h"
#include "games/shapesandcolors/ShapesAndColors.h"

namespace Content::Scenes {
namespace {

constexpr int FIGURES = 5;
// The outer figures stand at 6.6 and reach 1.3 further, to 7.9, inside the 8.6 units the camera
// keeps in view. A larger pitch or size must stay within that.
constexpr float PITCH = 3.3f;  // world units between figures
constexpr float FIGURE_SIZE = 2.6f;
constexpr float ROW_Y = -1.2f;

void Build() {
    auto* camera = SceneKit::MakeFittingCamera(Palette::SkyTop, 8.6f);
    Kit::AddBackground(camera, {.clouds = 4, .seed = 71});

    // The index in this list is later cast to ShapesAndColors::Shape, so the order here must match
    // that enumeration.
    const std::array<ShapeArt, 5> art{ShapeArt::Circle, ShapeArt::Rectangle, ShapeArt::Square, ShapeArt::Hex, ShapeArt::Triangle};
    std::array<std::shared_ptr<Engine::Sprite>, 5> sprites;
    for (size_t s = 0; s < art.size(); ++s)
        sprites[s] = Kit::InWorld(ShapeSprite(art[s], Kit::UnitsForWorld(*camera, FIGURE_SIZE)), *camera);

    auto* go = Engine::GameObject::Create("ShapesAndColorsController");
    // Held inactive so the controller does not start with an empty figure list and no text.
    go->SetActive(false);
    auto* controller = go->AddComponent<ShapesAndColors::ShapesAndColorsController>();
    for (int i = 0; i < FIGURES; ++i) {
        auto* f = Engine::GameObject::Create("Figure " + std::to_string(i));
        // Centres the row on x = 0: the offsets are -2 to 2, giving -6.6, -3.3, 0, 3.3 and 6.6.
        f->transform()->SetPosition({PITCH * (static_cast<float>(i) - (FIGURES - 1) / 2.0f), ROW_Y, 0});
        auto* figure = f->AddComponent<ShapesAndColors::Figure>();
        for (size_t s = 0; s < sprites.size(); ++s) {
            auto* d = Engine::GameObject::Create(std::string(ShapesAndColors::Name(static_cast<ShapesAndColors::Shape>(s))),
                                                 f->transform());
            auto* sr = d->AddComponent<Engine::SpriteRenderer>();
            sr->SetSprite(sprites[s]);
            sr->sortingOrder = 10;
            // The same round touch area for each shape, 1.17 in radius. At 2.34 across it leaves a
            // gap to the next figure, 3.3 away.
            d->AddComponent<Engine::CircleCollider2D>()->radius = FIGURE_SIZE * 0.45f;
            auto* container = d->AddComponent<ShapesAndColors::FigureContainer>();
            container->m_Shape = static_cast<ShapesAndColors::Shape>(s);
            container->m_SpriteRenderer = sr;
            figure->m_FigureContainers.emplace_back(container);
        }
        controller->m_Figures.emplace_back(figure);
    }

    auto* canvas = Kit::MakeCanvas("Canvas");
    auto* card = Kit::AddPanel(canvas, "TaskCard", {0, 300}, {720, 170});
    controller->m_Text = SceneKit::AddLabel(card, "", {0, 0}, {660, 140}, 88, Palette::Outline)->GetComponent<Engine::UI::Text>();
    // The task said aloud: it is written in plain English names, which a child need not read.
    auto* voice = go->AddComponent<Quizzes::SpokenPrompt>();
    // The voice shares the controller's Text component, so both work with the same words.
    voice->m_Text = controller->m_Text;
    // Pairs of a word and a clip name; the words have to match the names used in the task's text.
    voice->m_Voices = {{"Circle", "shapes_circle"}, {"Rectangle", "shapes_rectangle"}, {"Square", "shapes_square"},
                       {"Hex", "shapes_hex"},       {"Triangle", "shapes_triangle"},   {"Green", "shapes_green"},
                       {"Yellow", "shapes_yellow"}, {"Blue", "shapes_blue"},           {"Red", "shapes_red"}};
    go->SetActive(true);
    AddGameCorners(canvas, Palette::Blue);
}

}  // namespace

void RegisterShapesAndColors() { Engine::SceneManager::Register("ShapesAndColors", Build); }

}  // namespace Content::Scenes
