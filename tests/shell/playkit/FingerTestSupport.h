/*
 * Builds the finger's skeleton in memory and registers it under the path FingerManager loads from,
 * so the tests need no asset files. RegisterTestFinger has to run before FingerManager::Init,
 * which looks the template up and reads the animation lengths from it. Playing, Queued and Looping
 * then show what a finger does on track 0.
 */
#pragma once
// A finger template for tests: a one-slot skeleton carrying every finger animation name, with
// chosen durations (multiples of 1/8 s so frame sums are exact).
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/playkit/finger/Finger.h"
#include "shell/playkit/finger/FingerAnimations.h"
#include "shell/playkit/finger/FingerManager.h"

namespace PlayKitTest {

// The lengths all differ, so a value read from the wrong animation shows up in a comparison.
// Animations not listed here last 1 s.
inline const std::map<std::string, float>& Durations() {
    static const std::map<std::string, float> d = {{"Tap", 0.5f},          {"Tap_Down", 0.25f},         {"Tap_Up", 0.375f},
                                                   {"Swipe_Up", 0.75f},    {"Shake", 0.625f},           {"Zoom_In", 0.875f},
                                                   {"Double_Tap", 1.125f}, {"Twist_ClockWise", 1.25f},  {"Point_Up", 1.375f},
                                                   {"Wipe", 1.5f},         {"Circle_ClockWise", 1.625f}};
    return d;
}

// Registers "FingerTutorial/Prefabs/FingerPrefab"; `skip` leaves one animation out.
inline void RegisterTestFinger(const std::string& skip = "") {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->slots = {{"hand", "hand"}};
    Engine::Skeleton::Skin skin;
    skin.Add("hand", "hand", {Engine::Sprite::Create(Engine::Texture2D::Create(8, 8, {255, 200, 160, 255}))});
    data->skins = {skin};
    // Stops one short of the count, leaving out the enum's last value. The cast relies on the
    // values running from 0 without gaps.
    for (int i = 0; i < Zelq_Tutorials::FINGER_ANIMATION_COUNT - 1; ++i) {
        std::string name(Zelq_Tutorials::ToName(static_cast<Zelq_Tutorials::FingerAnimations>(i)));
        if (name == skip) continue;
        auto it = Durations().find(name);
        data->animations.push_back({name, it == Durations().end() ? 1.0f : it->second, {}});
    }
    // The lambda keeps its own shared pointer to the data, which therefore outlives this function.
    // Fingers made from the template share that one skeleton data and get their own components.
    Engine::Resources::RegisterTemplate(std::string(FingerManager::PREFAB_PATH), [data](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Finger", parent);
        auto* skeleton = go->AddComponent<Engine::SkeletonAnimation>();
        skeleton->skeletonDataAsset = data;
        go->AddComponent<Zelq_Tutorials::Finger>()->skeleton = skeleton;
        return go;
    });
}

// The name playing on track 0 of the finger, and the name queued after it ("" when none).
inline std::string Playing(Zelq_Tutorials::Finger* f) {
    auto e = f->skeleton->AnimationState().GetCurrent(0);
    return e ? e->Animation().name : "";
}
// Reports just the next entry; anything queued behind it is not seen.
inline std::string Queued(Zelq_Tutorials::Finger* f) {
    const auto& q = f->skeleton->AnimationState().Queue(0);
    return q.empty() ? "" : q.front()->Animation().name;
}
// False also when nothing is playing, so a test should check the name as well.
inline bool Looping(Zelq_Tutorials::Finger* f) {
    auto e = f->skeleton->AnimationState().GetCurrent(0);
    return e && e->Loop;
}

}  // namespace PlayKitTest
