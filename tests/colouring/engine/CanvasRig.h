#pragma once
// A small page on a canvas with its cameras, tool and brushes, for the colouring engine's tests.
// The screen camera is set so one screen pixel is one canvas pixel: screen (x, y) is canvas pixel
// (x, y).
#include <functional>
#include <memory>

#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/tools/BrushLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace ColouringTest {
using namespace Chromix;

// Two regions split at x = w/2 by a dark line 2 pixels wide (label 0).
inline Engine::Raster::TexturePtr TwoRegionMap(int w, int h) {
    auto t = std::make_shared<Engine::Raster::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Engine::Color32 c = x < w / 2 - 1 ? Engine::Color32{255, 0, 0, 255} : Engine::Color32{0, 0, 255, 255};
            if (x == w / 2 - 1 || x == w / 2) c = {0, 0, 0, 0};
            t->pixels().At(x, y) = c;
        }
    return t;
}

struct CanvasRig {
    Controllers::CanvasController* canvas = nullptr;
    Controllers::CanvasCameraController* canvasCam = nullptr;
    Controllers::ScreenCameraController* screen = nullptr;
    Tools::LineConfig* tool = nullptr;
    std::unique_ptr<Tools::BrushLibrary> brushes;
    std::shared_ptr<Canvas::Configs::ColoringPageConfig> page;
    int w = 0, h = 0;

    // Builds the objects; the first frames (Start, load-or-clear) are the test's to step.
    CanvasRig(int width, int height, std::string id = "page") : w(width), h(height) {
        page = std::make_shared<Canvas::Configs::ColoringPageConfig>();
        page->name = id;
        page->UniqueId = id;
        page->outlineTexture = std::make_shared<Engine::Raster::Texture>(width, height, Engine::Color32{0, 0, 0, 0});
        page->regionTexture = TwoRegionMap(width, height);
        Build(page);
    }
    // The same around a given page (its size is the canvas size).
    explicit CanvasRig(std::shared_ptr<Canvas::Configs::PageConfig> given) {
        const Engine::Vector2 size = given->GetSize();
        w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        Build(std::move(given));
    }

    void Build(std::shared_ptr<Canvas::Configs::PageConfig> selected) {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
        Engine::Screen::SetSize(w, h);
        Canvas::AppData::SelectedPageConfig() = std::move(selected);
        brushes = Tools::BrushLibrary::Create(2.0f);
        brushes->pencil->BaseSize = brushes->eraser->BaseSize = {10, 10};
        auto* camObj = Engine::GameObject::Create("CanvasCamera");
        canvasCam = camObj->AddComponent<Controllers::CanvasCameraController>();
        auto* toolObj = Engine::GameObject::Create("Tool");
        tool = toolObj->AddComponent<Tools::LineConfig>();
        tool->Brush = brushes->pencil.get();
        auto* screenObj = Engine::GameObject::Create("ScreenCamera");
        screen = screenObj->AddComponent<Controllers::ScreenCameraController>();
        screen->LineConfig = tool;
        screen->Magnifier = brushes->magnifier.get();
        auto* canvasObj = Engine::GameObject::Create("Canvas");
        canvas = canvasObj->AddComponent<Controllers::CanvasController>();
        canvas->CanvasCameraController = canvasCam;
        canvas->DefaultBGColor = Engine::Color::black();  // a background no paint of these tests has
        canvas->ScreenCameraController = screen;
        canvas->OutlineMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Outline(), "Outline");
        screen->Canvas = canvas;
    }
    // One screen pixel per canvas pixel, no rotation.
    void FitScreenOneToOne() {
        auto& v = screen->Camera();
        v.position = {0, 0, -100};
        v.rotation = 0;
        v.rect = {0, 0, 1, 1};
        v.screenSize = {static_cast<float>(w), static_cast<float>(h)};
        v.orthographicSize = static_cast<float>(h) / 2;
        v.aspect = static_cast<float>(w) / static_cast<float>(h);
    }
    [[nodiscard]] Engine::Raster::Texture& Paint() const { return *canvas->PaintTexture(); }
    // One line from `from` to `to` in `steps` moves, a frame each, then the end-of-line check after
    // 0.1 s with its snapshot and save; `stepFrames` runs frames of the test's clock.
    void Stroke(Engine::Vector2 from, Engine::Vector2 to, int steps, const std::function<void(int)>& stepFrames) {
        screen->BeginLine(tool, 0, from);
        stepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            screen->ContinueLine(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            stepFrames(1);
        }
        screen->EndLine(0, to);
        stepFrames(10);
    }
    [[nodiscard]] Engine::Color32 At(int x, int y) const { return Paint().image().At(x, y); }
};

}  // namespace ColouringTest
