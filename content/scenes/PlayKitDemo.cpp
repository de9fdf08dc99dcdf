#include "content/scenes/PlayKitDemo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/playkit/drag/DragNDrop2D.h"
#include "shell/playkit/finger/FingerManager.h"
#include "shell/playkit/finger/FingerTutorial.h"
#include "shell/playkit/finger/GestureSteps.h"

namespace Content::Scenes {

namespace {

constexpr float STAR_SCALE = 1.5f, STAR_WORLD = 1.92f;  // the star and its place: world units across

void Build() {
    // The star and its place, ±4.3 units across, stay in view in a window taller than wide.
    auto* cam = SceneKit::MakeFittingCamera(Palette::SkyTop, 4.3f);
    Kit::AddBackground(cam,
                       {.clouds = 3,
                        .sun = false,
                        .seed = 7,
                        .props = {{"scenery/Tree", -780, 300}, {"scenery/Bush", -420, 110}, {"scenery/PineTree", 760, 280}}});
    auto starSprite = [cam](const char* art) {
        return Kit::InWorld(Kit::Art(art, {Kit::UnitsForWorld(*cam, STAR_WORLD), Kit::UnitsForWorld(*cam, STAR_WORLD)}), *cam,
                            STAR_SCALE);
    };

    const Engine::Vector3 home{-3, -1, 0}, place{3, 1, 0};
    auto* target = Engine::GameObject::Create("Star Outline");
    target->transform()->SetPosition(place);
    target->transform()->SetLocalScale({STAR_SCALE, STAR_SCALE, 1});
    target->AddComponent<Engine::SpriteRenderer>()->SetSprite(starSprite("objects/StarPlace"));

    auto* star = Engine::GameObject::Create("Star");
    star->transform()->SetPosition(home);
    star->transform()->SetLocalScale({STAR_SCALE, STAR_SCALE, 1});
    auto* look = star->AddComponent<Engine::SpriteRenderer>();
    look->SetSprite(starSprite("objects/Star"));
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

    // A way home and a pause for the grown-ups (opened by Escape too), in the top corners.
    constexpr float CORNER = Kit::SAFE_EDGE + 100;
    auto* canvas = Kit::MakeCanvas("Canvas");
    auto* homeButton = Kit::AddSceneButton(canvas, Kit::Icon::Home, "FunGamesMenu", {CORNER, -CORNER}, 180, Palette::Blue);
    Kit::Pin(homeButton->gameObject()->rectTransform(), {0, 1});
    AddPauseControls(canvas, {-CORNER, -CORNER}, 180);
}

}  // namespace

void RegisterPlayKitDemo() { Engine::SceneManager::Register("PlayKitDemo", Build); }

}  // namespace Content::Scenes
