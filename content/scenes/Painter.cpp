#include "content/scenes/Painter.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasScreenView.h"
#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/configs/PageConfig.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/tools/BrushLibrary.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/engine/undo/UndoRedoButtons.h"
#include "content/Palette.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Content::Scenes {
namespace {
using namespace Chromix;

// Sizes in pixels at 1080p. The columns keep clear of the screen edges and of the page.
constexpr float COLOUR_BUTTON = 104;
constexpr float COLOUR_STEP = 116;
constexpr float TOOL_BUTTON = 120;
constexpr float COLUMN_X = 110;  // centre of each column from its screen edge
constexpr std::array<Engine::Color, 8> COLOURS = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Green,
                                                  Palette::Sky, Palette::Blue,   Palette::Violet, Palette::Pink};
constexpr Engine::Vector2 LEFT{0, 0.5f}, RIGHT{1, 0.5f};

// --- pictures ------------------------------------------------------------------------------------
enum class Shape { Disc, Ring, Pencil, Bucket, Undo, Redo };

// Inside test of each shape on a unit square (x, y in 0..1, y up).
bool Inside(Shape shape, float x, float y) {
    const float r = std::hypot(x - 0.5f, y - 0.5f);
    switch (shape) {
        case Shape::Disc: return r <= 0.49f;
        case Shape::Ring: return r <= 0.49f && r >= 0.41f;
        case Shape::Pencil: {  // lying along the diagonal, its tip at the lower left
            const float u = ((x - 0.5f) + (y - 0.5f)) * 0.7071f, v = (-(x - 0.5f) + (y - 0.5f)) * 0.7071f;
            const bool body = u >= -0.16f && u <= 0.36f && std::fabs(v) <= 0.1f;
            const bool tip = u >= -0.36f && u < -0.16f && std::fabs(v) <= 0.1f * (u + 0.36f) / 0.2f;
            return body || tip;
        }
        case Shape::Bucket: {  // a pail with its handle and a drop
            const float halfWidth = 0.2f + 0.08f * (y - 0.16f) / 0.44f;
            const bool pail = y >= 0.16f && y <= 0.6f && std::fabs(x - 0.44f) <= halfWidth;
            const float h = std::hypot(x - 0.44f, y - 0.6f);
            const bool handle = y >= 0.6f && h >= 0.2f && h <= 0.26f;
            const bool drop = std::hypot(x - 0.8f, y - 0.3f) <= 0.07f;
            return pail || handle || drop;
        }
        case Shape::Undo:
        case Shape::Redo: {  // an arch ending in an arrowhead that points down, on the left for undo
            const float mx = shape == Shape::Undo ? x : 1.0f - x;
            const float a = std::hypot(mx - 0.56f, y - 0.42f);
            const bool arch = y >= 0.42f && a >= 0.17f && a <= 0.29f;
            const bool head = y <= 0.42f && y >= 0.2f && std::fabs(mx - 0.33f) <= 0.15f * (y - 0.2f) / 0.22f;
            return arch || head;
        }
    }
    return false;
}

// A white picture on a transparent ground, drawn once and shared.
std::shared_ptr<Engine::Sprite> ShapeSprite(Shape shape) {
    // Cleared with the engine's state, before the texture registry goes at exit.
    static Engine::ClassWide<std::map<Shape, std::shared_ptr<Engine::Sprite>>> cache;
    if (auto it = cache->find(shape); it != cache->end()) return it->second;
    auto sprite = SceneKit::RasteriseShape([shape](float x, float y) { return Inside(shape, x, y); });
    (*cache)[shape] = sprite;
    return sprite;
}

// --- interface pieces ----------------------------------------------------------------------------
// A round, flat button face at `position` from the side `anchor` (left or right middle).
Engine::GameObject* AddRound(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 anchor,
                             Engine::Vector2 position, float size, Engine::Color colour) {
    auto* go = SceneKit::AddPanel(parent, name, position, {size, size}, colour);
    go->rectTransform()->SetAnchorMin(anchor);
    go->rectTransform()->SetAnchorMax(anchor);
    go->GetComponent<Engine::UI::Image>()->SetSprite(ShapeSprite(Shape::Disc));
    return go;
}

Engine::UI::Image* AddPicture(Engine::GameObject* on, Shape shape, float size, Engine::Color colour) {
    auto* go = Engine::GameObject::CreateUI("Icon", on->rectTransform());
    go->rectTransform()->SetSizeDelta({size, size});
    auto* image = go->AddComponent<Engine::UI::Image>();
    image->SetSprite(ShapeSprite(shape));
    image->SetColor(colour);
    image->raycastTarget = false;
    return image;
}

// One choice of a group (a colour or a tool): a dark ring around the face shows the chosen one.
Engine::UI::Toggle* AddChoice(Engine::GameObject* face, Engine::UI::ToggleGroup* group, bool chosen) {
    auto* toggle = face->AddComponent<Engine::UI::Toggle>();
    toggle->SetIsOnWithoutNotify(chosen);  // the group keeps the chosen one, not the last one built
    const float size = face->rectTransform()->sizeDelta().x * 1.24f;
    toggle->SetGraphic(AddPicture(face, Shape::Ring, size, Palette::Outline));
    toggle->SetGroup(group);
    return toggle;
}

std::shared_ptr<Canvas::Configs::PageConfig> CatPage() {
    auto page = std::make_shared<Canvas::Configs::StreamingColoringPageConfig>();
    page->name = page->UniqueId = "Cat";
    page->OutlinePngPath = "GamePictures/Pages/Animals/Cat/Outline.png";
    page->RegionPngPath = "GamePictures/Pages/Animals/Cat/Regions.png";
    return page;
}

void Build() {
    // The page's camera: the screen camera's view is shown through it.
    auto* cameraObject = SceneKit::MakeCamera(Palette::Cream);
    auto* canvasCameraObject = Engine::GameObject::Create("CanvasCamera");
    auto* canvasCamera = canvasCameraObject->AddComponent<Controllers::CanvasCameraController>();

    std::shared_ptr<Tools::BrushLibrary> brushes = Tools::BrushLibrary::Create();
    auto* tool = Engine::GameObject::Create("LineConfig")->AddComponent<Tools::LineConfig>();
    tool->Brush = brushes->pencil.get();
    tool->Color()->SetColor(COLOURS[0]);

    auto* screen = cameraObject->AddComponent<Controllers::ScreenCameraController>();
    screen->LineConfig = tool;
    screen->Magnifier = brushes->magnifier.get();  // two fingers zoom and pan the page

    auto* canvasObject = Engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Controllers::CanvasController>();
    canvas->PageConfig = CatPage();           // the colouring home's choice replaces it when there is one
    canvas->DefaultBGColor = Palette::White;  // the paper
    canvas->CanvasCameraController = canvasCamera;
    canvas->ScreenCameraController = screen;
    canvas->OutlineMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Outline(), "Outline");
    screen->Canvas = canvas;
    auto* view = canvasObject->AddComponent<Controllers::CanvasScreenView>();
    view->Canvas = canvas;
    view->ScreenCamera = screen;
    view->Camera = cameraObject->GetComponent<Engine::Camera>();

    auto* ui = SceneKit::MakeCanvas("Interface");
    Engine::Ref<Tools::LineConfig> toolRef = tool;

    // The colours, a column on the left.
    auto* colours = Engine::GameObject::CreateUI("Colours", ui)->AddComponent<Engine::UI::ToggleGroup>();
    for (size_t i = 0; i < COLOURS.size(); ++i) {
        const Engine::Color colour = COLOURS[i];
        const float y = COLOUR_STEP * (static_cast<float>(COLOURS.size()) - 1) / 2 - COLOUR_STEP * static_cast<float>(i);
        auto* face = AddRound(ui, "Colour " + std::to_string(i), LEFT, {COLUMN_X, y}, COLOUR_BUTTON, colour);
        AddChoice(face, colours, i == 0)->onValueChanged.AddListener([toolRef, colour](bool on) {
            if (auto* t = toolRef.Get(); t && on) t->Color()->SetColor(colour);
        });
    }

    // Home, the two tools, undo and redo: a column on the right.
    auto* home = SceneKit::AddSceneButton(ui, SceneKit::Icon::Home, "MainMenu", {-COLUMN_X, 400}, {TOOL_BUTTON, TOOL_BUTTON},
                                          Palette::Orange);
    home->gameObject()->rectTransform()->SetAnchorMin(RIGHT);
    home->gameObject()->rectTransform()->SetAnchorMax(RIGHT);
    home->GetComponent<Engine::UI::Image>()->SetSprite(ShapeSprite(Shape::Disc));

    auto* tools = Engine::GameObject::CreateUI("Tools", ui)->AddComponent<Engine::UI::ToggleGroup>();
    const std::array<std::pair<Shape, Tools::Brush*>, 2> choices = {
        {{Shape::Pencil, brushes->pencil.get()}, {Shape::Bucket, brushes->bucket.get()}}};
    float y = 190;
    for (const auto& [shape, brush] : choices) {
        auto* face = AddRound(ui, shape == Shape::Pencil ? "Pencil" : "Bucket", RIGHT, {-COLUMN_X, y}, TOOL_BUTTON, Palette::Sky);
        AddPicture(face, shape, TOOL_BUTTON * 0.7f, Palette::White);
        // Each tool choice holds the brushes, so they live as long as the scene.
        AddChoice(face, tools, brush == tool->Brush)->onValueChanged.AddListener([toolRef, brushes, brush = brush](bool on) {
            if (auto* t = toolRef.Get(); t && on) t->Brush = brush;
        });
        y -= 150;
    }

    auto* undo = AddRound(ui, "Undo", RIGHT, {-COLUMN_X, -200}, TOOL_BUTTON, Palette::Teal);
    AddPicture(undo, Shape::Undo, TOOL_BUTTON * 0.7f, Palette::White);
    undo->AddComponent<Engine::UI::Button>();
    undo->AddComponent<Chromyx::UI::UndoActiveButtonController>()->Canvas = canvas;
    auto* redo = AddRound(ui, "Redo", RIGHT, {-COLUMN_X, -350}, TOOL_BUTTON, Palette::Teal);
    AddPicture(redo, Shape::Redo, TOOL_BUTTON * 0.7f, Palette::White);
    redo->AddComponent<Engine::UI::Button>();
    redo->AddComponent<Chromyx::UI::RedoActiveButtonController>()->Canvas = canvas;
}

}  // namespace

void RegisterPainter() { Engine::SceneManager::Register("Painter", Build); }

}  // namespace Content::Scenes
