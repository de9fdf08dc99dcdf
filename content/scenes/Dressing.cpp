#include "content/scenes/Dressing.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneComponents.h"
#include "games/dressing/SkinController.h"

namespace Content::Scenes {
namespace {
using Engine::Vector2;

constexpr float ART_UNIT = 108;            // art pixels (at 1080p) per world unit of the character
constexpr Vector2 TEDDY_CENTRE{210, 280};  // of Teddy.svg, where the character's origin is

// A point of Teddy.svg in the character's world units (y up).
Vector2 OnTeddy(float x, float y) { return {(x - TEDDY_CENTRE.x) / ART_UNIT, (TEDDY_CENTRE.y - y) / ART_UNIT}; }

struct Piece {
    const char* slot;
    const char* name;  // the attachment's name
    const char* art;   // under content/art/dressing
    Vector2 size;      // art pixels
    Vector2 offset{};  // art pixels from the slot's place
    float rotation = 0;
};

// Every attachment of the teddy, slot by slot; the slots' places are points of the teddy.
constexpr Piece PIECES[] = {
    {"body", "teddy", "Teddy", {420, 560}},
    {"shirt", "shirt-red", "ShirtRed", {300, 210}},
    {"shirt", "shirt-blue", "ShirtBlue", {300, 210}},
    {"neck", "bow-tie", "BowTie", {150, 80}},
    {"neck", "scarf", "Scarf", {230, 150}, {0, 14}},
    {"eyes", "glasses", "Glasses", {220, 80}},
    {"eyes", "sunglasses", "Sunglasses", {220, 80}, {0, 4}},
    {"hat", "crown", "Crown", {200, 140}, {0, -8}},
    {"hat", "cap", "Cap", {240, 130}, {10, 14}},
    {"hat", "party-hat", "PartyHat", {140, 180}, {36, -24}, -14},
};

std::shared_ptr<Engine::SkeletonData> TeddyData(const Engine::Camera& camera) {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->name = "Teddy";
    // Back to front; it wears its red shirt until it is dressed.
    data->slots = {{.name = "body", .attachment = "teddy", .position = OnTeddy(210, 280)},
                   {.name = "shirt", .attachment = "shirt-red", .position = OnTeddy(210, 386)},
                   {.name = "neck", .position = OnTeddy(210, 288)},
                   {.name = "eyes", .position = OnTeddy(210, 150)},
                   {.name = "hat", .position = OnTeddy(210, 18)}};
    Engine::Skeleton::Skin skin;
    for (const Piece& piece : PIECES) {
        const Vector2 world{piece.size.x / ART_UNIT, piece.size.y / ART_UNIT};
        auto art = Kit::Art(std::string("dressing/") + piece.art,
                            {Kit::UnitsForWorld(camera, world.x), Kit::UnitsForWorld(camera, world.y)});
        skin.Add(piece.slot, piece.name,
                 {.sprite = Kit::InWorld(art, camera),
                  .offset = {piece.offset.x / ART_UNIT, -piece.offset.y / ART_UNIT},
                  .rotation = piece.rotation});
    }
    data->skins.push_back(std::move(skin));
    // A gentle bob, the same for every slot so the clothes stay on.
    Engine::Skeleton::SkeletonAnimationData idle{.name = "Idle", .duration = 2.4f};
    for (const auto& slot : data->slots)
        idle.timelines.push_back(
            {slot.name, {{.time = 0}, {.time = 1.2f, .position = {0, 0.1f}, .scale = {1.0f, 1.0f}}, {.time = 2.4f}}});
    data->animations.push_back(std::move(idle));
    return data;
}

void Build() {
    auto* camera = SceneKit::MakeFittingCamera(Palette::SkyTop, 2.8f);
    Kit::AddBackground(camera,
                       {.clouds = 3,
                        .seed = 27,
                        .props = {{"scenery/Tree", -700, 320}, {"scenery/Bush", -430, 110}, {"scenery/House", 680, 280}}});

    auto* teddyObject = Engine::GameObject::Create("Teddy");
    teddyObject->transform()->SetPosition({0, -0.9f, 0});
    auto* teddy = teddyObject->AddComponent<Engine::SkeletonAnimation>();
    teddy->skeletonDataAsset = TeddyData(*camera);
    teddy->SetSortingOrder(10);
    teddy->Initialize();
    teddy->AnimationState().SetAnimation(0, "Idle", true);

    // The outfit goes on when the scene starts.
    auto* outfit = Engine::GameObject::Create("Outfit")->AddComponent<Dressing::SkinController>();
    outfit->m_SkeletonAnimation = teddy;
    outfit->m_Skin.m_SlotAttachments = {{"hat", "crown"}, {"eyes", "glasses"}, {"neck", "bow-tie"}, {"shirt", "shirt-blue"}};

    constexpr float CORNER = Kit::SAFE_EDGE + 90;
    auto* canvas = Kit::MakeCanvas("Canvas");
    auto* home = Kit::AddSceneButton(canvas, Kit::Icon::Home, "FunGamesMenu", {CORNER, -CORNER}, 180, Palette::Blue);
    Kit::Pin(home->gameObject()->rectTransform(), {0, 1});
    Engine::GameObject::Create("Back key")->AddComponent<Zelq::SceneManagement::SwitchBackToScene>()->sceneName = "FunGamesMenu";
}

}  // namespace

void RegisterDressing() { Engine::SceneManager::Register("Dressing", Build); }

}  // namespace Content::Scenes
