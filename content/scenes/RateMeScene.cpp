// The rate-me dialog as its own scene: five stars on a dimmed card, a voice prompt, a rate button
// and a close button. The two stars on the right are the satisfied answers.
#include <cmath>
#include <numbers>
#include <vector>

#include "content/Palette.h"
#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "engagement/rateme/RateMeModule.h"
#include "engine/core/GameObject.h"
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

// The chosen star and every star left of it light up.
struct StarRow {
    std::vector<Engine::Ref<Engine::UI::Image>> stars;
    void Light(int upTo) {
        for (int i = 0; i < static_cast<int>(stars.size()); ++i)
            if (auto* img = stars[i].Get()) {
                auto c = img->color();
                c.a = i <= upTo ? 1.0f : DIM_ALPHA;
                img->SetColor(c);
            }
    }
};

void BuildRateMeScene() {
    SceneKit::MakeCamera(Palette::Cream);
    auto* canvas = SceneKit::MakeCanvas("RateMeCanvas");
    // Far larger than the design area, so the dimming reaches every edge of a window of any shape.
    SceneKit::AddPanel(canvas, "Dim", {0, 0}, SceneKit::REFERENCE * 3.0f, {0, 0, 0, DIM_ALPHA});
    auto* cardRect = Kit::AddPanel(canvas, "Card", {0, 0}, {1300, 700});
    SceneKit::AddLabel(cardRect, RateMeModule::GetLocalisedText(RateMeModule::audioFileZelqName), {0, 200}, {1200, 160}, 56,
                       Palette::Outline);

    auto row = std::make_shared<StarRow>();
    auto star = SceneKit::RasteriseShape(InsideStar, 160);
    for (int i = 0; i < STARS; ++i) {
        const bool satisfied = i >= FIRST_SATISFIED;
        auto* img = SceneKit::AddImage(cardRect, "Star " + std::to_string(i + 1), {(static_cast<float>(i) - 2.0f) * 210.0f, 10},
                                       {190, 190}, star, {Palette::Yellow.r, Palette::Yellow.g, Palette::Yellow.b, DIM_ALPHA});
        row->stars.emplace_back(img);
        auto* button = img->gameObject()->AddComponent<Engine::UI::Button>();
        const float x = static_cast<float>(i);
        button->onClick.AddListener(Engine::Action([row, i, satisfied, x] {
            row->Light(i);
            RateMeModule::OnRateStarClicked(satisfied, x);
        }));
    }

    Kit::AddIconButton(cardRect, "Rate", {0, -220}, 180, Kit::Icon::Check, Palette::Green)
        ->onClick.AddListener(Engine::Action::Function(&RateMeModule::OnRateButtonClicked, "RateMeModule.OnRateButtonClicked"));
    Kit::AddIconButton(cardRect, "Close", {560, 260}, 130, Kit::Icon::Cross, Palette::Red)
        ->onClick.AddListener(Engine::Action::Function(&RateMeModule::OnDialogClosed, "RateMeModule.OnDialogClosed"));
    RateMeModule::PlaySound(true);
}

}  // namespace

void RegisterRateMeScene() { Engine::SceneManager::Register("RateMeScene", BuildRateMeScene); }

}  // namespace Content::Scenes
