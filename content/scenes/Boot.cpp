// The boot screen: a sunny star in a ring that fills, a wide bar that fills with it, and a black
// cover that is gone as soon as the boot routine starts. The background music starts here.
#include "content/scenes/Boot.h"

#include "content/Palette.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/ShellTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "shell/boot/IntroScript.h"
#include "shell/music/BackgroundMusic.h"

namespace Content::Scenes {
namespace {

void BuildBoot() {
    SceneKit::MakeCamera(Palette::Sky);
    auto* canvas = SceneKit::MakeCanvas("Canvas");

    // The round indicator: a pale ring, and over it the same ring filling clockwise from the top.
    SceneKit::AddImage(canvas, "Ring", {0, 90}, {560, 560}, Templates::RingSprite(), Palette::White, false);
    auto* ring = SceneKit::AddImage(canvas, "RingFill", {0, 90}, {560, 560}, Templates::RingSprite(), Palette::Orange, false);
    ring->type = Engine::UI::Image::Type::Filled;
    ring->fillMethod = Engine::UI::Image::FillMethod::Radial360;
    ring->fillOrigin = static_cast<int>(Engine::UI::Image::Origin360::Top);
    ring->SetFillAmount(0);
    SceneKit::AddImage(canvas, "Star", {0, 90}, {380, 380}, Templates::StarSprite(), Palette::Yellow, false);

    // The wide bar under it, filling from the left.
    SceneKit::AddImage(canvas, "Bar", {0, -330}, {1000, 70}, Templates::RoundedRectSprite(), Palette::White, false);
    auto* bar =
        SceneKit::AddImage(canvas, "BarFill", {0, -330}, {980, 50}, Templates::RoundedRectSprite(), Palette::Green, false);
    bar->type = Engine::UI::Image::Type::Filled;
    bar->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
    bar->fillOrigin = static_cast<int>(Engine::UI::Image::OriginHorizontal::Left);
    bar->SetFillAmount(0);

    // Last, so it covers everything until the boot routine starts.
    auto* black = SceneKit::AddImage(canvas, "Black", {0, 0}, {0, 0}, nullptr, Palette::Black, false);
    black->rectTransform()->Stretch();

    auto* boot = Engine::GameObject::Create("Boot");
    auto* intro = boot->AddComponent<IntroScript>();
    intro->Black = black;
    intro->LoadingIndicator = ring;
    intro->LoadingIndicatorHoriz = bar;
    boot->AddComponent<IOSswitcher>();
    boot->AddComponent<BackgroundMusic>();
}

}  // namespace

void RegisterBoot() { Engine::SceneManager::Register(BOOT_SCENE, BuildBoot); }

}  // namespace Content::Scenes
