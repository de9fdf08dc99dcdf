// The boot screen: the program's friend, the bear cub, in a ring that fills, a wide bar that fills
// with it, over a meadow; and a black cover that is gone as soon as the boot routine starts. The
// background music starts here.
#include "content/scenes/Boot.h"

#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/ShellTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "shell/boot/IntroScript.h"
#include "shell/music/BackgroundMusic.h"

namespace Content::Scenes {
namespace {

constexpr Engine::Vector2 RING_AT{0, 90};
constexpr float RING = 560, RING_BAND = 44;
constexpr Engine::Vector2 BAR_AT{0, -350}, BAR{1000, 76};

void BuildBoot() {
    SceneKit::MakeCamera(Palette::SkyTop);
    auto* canvas = Kit::MakeCanvas("Canvas");
    Kit::AddBackground(canvas, {.clouds = 3,
                                .seed = 2,
                                .props = {{"scenery/Tree", -760, 330},
                                          {"scenery/PineTree", -560, 300},
                                          {"scenery/House", 640, 320},
                                          {"scenery/Bush", 400, 120}}});

    // The round indicator: a white ring, and over it the same ring tinted orange, filling clockwise
    // from the top (one picture for both).
    auto ringSprite = Kit::RingSprite(RING, RING_BAND, Palette::White);
    Kit::AddPicture(canvas, "Ring", RING_AT, {RING, RING}, ringSprite);
    auto* ring = Kit::AddPicture(canvas, "RingFill", RING_AT, {RING, RING}, ringSprite);
    ring->SetColor(Palette::Orange);
    ring->type = Engine::UI::Image::Type::Filled;
    ring->fillMethod = Engine::UI::Image::FillMethod::Radial360;
    ring->fillOrigin = static_cast<int>(Engine::UI::Image::Origin360::Top);
    ring->SetFillAmount(0);
    Kit::AddPicture(canvas, "Friend", RING_AT, {400, 400}, Kit::Art("logos/App", {400, 400}));

    // The wide bar under it, filling from the left.
    Kit::AddPicture(canvas, "Bar", BAR_AT, BAR, Kit::BarSprite(BAR, Palette::White));
    auto* bar = Kit::AddPicture(canvas, "BarFill", BAR_AT, BAR, Kit::BarSprite(BAR, Palette::Green, 10));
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
