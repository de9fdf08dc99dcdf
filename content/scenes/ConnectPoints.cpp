/*
 * Builds the ConnectPoints scene in code: camera, location spawner, particles, friends that pop
 * up, the walking bear and the corner buttons. Build makes each part first and hands them to one
 * GameController at the end, so the controller's fields point at objects that already exist.
 * Friends hang under the camera and are reached through casters, which pair a location with a
 * quest item. The bear's motion is driven by events: its state objects switch on and off, and
 * listeners start or stop one shared tween on its body.
 */
#include "content/scenes/ConnectPoints.h"

#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/ConnectPointsTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "games/connectpoints/Character.h"
#include "games/connectpoints/GameController.h"
#include "games/connectpoints/Location.h"
#include "games/connectpoints/LocationSpawner.h"
#include "games/connectpoints/SceneEvents.h"
#include "shell/extensions/Extensions.h"

namespace Content::Scenes {

namespace {

constexpr float CHARACTER = 1.9f;      // world units tall
constexpr float QUEST_ITEM = 1.5f;     // world units across a friend that pops up
constexpr float QUEST_DELAY = 0.8f;    // seconds a friend takes to come alive
constexpr float QUEST_SHOWN = 4.0f;    // seconds it stays before it fades for the walk
constexpr float CAMERA_DEPTH = 10.0f;  // the camera's distance from the world's plane

// The friends that come alive in each place: a picture and where it stands in the view.
struct Friend {
    // Copied to the caster's m_LocationIndex; the table uses places 0 to 5, two friends each.
    int location;
    const char* picture;
    // An offset from the camera's centre in world units, since the friend becomes the camera's
    // child.
    Engine::Vector2 at;
};
// A picture may appear under several places, but only its first row's position is used, because
// later rows reuse the object already made. "balloon" stands at {-5.0, 2.4} for places 1 and 3, so
// keep such rows equal.
const std::vector<Friend> FRIENDS{
    {0, "full-moon", {5.3f, 2.7f}}, {0, "rocket", {-5.0f, 2.3f}},  {1, "dog-whole", {6.8f, -2.9f}},
    {1, "balloon", {-5.0f, 2.4f}},  {2, "crab", {6.9f, -3.4f}},    {2, "tropical-fish", {-5.0f, 2.2f}},
    {3, "bicycle", {6.8f, -3.1f}},  {3, "balloon", {-5.0f, 2.4f}}, {4, "butterfly", {5.2f, 2.5f}},
    {4, "bee", {-5.0f, 2.2f}},      {5, "yarn", {6.8f, -3.3f}},    {5, "mouse", {-4.4f, -3.6f}},
};

// Makes one hidden friend and wires its activation event to three effects. Build finds shared
// friends by the object name given here, "Friend " plus the picture, so both places must build
// that name the same way.
ConnectPoints::QuestItem* AddQuestItem(Engine::Camera& cam, const char* picture, Engine::Vector2 at) {
    auto* go = Engine::GameObject::Create(std::string("Friend ") + picture, cam.transform());
    go->transform()->SetLocalPosition({at.x, at.y, CAMERA_DEPTH});
    // Zero scale keeps the friend out of sight until the activation event starts the grow effect.
    go->transform()->SetLocalScale({0, 0, 0});
    auto* look = go->AddComponent<Engine::SpriteRenderer>();
    // The picture is requested in canvas units, so the world size is converted for this camera
    // first, and InWorld then turns the result into a sprite for the same camera.
    look->SetSprite(Kit::InWorld(Kit::Picture(picture, Kit::UnitsForWorld(cam, QUEST_ITEM)), cam));
    // Higher than the bear's 50, so a friend is drawn in front of it where they overlap.
    look->sortingOrder = 60;
    auto* item = go->AddComponent<Game::MiniGames::ConnectPoints::Scripts::QuestItemDelayed>();
    item->delay = QUEST_DELAY;
    auto* grow = go->AddComponent<ConnectPoints::DoScale>();
    grow->_duration = 0.4f;
    auto* show = go->AddComponent<ConnectPoints::DoFade>();
    show->_spriteRenderer = {look};
    show->_aplha = 1;
    show->_duration = 0.2f;
    // A second fade on the same renderer. With the delay it runs from 4.0 to 4.6 seconds after the
    // event, long after the first fade has ended at 0.2, so the two don't compete for the alpha.
    auto* hide = go->AddComponent<ConnectPoints::DoFade>();
    hide->_spriteRenderer = {look};
    hide->_aplha = 0;
    hide->_delay = QUEST_SHOWN;
    hide->_duration = 0.6f;
    Engine::Ref<ConnectPoints::DoScale> g = grow;
    Engine::Ref<ConnectPoints::DoFade> s = show, h = hide;
    // All three effects start from this one event; the order on screen comes from their delays and
    // durations, not from the order of the calls. Each reference is tested before use.
    item->m_OnActivationBegin.AddListener([g, s, h] {
        if (g) g->Scale();
        if (s) s->Fade();
        if (h) h->Fade();
    });
    return item;
}

// An animation state of the walker: events on enable and disable that start and stop its motion.
AnimationStateModule::AnimationState* AddState(Engine::Transform* character, const char* name) {
    auto* go = Engine::GameObject::Create(std::string("State ") + name, character);
    auto* state = go->AddComponent<AnimationStateModule::AnimationState>();
    // Switched off before any listener is attached, so this call can't run the stop handler that
    // AddCharacter adds later.
    state->SetEnabled(false);
    return state;
}

// Builds the bear as a root with the movement and state components, and a child "Body" with the
// sprite. Bobbing and pulsing change only the child's local transform, so they add to the root's
// position instead of overwriting it.
ConnectPoints::Character* AddCharacter(Engine::Camera& cam) {
    auto* go = Engine::GameObject::Create("Teddy");
    go->transform()->SetPosition(Templates::CHARACTER_START);
    auto* body = Engine::GameObject::Create("Body", go->transform());
    auto* look = body->AddComponent<Engine::SpriteRenderer>();
    look->SetSprite(Kit::InWorld(Kit::Picture("teddy-bear", Kit::UnitsForWorld(cam, CHARACTER)), cam));
    look->sortingOrder = 50;
    Engine::Ref<Engine::Transform> bodyRef = body->transform();
    // One tween handle, shared by the walk, fun and stop listeners, which outlive this function.
    // It remembers only the latest tween, so the outgoing state must be disabled before the next
    // is enabled; otherwise stop would kill the new motion and leave the old one looping.
    auto motion = std::make_shared<Engine::Tween>();

    // Idle gets no listeners: the bear simply rests in the pose that stop restores.
    auto* idle = AddState(go->transform(), "Idle");
    auto* walk = AddState(go->transform(), "Walk");
    auto* fun = AddState(go->transform(), "Fun");
    // Serves both walk and fun, so it resets position and scale alike. The loops are endless and
    // can be cut off midway, for example with the body 0.1 up or at scale 1.08; without the reset
    // that offset would remain.
    auto stop = [bodyRef, motion] {
        TweenUtils::KillIfValid(*motion);
        if (auto* b = bodyRef.Get()) {
            b->SetLocalPosition({0, 0, 0});
            b->SetLocalScale({1, 1, 1});
        }
    };
    // Bobs the body between its rest height and 0.25 units above, 0.22 seconds each way, until
    // stop kills the tween.
    walk->m_OnEnableVoidEvent.AddListener([bodyRef, motion] {
        if (auto* b = bodyRef.Get())
            *motion =
                Engine::Tween::Move(b, {.to = {0, 0.25f, 0}, .duration = 0.22f, .ease = Engine::Ease::OutQuad, .local = true})
                    .SetLoops(-1, Engine::LoopType::Yoyo);
    });
    walk->m_OnDisableVoidEvent.AddListener(stop);
    fun->m_OnEnableVoidEvent.AddListener([bodyRef, motion] {
        if (auto* b = bodyRef.Get())
            *motion = Engine::Tween::Scale(b, {.to = {1.15f, 1.15f, 1}, .duration = 0.3f, .ease = Engine::Ease::InOutSine})
                          .SetLoops(-1, Engine::LoopType::Yoyo);
    });
    fun->m_OnDisableVoidEvent.AddListener(stop);

    auto* states = go->AddComponent<ConnectPoints::AnimatorStateController>();
    // The controller reaches the state objects through this table, so a new state needs an entry
    // here as well as its own object.
    states->m_AnimationStates = {
        {ConnectPoints::State::Idle, idle}, {ConnectPoints::State::Walk, walk}, {ConnectPoints::State::Fun, fun}};
    states->m_StateOnStart = ConnectPoints::State::Idle;
    auto* movement = go->AddComponent<ConnectPoints::Movement>();
    auto* character = go->AddComponent<ConnectPoints::Character>();
    character->m_AnimatorStateController = states;
    character->m_Movement = movement;
    return character;
}

void Build() {
    Engine::Camera* cam = SceneKit::MakeWorldCamera(Palette::SkyTop);
    auto* cameraController = cam->gameObject()->AddComponent<ConnectPoints::CameraController>();

    auto* host = Engine::GameObject::Create("Connect Points");
    auto* spawner = host->AddComponent<ConnectPoints::LocationSpawner>();
    // The last valid index, not the count. The cast comes before the subtraction, so an empty list
    // gives -1 rather than a wrapped unsigned value.
    spawner->m_MaxLocationIndex = static_cast<int>(Templates::DotFigures().size()) - 1;

    auto* particles = Engine::GameObject::Create("Magic Particles")->AddComponent<ConnectPoints::MagicParticles>();
    // The instance serves as a template and is kept inactive so that it doesn't play by itself. If
    // the resource can't be instantiated, m_Prefab is left unset.
    if (auto* prefab = Engine::Resources::Instantiate(Templates::MAGIC_PARTICLE)) {
        prefab->SetActive(false);
        particles->m_Prefab = prefab->GetComponent<Engine::ParticleSystem>();
    }

    auto* casters = host->AddComponent<ConnectPoints::QuestItemCasterController>();
    for (const Friend& f : FRIENDS) {
        auto* caster = Engine::GameObject::Create(std::string("Caster ") + f.picture, host->transform())
                           ->AddComponent<ConnectPoints::QuestItemCaster>();
        // One quest item a picture, shared by every place that asks for it.
        ConnectPoints::QuestItem* item = nullptr;
        // Looks through the casters made so far for one whose friend has this picture. The current
        // caster is appended only after the search, so the first row with a picture creates the
        // friend and later ones find it: the 12 rows yield 12 casters but 11 friends.
        for (auto& other : casters->m_QuestItemCasters)
            if (other && other->m_QuestItem && other->m_QuestItem->gameObject()->name() == std::string("Friend ") + f.picture)
                item = other->m_QuestItem.Get();
        caster->m_QuestItem = item ? item : AddQuestItem(*cam, f.picture, f.at);
        caster->m_LocationIndex = f.location;
        // Every friend is tied to the first step of its location.
        caster->m_LocationStepIndex = 0;
        casters->m_QuestItemCasters.emplace_back(caster);
    }

    auto* game = host->AddComponent<ConnectPoints::GameController>();
    game->m_CameraController = cameraController;
    game->m_MagicParticles = particles;
    game->m_LocationSpawner = spawner;
    // The bear is created here, after the friends; their drawing order rests on sortingOrder, not
    // on creation order.
    game->m_Character = AddCharacter(*cam);
    game->m_QuestItemCasterController = casters;
    game->m_OneSessionCount = 3;

    AddGameCorners(Kit::MakeCanvas("Canvas"), Palette::Green);
}

}  // namespace

void RegisterConnectPoints() { Engine::SceneManager::Register("ConnectPoints", Build); }

}  // namespace Content::Scenes
