// The maze, "Maze": three places, each with its own scenery, cells and character: a ladybug in a
// garden hedge maze, a rocket among the stars, a penguin on the snow. Four mazes a visit, each
// larger than the last; the character waits at the left and leaves to the right.
#include "content/scenes/Maze.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/MazeTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "games/maze/Cell.h"
#include "games/maze/CellsController.h"
#include "games/maze/Character.h"
#include "games/maze/CharacterAction.h"
#include "games/maze/MazeController.h"
#include "games/maze/MazeGenerator.h"
#include "games/maze/MazeHelper.h"
#include "games/maze/MazeLocation.h"
#include "games/maze/MazeView.h"
#include "games/maze/PathFinder.h"
#include "shell/particles/ParticleEffect.h"

namespace Content::Scenes {

namespace {

// Lies 0.6 to the right of the origin, 7 units from START, which leaves a strip on the left for
// the waiting character.
constexpr Engine::Vector3 MAZE_CENTRE{0.6f, -0.2f, 0};
constexpr Engine::Vector3 START{-6.4f, -0.8f, 0};  // where the character waits
constexpr float CHARACTER = 1.2f;                  // world units across
// What a character says when it arrives: the other well-done line talks of the piano's song.
const std::vector<std::string> ARRIVAL_VOICES{"vn_qiv-46"};

// The characters of one scene share this controller. Only a weak reference is kept here, so it
// lives as long as some animator holds it and is built afresh when the scene is opened after the
// last one has gone.
std::shared_ptr<Engine::AnimatorController> WalkerController() {
    static std::weak_ptr<Engine::AnimatorController> shared;
    if (auto c = shared.lock()) return c;
    auto c = std::make_shared<Engine::AnimatorController>("Maze character");
    c->AddParameter({.name = Maze::WALK_TOP_VIEW, .type = Engine::AnimatorParameterType::Bool});
    c->AddParameter({.name = Maze::RocketStartAction::TRIGGER, .type = Engine::AnimatorParameterType::Trigger});
    c->AddParameter({.name = Maze::RocketCompleteAction::TRIGGER, .type = Engine::AnimatorParameterType::Trigger});
    c->AddState({.name = "Idle"});
    c->AddState({.name = "Walk", .behaviours = {std::make_shared<Maze::Character::WalkBounce>()}});
    // The walking flag alone moves between the two states: set it and Idle gives way to Walk,
    // clear it and Walk returns to Idle.
    c->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{Engine::ConditionMode::If, Maze::WALK_TOP_VIEW}}});
    c->AddTransition({.from = "Walk", .to = "Idle", .conditions = {{Engine::ConditionMode::IfNot, Maze::WALK_TOP_VIEW}}});
    shared = c;
    return c;
}

// The actions take their paths as lists of transforms, so each stop becomes an empty object, kept
// under its place.
Engine::Transform* Marker(const std::string& name, Engine::Transform* parent, Engine::Vector3 at) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    return go->transform();
}

// A character: its body faces up in its art, the character's x axis points where it goes.
Maze::Character* AddCharacter(Engine::Camera& cam, Engine::Transform* parent, const char* art) {
    auto* go = Engine::GameObject::Create(std::string(art) + " character", parent);
    auto* body = Engine::GameObject::Create("Body", go->transform());
    // Turns art that faces up so that it faces along x. The default state below turns the whole
    // character by 90, and 90 - 90 = 0 leaves the art upright while it waits.
    body->transform()->SetLocalEulerAngles({0, 0, -90});
    auto* look = body->AddComponent<Engine::SpriteRenderer>();
    const float units = Kit::UnitsForWorld(cam, CHARACTER);
    look->SetSprite(Kit::InWorld(Kit::Art(std::string("characters/") + art, {units, units}), cam));
    // In front of the scenery, which uses -900 and lower here, and behind the penguin's star at
    // 60.
    look->sortingOrder = 50;
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(WalkerController());
    auto* character = go->AddComponent<Maze::Character>();
    character->m_Animator = animator;
    // The marker hangs under the place and not under the character, so it stays put when the
    // character moves. AddSpace later shifts this same marker for the rocket.
    character->m_DefaultState.DefaultPosition = Marker("Start", parent, START);
    character->m_DefaultState.LocalEulerRotation = {0, 0, 90};  // facing up
    // Hidden from the start; AddSpace and AddSnow attach their extra actions while it is still
    // inactive.
    go->SetActive(false);
    return character;
}

// The width is given in world units and converted for the picture loader. The renderer is returned
// so that a caller can go on to hide the object, as AddSnow does with its star.
Engine::SpriteRenderer* AddPicture(Engine::Camera& cam, Engine::Transform* parent, const char* picture, Engine::Vector3 at,
                                   float units, int order) {
    auto* go = Engine::GameObject::Create(picture, parent);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(Kit::InWorld(Kit::Picture(picture, Kit::UnitsForWorld(cam, units)), cam));
    r->sortingOrder = order;
    return r;
}

// Snow over the lower part of the view: two rows of soft white hills.
void AddSnowField(Engine::Camera& cam, Engine::Transform* parent) {
    const float ppu = Kit::PixelsPerUnit(cam);
    // The full height is twice the orthographic size, and the aspect ratio turns it into a width:
    // size 5 in a 1920 by 1080 window gives about 17.8 units. The lower limit of 1 avoids dividing
    // by zero when the window has no height.
    const float viewW = 2 * cam.orthographicSize * static_cast<float>(Engine::Screen::width()) /
                        static_cast<float>(std::max(1, Engine::Screen::height()));
    const int w = std::max(2, static_cast<int>(viewW * ppu)),
              h = std::max(2, static_cast<int>(cam.orthographicSize * 0.9f * ppu));
    // Begins fully transparent, so the sky shows above the hills.
    Engine::Image img(w, h, {255, 255, 255, 0});
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The value is negative below the wave, and that side is filled. The back row's crest moves
    // between 0.64 and 0.80 of the height and the front row's between 0.39 and 0.51, so the front
    // row, painted second, never hides the back one completely.
    Draw::PaintShaded(img, {0.93f, 0.96f, 1.0f},
                      [=](float x, float y) { return y - (fh * 0.72f + fh * 0.08f * std::sin(x / fw * 9.0f + 1.0f)); },
                      {.outline = Draw::OUTLINE * Kit::PixelScale(), .highlight = 0});
    Draw::PaintShaded(img, Palette::White,
                      [=](float x, float y) { return y - (fh * 0.45f + fh * 0.06f * std::sin(x / fw * 7.0f + 2.5f)); },
                      {.outline = Draw::OUTLINE * Kit::PixelScale(), .highlight = 0});
    auto* go = Engine::GameObject::Create("Snow", parent);
    // Sets the image's lower edge on the bottom of the view. With size 5 and a camera at height 0,
    // an image 4.5 units tall is centred at -5 + 2.25 = -2.75.
    go->transform()->SetPosition(
        {cam.transform()->position().x, cam.transform()->position().y - cam.orthographicSize + fh / ppu / 2, 0});
    auto* r = go->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(Kit::InWorld(Draw::ToSprite(std::move(img)), cam));
    // Behind the trees and the snowman at -900, which stand on it.
    r->sortingOrder = -950;
}

// The scenery of a place under its environment object.
Engine::GameObject* AddEnvironment(Engine::Camera& cam, Engine::Transform* parent, const Kit::Scenery& scenery) {
    // Everything under this object is shown or hidden with one switch, so pictures added later
    // should get it as their parent too.
    auto* env = Engine::GameObject::Create("Environment", parent);
    Kit::AddBackground(&cam, scenery)->transform()->SetParent(env->transform());
    env->SetActive(false);
    return env;
}

// Makes the part the places have in common: the colour and a hidden cell to copy. The caller still
// has to set the environment and the character before adding the place to the list.
Maze::MazeLocation* AddLocation(const Templates::MazeLook& look, Engine::Color background) {
    auto* go = Engine::GameObject::Create(std::string(look.name) + " location");
    auto* location = go->AddComponent<Maze::MazeLocation>();
    location->m_BGColor = background;
    auto* prefab = Engine::Resources::Instantiate(Templates::MazeCellTemplate(look.name), go->transform());
    prefab->SetActive(false);
    location->m_CellPrefab = prefab->GetComponent<Maze::Cell>();
    return location;
}

// The plainest place: the ladybug gets no start or arrival action of its own, unlike the rocket,
// which has both, and the penguin, which has one.
void AddGarden(Engine::Camera& cam, Maze::MazeLocationController& places) {
    auto* location = AddLocation(Templates::MAZE_LOOKS[0], Palette::Grass);
    Engine::Transform* t = location->transform();
    location->m_Environment =
        AddEnvironment(cam, t,
                       {.clouds = 3,
                        .seed = 31,
                        .props = {{"scenery/Tree", -830, 300}, {"scenery/Bush", -560, 110}, {"scenery/Bush", 860, 120}}});
    location->m_Character = AddCharacter(cam, t, "Ladybug");
    places.m_Locations.emplace_back(location);
}

void AddSpace(Engine::Camera& cam, Maze::MazeLocationController& places) {
    auto* location = AddLocation(Templates::MAZE_LOOKS[1], Palette::Indigo);
    Engine::Transform* t = location->transform();
    location->m_Environment = AddEnvironment(cam, t,
                                             {.skyTop = {0.09f, 0.07f, 0.26f},
                                              .skyBottom = {0.30f, 0.23f, 0.60f},
                                              .ground = Kit::Ground::None,
                                              .clouds = 0,
                                              .sun = false,
                                              .seed = 32});
    Engine::Transform* env = location->m_Environment->transform();
    AddPicture(cam, env, "planet", {-7.6f, 3.6f, 0}, 1.6f, -900);
    AddPicture(cam, env, "full-moon", {8.0f, 3.8f, 0}, 1.3f, -900);
    // Only the first entry spells out std::pair; it fixes the type of the list and the others
    // convert to it.
    for (auto [x, y] : {std::pair{-5.0f, 4.4f}, {-8.6f, 0.6f}, {6.6f, -3.8f}, {8.7f, 0.8f}, {-3.0f, -4.6f}, {4.0f, 4.6f}})
        AddPicture(cam, env, "glowing-star", {x, y, 0}, 0.6f, -900);
    Maze::Character* rocket = AddCharacter(cam, t, "Rocket");
    auto* start = rocket->gameObject()->AddComponent<Maze::RocketStartAction>();
    start->m_Animator = rocket->m_Animator;
    start->m_DustParticle = rocket->gameObject()->AddComponent<ParticleEffect>();
    // Keeps the dust from playing as soon as the rocket is switched on. Both rocket actions use
    // this one effect.
    start->m_DustParticle->playOnAwake = false;
    // The stops are worked out from START itself: Lift is at (-6.4, 0.4) and Turn at (-5.8, 0.8).
    start->m_Path = {Marker("Lift", t, START + Engine::Vector3{0, 1.2f, 0}),
                     Marker("Turn", t, START + Engine::Vector3{0.6f, 1.6f, 0})};
    // The rocket waits lower than the other characters, at (-6.4, -2.4), and so has 2.8 units to
    // climb to Lift.
    rocket->m_DefaultState.DefaultPosition->SetPosition(START - Engine::Vector3{0, 1.6f, 0});
    auto* done = rocket->gameObject()->AddComponent<Maze::RocketCompleteAction>();
    done->m_Animator = rocket->m_Animator;
    done->m_DustParticle = start->m_DustParticle;
    // The way out climbs 6 units from the first stop to the second.
    done->m_Path = {Marker("Up", t, {8.2f, 2.5f, 0}), Marker("Away", t, {9.5f, 8.5f, 0})};
    done->m_VoiceComplete = ARRIVAL_VOICES;
    rocket->m_StartAction = start;
    rocket->m_CompleteAction = done;
    location->m_Character = rocket;
    places.m_Locations.emplace_back(location);
}

void AddSnow(Engine::Camera& cam, Maze::MazeLocationController& places) {
    auto* location = AddLocation(Templates::MAZE_LOOKS[2], Palette::Sky);
    Engine::Transform* t = location->transform();
    location->m_Environment = AddEnvironment(cam, t,
                                             {.skyTop = {0.56f, 0.72f, 1.0f},
                                              .skyBottom = {0.89f, 0.93f, 1.0f},
                                              .ground = Kit::Ground::None,
                                              .clouds = 2,
                                              .sun = false,
                                              .seed = 33});
    Engine::Transform* env = location->m_Environment->transform();
    // Goes under the environment, so the snow comes and goes with this place's sky.
    AddSnowField(cam, env);
    AddPicture(cam, env, "pine-tree", {-8.4f, -1.2f, 0}, 2.0f, -900);
    AddPicture(cam, env, "pine-tree", {8.5f, -1.4f, 0}, 1.8f, -900);
    AddPicture(cam, env, "snowman", {-8.1f, -3.2f, 0}, 1.6f, -900);
    for (auto [x, y] : {std::pair{-7.0f, 3.8f}, {7.4f, 4.2f}, {8.6f, -1.8f}})
        AddPicture(cam, env, "snowflake", {x, y, 0}, 0.7f, -900);
    Maze::Character* penguin = AddCharacter(cam, t, "Penguin");
    auto* done = penguin->gameObject()->AddComponent<Maze::PenguinCompleteAction>();
    done->m_Animator = penguin->m_Animator;
    // From the first stop the penguin goes down 1.3 units and a little to the right.
    done->m_Path = {Marker("Slide", t, {7.4f, -2.0f, 0}), Marker("Rest", t, {7.9f, -3.3f, 0})};
    done->m_VoiceComplete = ARRIVAL_VOICES;
    // Placed 1.2 units above the Rest stop. Its parent is the place and not the environment, and
    // it starts hidden, so it doesn't appear along with the scenery.
    done->m_Light = AddPicture(cam, t, "glowing-star", {7.9f, -2.1f, 0}, 0.9f, 60)->gameObject();
    done->m_Light->SetActive(false);
    done->m_SmokeParticle = penguin->gameObject()->AddComponent<ParticleEffect>();
    done->m_SmokeParticle->playOnAwake = false;
    penguin->m_CompleteAction = done;
    location->m_Character = penguin;
    places.m_Locations.emplace_back(location);
}

void BuildMaze() {
    Engine::Camera* cam = SceneKit::MakeWorldCamera(Palette::SkyTop);
    // The background colour of the place, behind its scenery.
    auto* bgObject = Engine::GameObject::Create("Background colour");
    auto* bg = bgObject->AddComponent<Engine::SpriteRenderer>();
    // Four pixels at 4 pixels per unit make a square of exactly 1 unit, so the scale set below is
    // also the size in world units. White lets a tint show unchanged.
    bg->SetSprite(Engine::Sprite::Create(Engine::Texture2D::Create(4, 4, {255, 255, 255, 255}), {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
    bg->sortingOrder = -2000;
    // With size 5 this is 80 by 11 units: wide enough for a window eight times wider than tall,
    // with half a unit to spare above and below.
    bgObject->transform()->SetLocalScale({4 * cam->orthographicSize * 4, 2 * cam->orthographicSize + 1, 1});
    auto* places = Engine::GameObject::Create("Locations")->AddComponent<Maze::MazeLocationController>();
    places->m_MainBG = bg;
    // The order of these calls is the order of the places in m_Locations.
    AddGarden(*cam, *places);
    AddSpace(*cam, *places);
    AddSnow(*cam, *places);

    auto* host = Engine::GameObject::Create("Maze");
    // The generator, the path finder, the view and the maze controller all get this same object,
    // so they work on one set of cells. Giving one of them another would split the maze's state.
    auto* cells = host->AddComponent<Maze::CellsController>();
    auto* generator = host->AddComponent<Maze::MazeGenerator>();
    generator->m_CellsController = cells;
    auto* finder = host->AddComponent<Maze::PathFinder>();
    finder->m_CellsController = cells;
    auto* view = host->AddComponent<Maze::MazeView>();
    view->m_CellsController = cells;
    auto* parent = Engine::GameObject::Create("Maze parent");
    // The view's m_From and the controller's m_MazeParent are both this transform, so moving it
    // moves the maze for both.
    parent->transform()->SetPosition(MAZE_CENTRE);
    view->m_From = parent->transform();
    auto* maze = host->AddComponent<Maze::MazeController>();
    maze->m_MazeLocationController = places;
    maze->m_MazeGenerator = generator;
    maze->m_PathFinder = finder;
    maze->m_CellsController = cells;
    maze->m_MazeHelper = host->AddComponent<Maze::MazeHelper>();
    maze->m_MazeView = view;
    maze->m_CharacterController = host->AddComponent<Maze::CharacterController>();
    maze->m_MazeParent = parent->transform();
    // Entries pair up by index with the sizes below, so both lists need the same length. The sizes
    // fall as the columns grow: 5 x 1.6 = 8.0, 6 x 1.35 = 8.1 and 7 x 1.2 = 8.4, which keeps the
    // width nearly steady.
    maze->m_MazeDimensions = {{4, 3}, {5, 4}, {6, 5}, {7, 5}};
    maze->m_MazeParentSize = {Templates::MAZE_CELL_SCALE, 1.6f, 1.35f, 1.2f};

    auto* canvas = Kit::MakeCanvas("Canvas");
    // Half of the 160-wide button is 80, so a distance of 90 leaves 10 beyond the safe edge.
    constexpr float CORNER = Kit::SAFE_EDGE + 90;
    auto* home = Kit::AddSceneButton(canvas, Kit::Icon::Home, "FunGamesMenu", {CORNER, -CORNER}, 160, Palette::Blue);
    // Pins the button to the top left corner, which is why its offset is positive across and
    // negative down.
    Kit::Pin(home->gameObject()->rectTransform(), {0, 1});
}

}  // namespace

void RegisterMaze() { Engine::SceneManager::Register("Maze", BuildMaze); }

}  // namespace Content::Scenes
