// The rate-me dialog as its own scene, and as a canvas over any scene: five stars on a dimmed card,
// a voice prompt, a rate button and a close button. The two stars on the right are the satisfied answers.
#include <cmath>
#include <numbers>
#include <vector>

#include "content/Palette.h"
#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "engagement/rateme/RateMeComponents.h"
#include "engagement/rateme/RateMeModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Content::Scenes {
namespace {

using RateMePlugin::RateMeModule;
constexpr int STARS = 5;
constexpr int FIRST_SATISFIED = 3;         // stars 4 and 5
constexpr float DIM_ALPHA = 100 / 255.0f;  // an unlit star

bool InsideStar(float x, float y) {
    // A five-pointed star: inside when the point is left of every edge of its outline.
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 0.5f : 0.2f;
        const float a = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        pts.emplace_back(0.5f + r * std::cos(a), 0.5f + r * std::sin(a));
    }
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// The dialog on `canvas`: the dimmed panel, the card with the text, five stars, the rate and
// close buttons, and the counter of dialogs answered or closed.
Engine::GameObject* BuildDialog(Engine::RectTransform* canvas) {
    // Far larger than the design area, so the dimming reaches every edge of a window of any shape.
    auto* dim = SceneKit::AddPanel(canvas, "Dim", {0, 0}, SceneKit::REFERENCE * 3.0f, {0, 0, 0, DIM_ALPHA});
    dim->AddComponent<RateMePlugin::RateMePanel>();
    auto* cardRect = Kit::AddPanel(dim->rectTransform(), "Card", {0, 0}, {1300, 700});
    SceneKit::AddLabel(cardRect, "", {0, 200}, {1200, 160}, 56, Palette::Outline)->AddComponent<RateMePlugin::TextScript>();

    auto star = SceneKit::RasteriseShape(InsideStar, 160);
    for (int i = 0; i < STARS; ++i) {
        auto* img = SceneKit::AddImage(cardRect, "Star " + std::to_string(i + 1), {(static_cast<float>(i) - 2.0f) * 210.0f, 10},
                                       {190, 190}, star, {Palette::Yellow.r, Palette::Yellow.g, Palette::Yellow.b, DIM_ALPHA});
        img->gameObject()->AddComponent<RateMePlugin::StarScript>()->positive = i >= FIRST_SATISFIED;
    }

    // The rate button bounces bigger once a star is chosen, showing where to tap next.
    auto* rate = Kit::AddIconButton(cardRect, "Rate", {0, -220}, 180, Kit::Icon::Check, Palette::Green);
    auto* grow = rate->gameObject()->AddComponent<RateMePlugin::RateMeButton>();
    grow->m_RectTransform = rate->gameObject()->rectTransform();
    grow->m_InitialSize = {180, 180};
    grow->m_ActiveSize = {230, 230};
    Kit::AddIconButton(cardRect, "Close", {560, 260}, 130, Kit::Icon::Cross, Palette::Red)
        ->gameObject()
        ->AddComponent<RateMePlugin::CloseButton>();
    dim->AddComponent<RateMePlugin::RateMeCaller>();
    return dim;
}

void BuildRateMeScene() {
    SceneKit::MakeCamera(Palette::Cream);
    BuildDialog(SceneKit::MakeCanvas("RateMeCanvas"));
}

}  // namespace

void RegisterRateMeScene() { Engine::SceneManager::Register("RateMeScene", BuildRateMeScene); }

void RegisterRateMeCanvas() {
    // Over whatever scene is open: a canvas of its own above the scene's interface.
    Engine::Resources::RegisterTemplate(std::string(RateMeModule::resourcesFolderName) + "RateMeCanvas",
                                        [](Engine::Transform* parent) {
                                            auto* canvas = SceneKit::MakeCanvas("RateMeCanvas", 500);
                                            if (parent) canvas->gameObject()->transform()->SetParent(parent, false);
                                            BuildDialog(canvas);
                                            return canvas->gameObject();
                                        });
}

}  // namespace Content::Scenes
