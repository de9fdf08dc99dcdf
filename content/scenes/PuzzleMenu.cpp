// The jigsaw's menu, "PuzzleMenu": the pictures in a carousel over a meadow (the one in front
// upright, its neighbours turned away behind it), then three cards of the chosen picture cut in
// 2 x 2, 3 x 3 and 4 x 4. A way home in the corner of the carousel, a way back on the sizes.
#include "content/scenes/PuzzleMenu.h"

#include <memory>
#include <string>

#include "audio/game/ButtonClickSound.h"
#include "content/kit/Kit.h"
#include "content/scenes/PuzzleArt.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/PuzzleTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "games/puzzle/menu/PicturesScroll.h"
#include "games/puzzle/menu/PuzzleMenuController.h"
#include "games/puzzle/menu/PuzzleMenuItem.h"
#include "games/puzzle/menu/PuzzleSelectSizeBtn.h"
#include "games/puzzle/menu/PuzzleSelectSizeMenu.h"
#include "shell/playkit/animation/AnimationKit.h"

namespace Content::Scenes {

namespace {

constexpr float VIEW = 1920;  // the carousel's width: picture n stands in front at n / count
constexpr float STEP = 720;   // from one picture to the next
constexpr float ITEM = Templates::PUZZLE_MENU_ITEM_SIZE.x;
constexpr float CARD = 520;     // a size card's width
constexpr float PREVIEW = 440;  // the picture on a size card
constexpr float CORNER = Kit::SAFE_EDGE + 90;

// The pulse a size button plays when tapped; its end says which size was taken.
std::shared_ptr<Engine::AnimatorController> PulseController() {
    static std::weak_ptr<Engine::AnimatorController> shared;
    if (auto c = shared.lock()) return c;
    auto clip = Engine::AnimationClip::Create("Pulse", 0.4f);
    // Routed by the button's AnimationEventHandler under its own name.
    clip->AddEvent({.time = 0.4f, .functionName = "EventHandler", .stringParameter = PuzzleSelectSizeBtn::SELECTED_EVENT});
    auto c = std::make_shared<Engine::AnimatorController>("Size button");
    c->AddParameter({.name = PuzzleSelectSizeBtn::PULSE_TRIGGER, .type = Engine::AnimatorParameterType::Trigger});
    c->AddState({.name = "Idle"});
    c->AddState({.name = "Pulse", .clip = clip, .behaviours = {std::make_shared<PuzzleSelectSizeBtn::PulseAnimation>()}});
    c->AddTransition(
        {.from = "Idle", .to = "Pulse", .conditions = {{Engine::ConditionMode::If, PuzzleSelectSizeBtn::PULSE_TRIGGER}}});
    shared = c;
    return c;
}

// White lines that cut a preview into n x n, each line outlined so it shows on any picture.
std::shared_ptr<Engine::Sprite> GridSprite(int n, Engine::Vector2 size) {
    const float scale = Kit::PixelScale();
    const int w = std::max(1, static_cast<int>(size.x * scale)), h = std::max(1, static_cast<int>(size.y * scale));
    Engine::Image img(w, h, {255, 255, 255, 0});
    const float half = 4 * scale;
    auto lines = [&](float x, float y) {
        float d = 1e9f;
        for (int k = 1; k < n; ++k) {
            d = std::min(d, std::abs(x - static_cast<float>(w) * static_cast<float>(k) / static_cast<float>(n)) - half);
            d = std::min(d, std::abs(y - static_cast<float>(h) * static_cast<float>(k) / static_cast<float>(n)) - half);
        }
        return d;
    };
    Draw::PaintOutlined(img, Palette::White, lines, 3 * scale);
    return Draw::ToSprite(std::move(img));
}

PuzzleSelectSizeBtn* AddSizeButton(Engine::RectTransform* parent, PuzzleSelectSizeMenu* menu, int n, float x, Engine::Color rim) {
    const Engine::Vector2 preview{PREVIEW, PREVIEW * 0.75f};
    auto* go = Engine::GameObject::CreateUI("Size " + std::to_string(n) + "x" + std::to_string(n), parent);
    go->rectTransform()->SetAnchoredPosition({x, -30});
    const Engine::Vector2 card{CARD, CARD * 0.82f};
    go->rectTransform()->SetSizeDelta(card + Engine::Vector2{2 * Kit::SHADOW_PAD, 2 * Kit::SHADOW_PAD});
    auto* face = go->AddComponent<Engine::UI::Image>();
    face->SetSprite(Kit::PanelSprite(card, Palette::White, rim));
    face->alphaHitTestMinimumThreshold = 0.5f;  // the card, not its shadow
    auto* button = go->AddComponent<Engine::UI::Button>();
    button->transition = Engine::UI::Selectable::Transition::None;
    // The pulse is the press's answer; a press animation would fight it over the scale.
    go->AddComponent<Zelq::ButtonClickSound>();
    auto* image = Kit::AddPicture(go->rectTransform(), "Preview", {0, 0}, preview, nullptr);
    Kit::AddPicture(go->rectTransform(), "Cuts", {0, 0}, preview, GridSprite(n, preview));
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(PulseController());
    go->AddComponent<AnimationEventHandler>()->m_Animator = animator;
    auto* size = go->AddComponent<PuzzleSelectSizeBtn>();
    size->PuzzleSize = static_cast<PuzzleMenuController::PuzzleSize>(n - 2);
    size->m_Animator = animator;
    size->m_Button = button;
    menu->m_Images.emplace_back(image);
    menu->m_SelectedButtons.emplace_back(size);
    return size;
}

void BuildPuzzleMenu() {
    SceneKit::MakeCamera(Palette::SkyTop);

    // The carousel.
    auto* pictures = Kit::MakeCanvas("Pictures");
    Kit::AddBackground(pictures, {.clouds = 4, .seed = 21, .props = {{"scenery/House", -820, 240}, {"scenery/Tree", 830, 300}}});
    auto* view = Engine::GameObject::CreateUI("Carousel", pictures);
    view->rectTransform()->SetSizeDelta({VIEW, Templates::PUZZLE_MENU_ITEM_SIZE.y});
    view->rectTransform()->SetAnchoredPosition({0, -20});
    view->AddComponent<Engine::UI::Image>()->SetColor(Palette::White.WithAlpha(0));  // takes the swipes between pictures
    auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;  // a release glides to a picture instead
    auto* content = Engine::GameObject::CreateUI("Pictures", view->transform());
    auto* rect = content->rectTransform();
    rect->SetAnchorMin({0, 0.5f});
    rect->SetAnchorMax({0, 0.5f});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({VIEW, Templates::PUZZLE_MENU_ITEM_SIZE.y});
    auto* row = content->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = STEP - ITEM;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = Engine::UI::TextAnchor::MiddleLeft;
    // The first picture in front at the start; one step past the last is the far end.
    row->padding = {static_cast<int>((VIEW - ITEM) / 2), static_cast<int>((VIEW + ITEM) / 2 + STEP - ITEM), 0, 0};
    content->AddComponent<Engine::UI::ContentSizeFitter>()->horizontalFit = Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(rect);
    scroll->SetViewport(view->rectTransform());
    auto* picturesScroll = view->AddComponent<PicturesScroll>();
    picturesScroll->m_ScrollRect = scroll;
    auto* home = Kit::AddSceneButton(pictures, Kit::Icon::Home, "FunGamesMenu", {CORNER, -CORNER}, 160, Palette::Blue);
    Kit::Pin(home->gameObject()->rectTransform(), {0, 1});

    // The sizes, shown once a picture is tapped.
    auto* sizesRect = Kit::MakeCanvas("Sizes", 1);
    Kit::AddBackground(sizesRect, {.clouds = 4, .seed = 21, .props = {{"scenery/House", -820, 240}, {"scenery/Tree", 830, 300}}});
    auto* sizes = sizesRect->gameObject()->AddComponent<PuzzleSelectSizeMenu>();
    AddSizeButton(sizesRect, sizes, 2, -600, Palette::Green);
    AddSizeButton(sizesRect, sizes, 3, 0, Palette::Orange);
    AddSizeButton(sizesRect, sizes, 4, 600, Palette::Violet);
    auto* back = Kit::AddSceneButton(sizesRect, Kit::Icon::Back, "PuzzleMenu", {CORNER, -CORNER}, 160, Palette::Blue);
    Kit::Pin(back->gameObject()->rectTransform(), {0, 1});
    auto* sizesCanvas = sizesRect->gameObject()->GetComponent<Engine::UI::Canvas>();
    sizesCanvas->SetEnabled(false);

    auto* menu = Engine::GameObject::Create("Menu")->AddComponent<PuzzleMenuController>();
    for (const PuzzlePicture& picture : PUZZLE_PICTURES) {
        auto* prefab = Engine::Resources::Instantiate(Templates::PuzzleMenuPictureTemplate(picture.name));
        if (!prefab) continue;
        prefab->SetActive(false);
        menu->m_PuzzleMenuItemsPrefabs.emplace_back(prefab->GetComponent<PuzzleGame::PuzzleMenuItem>());
    }
    menu->m_ScrollRect = scroll;
    menu->m_PicturesHolder = rect;
    menu->m_PuzzleSelectSizeMenu = sizes;
    menu->m_ImagesCanvas = pictures->gameObject()->GetComponent<Engine::UI::Canvas>();
    menu->m_SizeCanvas = sizesCanvas;
    picturesScroll->m_PlayScrollEvent.AddListener(
        Engine::Delegate<Engine::Vector2, bool>::Bind(menu, &PuzzleMenuController::DebugScrollRect));
}

}  // namespace

void RegisterPuzzleMenu() { Engine::SceneManager::Register("PuzzleMenu", BuildPuzzleMenu); }

}  // namespace Content::Scenes
