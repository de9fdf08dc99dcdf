#include "content/scenes/PlayKitDemo.h"

#include <climits>
#include <cmath>
#include <memory>

#include "content/Palette.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/clicks/PauseButtons.h"
#include "framework/dialogs/PausePanel.h"
#include "framework/pause/PauseManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/playkit/drag/DragNDrop2D.h"
#include "shell/playkit/finger/FingerManager.h"
#include "shell/playkit/finger/FingerTutorial.h"
#include "shell/playkit/finger/GestureSteps.h"

namespace Content::Scenes {

namespace {

// A five-pointed star, filled or as an outline, 128 pixels square.
std::shared_ptr<Engine::Sprite> Star(Engine::Color32 colour, bool outline) {
    constexpr int S = 128;
    auto tex = Engine::Texture2D::Create(S, S, {0, 0, 0, 0});
    auto& img = tex->MutableImage();
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float dx = x + 0.5f - S / 2.0f, dy = y + 0.5f - S / 2.0f;
            float r = std::hypot(dx, dy) / (S / 2.0f);
            float a = std::atan2(dy, dx) - 1.5707963f;
            // Radius of the star's edge at this angle: between 0.45 and 0.95 with five points.
            float edge = 0.45f + 0.5f * std::pow(std::fabs(std::cos(2.5f * a)), 3.0f);
            bool inside = r <= edge;
            bool on = outline ? (inside && r > edge - 0.08f) : inside;
            if (on) img.pixels[static_cast<size_t>(y) * S + static_cast<size_t>(x)] = colour;
        }
    tex->MarkChanged({0, 0, S, S});
    tex->Apply();
    return Engine::Sprite::Create(tex, {0, 0, S, S}, {0.5f, 0.5f}, 100);
}

void Build() {
    auto* camera = Engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    auto* cam = camera->AddComponent<Engine::Camera>();
    cam->backgroundColor = {0.55f, 0.8f, 0.95f, 1};

    const Engine::Vector3 home{-3, -1, 0}, place{3, 1, 0};
    auto* target = Engine::GameObject::Create("Star Outline");
    target->transform()->SetPosition(place);
    target->transform()->SetLocalScale({1.5f, 1.5f, 1});
    target->AddComponent<Engine::SpriteRenderer>()->SetSprite(Star({255, 255, 255, 255}, true));

    auto* star = Engine::GameObject::Create("Star");
    star->transform()->SetPosition(home);
    star->transform()->SetLocalScale({1.5f, 1.5f, 1});
    auto* look = star->AddComponent<Engine::SpriteRenderer>();
    look->SetSprite(Star({255, 196, 0, 255}, false));
    look->sortingOrder = 10;
    star->AddComponent<Engine::CircleCollider2D>()->radius = 0.55f;
    auto* drag = star->AddComponent<PlayIC::DragNDrop2D>();
    drag->TargetPosition = target->transform();

    // The hint: press on the star, drag it to its place, again and again until the child tries.
    FingerManager::Init();
    auto step = std::make_shared<DragNDrop>(home, place, 1.5f);
    step->SetDelay(1.0f);
    std::shared_ptr<Zelq_Tutorials::FingerTutorial> hint = Zelq_Tutorials::FingerTutorial::Create(step);
    if (hint) hint->SetLoops(INT_MAX).Play();

    // The listeners own the hint, so it lives and dies with the star.
    drag->OnBeginDrag.AddListener([hint](PlayIC::DragNDrop2D*) {
        if (hint) hint->Stop();
    });
    drag->OnPointerUpEvent.AddListener([place](PlayIC::DragNDrop2D* item) {
        Engine::Vector3 p = item->transform()->position();
        if (std::hypot(p.x - place.x, p.y - place.y) < 1.0f) item->MoveToTarget();
    });
    drag->OnEndDrag.AddListener([hint](PlayIC::DragNDrop2D*) {
        if (hint) hint->Play();  // back home without success: show the way again
    });
    drag->OnMovementToTargetComplete.AddListener([](PlayIC::DragNDrop2D* item) {
        item->SetInteractable(false);
        // The star is home: well done! OK leads to the games menu, the arrow plays again.
        Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
        Congratulation::ActivateContinueButton([] { Zelq::SceneManagement::SceneLoaderBase::SwitchToScene("PlayKitDemo"); });
        Congratulation::Show();
    });

    // A way home and a pause for the grown-ups, in the top corners.
    auto* canvas = Content::SceneKit::MakeCanvas("Canvas");
    Content::SceneKit::AddSceneButton(canvas, Content::SceneKit::Icon::Home, "FunGamesMenu", {-780, 400}, {200, 180},
                                      Content::Palette::Blue);
    auto* pause = Content::SceneKit::AddPanel(canvas, "Pause", {780, 400}, {200, 180}, Content::Palette::Violet);
    pause->AddComponent<Engine::UI::Button>();
    pause->AddComponent<Zelq::PauseToggleButton>();
    auto* bars = Content::SceneKit::AddImage(pause->rectTransform(), "Icon", {0, 0}, {140, 140},
                                             Content::SceneKit::IconSprite(Content::SceneKit::Icon::Pause),
                                             Content::Palette::White, false);
    (void)bars;

    // The pause panel: Escape (the back key) or the pause button opens it over a dim screen; a tap
    // on the big play button or the dim screen, or Escape again, resumes.
    auto* panelHost = Engine::GameObject::CreateUI("Pause Panel", canvas);
    panelHost->rectTransform()->Stretch();
    panelHost->SetActive(false);
    auto* dim = Content::SceneKit::AddImage(panelHost->rectTransform(), "Blocker", {0, 0}, {0, 0}, nullptr,
                                            Content::Palette::Black.WithAlpha(0.45f));
    dim->rectTransform()->Stretch();
    auto* body = Engine::GameObject::CreateUI("Body", panelHost->rectTransform());
    body->rectTransform()->SetSizeDelta({420, 420});
    auto* resume =
        Content::SceneKit::AddImage(body->rectTransform(), "Resume", {0, 0}, {360, 360},
                                    Content::SceneKit::IconSprite(Content::SceneKit::Icon::Play), Content::Palette::Orange);
    auto* panel = panelHost->AddComponent<Zelq::PausePanel>();
    panel->pannel = body->rectTransform();
    panel->blocker = dim->gameObject();
    resume->gameObject()->AddComponent<Engine::UI::Button>()->onClick.AddListener([] { Zelq::PauseManager::SetPause(false); });
    panelHost->SetActive(true);
}

}  // namespace

void RegisterPlayKitDemo() { Engine::SceneManager::Register("PlayKitDemo", Build); }

}  // namespace Content::Scenes
