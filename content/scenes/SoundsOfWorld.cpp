/*
 * Registers four sound boards that share one builder and differ only in their table entry. Build
 * lays out eight cards on a canvas, and AddPicture gives each card a picture with an animator, a
 * sparkle burst and a ButtonSoundsOfWorld that a click plays. The pictures use one animator
 * controller between them, switched by a single bool parameter. The board table lives as long as
 * the program, because the registered scene builders keep references into it.
 */
#include "content/scenes/SoundsOfWorld.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "music/soundsofworld/SOW.h"
#include "shell/congratulation/UIParticleSystem.h"

namespace Content::Scenes {
namespace {
using Engine::Vector2;
using SoundsOfWorldGame::ButtonSoundsOfWorld;

// One card. The picture name also becomes the name of the button object, and the sound name is
// handed on unchanged to ButtonSoundsOfWorld.
struct Entry {
    const char* picture;  // content/Pictures.tsv
    const char* sound;
};

// Everything that sets one scene apart; scene is the name it is registered and opened under.
struct Board {
    const char* scene;
    Kit::Scenery scenery;
    Engine::Color face;
    // Fill in all eight: a shorter list still compiles and leaves null pointers for the rest,
    // which Build would pass on to AddPicture.
    std::array<Entry, 8> entries;
};

// Build places columns 380 apart and rows 390 apart, so cards of this size keep gaps of 60 and 70.
constexpr Vector2 CARD{320, 320};
constexpr float PICTURE_SIDE = 250;  // about twice the picture font's size, no more

// The table is built on the first call and never destroyed before the program ends, so references
// to its boards stay valid between scenes.
const std::array<Board, 4>& Boards() {
    static const std::array<Board, 4> boards{{
        {"SOWInstruments",
         {.clouds = 2, .seed = 40, .props = {{"scenery/Tree", -820, 300}, {"scenery/Bush", 780, 110}}},
         Palette::Yellow,
         {{{"piano", "world piano"},
           {"guitar", "world guitar"},
           {"violin", "world violin"},
           {"trumpet", "world trumpet"},
           {"drum", "world drum"},
           {"saxophone", "world saxophone"},
           {"flute", "world flute"},
           {"accordion", "world accordion"}}}},
        {"SOWTransports",
         {.clouds = 4, .seed = 41, .props = {{"scenery/House", -800, 260}, {"scenery/PineTree", 820, 300}}},
         Palette::Sky,
         {{{"car", "world car"},
           {"police-car", "world police car"},
           {"fire-engine", "world fire engine"},
           {"train", "world train"},
           {"airplane", "world airplane"},
           {"helicopter", "world helicopter"},
           {"ship", "world ship"},
           {"bicycle", "world bicycle"}}}},
        {"SOWEnimals",
         {.clouds = 3, .seed = 42, .props = {{"scenery/PineTree", -820, 320}, {"scenery/Tree", 800, 300}}},
         Palette::Lavender,
         {{{"lion", "world lion"},
           {"elephant", "world elephant"},
           {"monkey", "world monkey"},
           {"wolf", "world wolf"},
           {"frog", "world frog"},
           {"owl", "world owl"},
           {"bird", "world bird"},
           {"snake", "world snake"}}}},
        {"SOWPets",
         {.clouds = 3, .seed = 43, .props = {{"scenery/House", 780, 280}, {"scenery/Bush", -800, 110}}},
         Palette::Mint,
         {{{"cat", "world cat"},
           {"dog", "world dog"},
           {"hamster", "world hamster"},
           {"parrot", "world parrot"},
           {"chick", "world chick"},
           {"duck", "world duck"},
           {"tropical-fish", "world fish"},
           {"pig", "world pig"}}}},
    }};
    return boards;
}

// The picture's animator: "Active" while its sound plays, "Idle" otherwise.
std::shared_ptr<Engine::AnimatorController> PictureController() {
    // A weak pointer lets the pictures share one controller without keeping it alive for good.
    // Once the last owner lets go, the next call builds a new one.
    static std::weak_ptr<Engine::AnimatorController> shared;
    if (auto c = shared.lock()) return c;
    auto c = std::make_shared<Engine::AnimatorController>("Sound picture");
    c->AddParameter({.name = ButtonSoundsOfWorld::ACTIVATE, .type = Engine::AnimatorParameterType::Bool});
    // The same behaviour object is given to both states.
    auto look = std::make_shared<SoundsOfWorldGame::WobbleWhileActive>();
    c->AddState({.name = "Idle", .behaviours = {look}});
    c->AddState({.name = SoundsOfWorldGame::WobbleWhileActive::ACTIVE_STATE, .behaviours = {look}});
    // The two transitions mirror each other: the bool turning true leads to the active state, and
    // turning false leads back to Idle.
    c->AddTransition({.from = "Idle",
                      .to = SoundsOfWorldGame::WobbleWhileActive::ACTIVE_STATE,
                      .conditions = {{Engine::ConditionMode::If, ButtonSoundsOfWorld::ACTIVATE}}});
    c->AddTransition({.from = SoundsOfWorldGame::WobbleWhileActive::ACTIVE_STATE,
                      .to = "Idle",
                      .conditions = {{Engine::ConditionMode::IfNot, ButtonSoundsOfWorld::ACTIVATE}}});
    // Only the weak pointer is kept here, so the caller must hold on to the returned controller or
    // it is freed at once.
    shared = c;
    return c;
}

void AddPicture(Engine::RectTransform* canvas, const Board& board, const Entry& entry, Vector2 at,
                const std::shared_ptr<Engine::Sprite>& sparkle) {
    // 0.78 of the 320 card is about 250, which matches PICTURE_SIDE, so change these sizes
    // together.
    auto* button =
        Kit::AddButton(canvas, entry.picture, at, CARD,
                       {.colour = board.face, .picture = Kit::Picture(entry.picture, PICTURE_SIDE), .pictureSize = 0.78f});
    // Relies on AddButton making a child called "Icon" for the picture; the result is used without
    // a check. The animator goes on that child and not on the button.
    auto* picture = button->transform()->Find("Icon")->gameObject();
    auto* animator = picture->AddComponent<Engine::Animator>();
    animator->SetController(PictureController());

    auto* fx = Engine::GameObject::CreateUI("Sparkle", button->gameObject()->rectTransform());
    fx->rectTransform()->SetSizeDelta({10, 10});
    auto* particles = fx->AddComponent<UIParticleSystem>();
    // Without this the stars could burst as soon as the scene opens; they are meant to wait for
    // the button.
    particles->playOnEnable = false;
    particles->burstCount = 14;
    particles->lifetime = 0.7f;
    particles->minSpeed = 180, particles->maxSpeed = 380;
    particles->startSize = 46, particles->endSize = 10;
    particles->sprite = sparkle;

    auto* sound = button->gameObject()->AddComponent<ButtonSoundsOfWorld>();
    sound->m_Animator = animator;
    sound->m_SoundName = entry.sound;
    sound->m_Particle = particles;
    // The listener gets its own copy of the reference, since the local variables are gone by the
    // time of a click.
    Engine::Ref<ButtonSoundsOfWorld> ref(sound);
    button->onClick.AddListener([ref] { ref->Play(); });
}

void Build(const Board& board) {
    auto* canvas = Kit::MakeCanvas("Canvas");
    Kit::AddBackground(canvas, board.scenery);
    // Drawn once and shared by the eight cards.
    const auto sparkle = Kit::Picture("glowing-star", 48);
    for (int i = 0; i < static_cast<int>(board.entries.size()); ++i) {
        // Four columns at x -570, -190, 190 and 570, in two rows. Entry 5, for example, has 5 % 4
        // = 1 and lands at -190, -240.
        const Vector2 at{-570.0f + 380.0f * static_cast<float>(i % 4), i < 4 ? 150.0f : -240.0f};
        AddPicture(canvas, board, board.entries[static_cast<size_t>(i)], at, sparkle);
    }
    Engine::GameObject::Create("Sounds of the world")->AddComponent<SoundsOfWorldGame::SOW>();
    AddGameCorners(canvas, Palette::Blue);
}

}  // namespace

void RegisterSoundsOfWorld() {
    // The loop variable is a reference, so the lambda refers to the board in the static table and
    // not to something that ends with the loop.
    for (const Board& board : Boards()) Engine::SceneManager::Register(board.scene, [&board] { Build(board); });
}

}  // namespace Content::Scenes
