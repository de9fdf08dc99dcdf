/*
 * Draws a pointing hand and a touch ring pixel by pixel, joins them into a skeleton with two
 * slots, and registers the finger prefab that plays hint gestures with it. Small helpers make the
 * keys and the common gestures, and RegisterFingerPrefab collects them as animations named through
 * ToName. Skeleton and textures are made once at registration and shared by the fingers built from
 * the template, so registration must come before the first finger is created.
 */
#include "content/templates/FingerPrefab.h"

#include <cmath>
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

namespace Content::Templates {

namespace {

using Engine::Color32;
using Engine::Vector2;
using Engine::Skeleton::SlotKey;

// Distance from p to the segment a-b, for the rounded finger.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    // Projects p onto the line through a and b, then clamps to the ends, which gives the rounded
    // caps. For the finger from (48, 62) to (48, 124), the point (48, 134) clamps to the upper end
    // and is 10 away. The two ends must differ, or the division is by zero.
    float dx = bx - ax, dy = by - ay;
    float t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    float cx = ax + dx * t - px, cy = ay + dy * t - py;
    return std::sqrt(cx * cx + cy * cy);
}

// A hand pointing up: a rounded index finger on a round palm, warm skin with a soft outline and
// a pale nail. Row 0 is the bottom; the fingertip is near the top edge.
std::shared_ptr<Engine::Texture2D> DrawHand() {
    // The sprite rectangles below repeat this size, so they must change together with it.
    constexpr int W = 96, H = 144;
    auto tex = Engine::Texture2D::Create(W, H, {0, 0, 0, 0});
    auto& img = tex->MutableImage();
    const Color32 skin{255, 214, 178, 255}, outline{196, 132, 98, 255}, nail{255, 240, 232, 255};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Samples at the middle of the pixel, so shapes centred on whole coordinates come out
            // even on both sides.
            float px = x + 0.5f, py = y + 0.5f;
            float finger = SegmentDistance(px, py, 48, 62, 48, 124) - 17;  // capsule, radius 17
            float palm = std::hypot(px - 48, py - 40) - 36;                // round palm
            float thumb = SegmentDistance(px, py, 20, 44, 10, 72) - 11;    // a thumb to the left
            // Distances are negative inside a part, so the smallest one describes all three
            // joined. The outline therefore runs round the whole hand and not across the places
            // where parts overlap.
            float d = std::min(finger, std::min(palm, thumb));
            Color32 c{0, 0, 0, 0};
            // The outermost 3.5 pixels inside the edge become outline, anything deeper is skin,
            // and outside stays transparent.
            if (d <= 0) c = d > -3.5f ? outline : skin;
            // An ellipse 9 pixels to each side and 11 up and down, scaled so that its edge is at
            // 1. The test on d keeps the nail off the outline.
            float nailD = std::hypot((px - 48) / 9.0f, (py - 120) / 11.0f);
            if (d < -3.5f && nailD <= 1) c = nail;
            img.pixels[static_cast<size_t>(y) * W + static_cast<size_t>(x)] = c;
        }
    // The pixels were written straight into the image, so the texture is told which area changed
    // before it is applied.
    tex->MarkChanged({0, 0, W, H});
    tex->Apply();
    return tex;
}

// A soft ring that shows where the finger touches.
std::shared_ptr<Engine::Texture2D> DrawRing() {
    constexpr int S = 64;
    auto tex = Engine::Texture2D::Create(S, S, {0, 0, 0, 0});
    auto& img = tex->MutableImage();
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float r = std::hypot(x + 0.5f - S / 2.0f, y + 0.5f - S / 2.0f);
            // A band 7 pixels wide, which at a radius of 29 stays inside the 64 pixel image.
            if (r > 22 && r < 29) img.pixels[static_cast<size_t>(y) * S + static_cast<size_t>(x)] = {255, 255, 255, 200};
        }
    tex->MarkChanged({0, 0, S, S});
    tex->Apply();
    return tex;
}

// The defaults are the rest pose: no shift, no turn, full size, opaque. A key given only a time
// therefore means a return to rest.
SlotKey Key(float t, Vector2 pos = {}, float rot = 0, float scale = 1, float alpha = 1) {
    return {t, pos, rot, {scale, scale}, alpha, ""};
}

using Timelines = std::vector<Engine::Skeleton::SlotTimeline>;

// Press: the hand dips and the ring lights up.
Timelines Press(float d, int presses) {
    // Splits the duration evenly, with the deepest point halfway through each press. Two presses
    // in 0.8 seconds start at 0 and 0.4 and are deepest at 0.2 and 0.6. The ring is invisible at
    // each start, and the closing keys bring the hand to rest and fade the ring out.
    Engine::Skeleton::SlotTimeline hand{"hand", {}}, ring{"ring", {}};
    for (int i = 0; i < presses; ++i) {
        float a = d * i / presses, b = d * (i + 0.5f) / presses;
        hand.keys.push_back(Key(a));
        hand.keys.push_back(Key(b, {0, -0.08f}, 0, 0.92f));
        ring.keys.push_back(Key(a, {}, 0, 0.6f, 0));
        ring.keys.push_back(Key(b, {}, 0, 1.0f, 1));
    }
    hand.keys.push_back(Key(d));
    ring.keys.push_back(Key(d, {}, 0, 1.2f, 0));
    return {hand, ring};
}

// Reaches the target after 80 percent of the time and is back at the start at the end, so a repeat
// begins where the last one stopped.
Timelines Move(float d, Vector2 from, Vector2 to, float rot = 0) {
    return {{"hand", {Key(0, from, rot), Key(d * 0.8f, to, rot), Key(d, from, rot)}}};
}

}  // namespace

// The pivot is about 132 pixels up, just below the fingertip's top edge at 141, so the pad of the
// finger marks the spot. At 100 pixels per unit the hand is 0.96 by 1.44 units. Each call draws a
// new texture.
std::shared_ptr<Engine::Sprite> HandSprite() { return Engine::Sprite::Create(DrawHand(), {0, 0, 96, 144}, {0.5f, 0.92f}, 100); }

void RegisterFingerPrefab() {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->name = "Finger";
    // The fingertip is the object's position: the hand hangs below it, the ring sits on it.
    data->slots = {{"ring", "ring"}, {"hand", "hand"}};
    // The slot names "hand" and "ring" tie skin, slots and timelines together and must be spelt
    // alike in all three.
    Engine::Skeleton::Skin skin;
    skin.Add("hand", "hand", {Engine::Sprite::Create(DrawHand(), {0, 0, 96, 144}, {0.5f, 0.92f}, 100)});
    // Pivoted at its centre, so the ring lies around the same point as the fingertip.
    skin.Add("ring", "ring",
             {Engine::Sprite::Create(DrawRing(), {0, 0, 64, 64}, {0.5f, 0.5f}, 100), {}, 0, {1, 1}, {1, 1, 1, 0.8f}});
    data->skins = {skin};

    using A = Zelq_Tutorials::FingerAnimations;
    auto add = [&](A a, float duration, Timelines tl) {
        data->animations.push_back({std::string(Zelq_Tutorials::ToName(a)), duration, std::move(tl)});
    };
    // Tap_Down ends in the pose that Tap_Down_Idle starts from, and Tap_Up starts there too, so
    // the three can follow each other without a jump. A change to the pressed pose must be made in
    // all of them.
    add(A::Tap_Down, 0.25f,
        {{"hand", {Key(0), Key(0.25f, {0, -0.08f}, 0, 0.92f)}}, {"ring", {Key(0, {}, 0, 0.6f, 0), Key(0.25f)}}});
    add(A::Tap, 0.6f, Press(0.6f, 1));
    add(A::Tap_Up, 0.25f,
        {{"hand", {Key(0, {0, -0.08f}, 0, 0.92f), Key(0.25f)}}, {"ring", {Key(0), Key(0.25f, {}, 0, 1.2f, 0)}}});
    add(A::Tap_Down_Idle, 0.8f,
        {{"hand", {Key(0, {0, -0.08f}, 0, 0.92f)}}, {"ring", {Key(0), Key(0.4f, {}, 0, 1.1f), Key(0.8f)}}});
    // The ring's single key has alpha 0, which keeps it hidden while the hand only hovers.
    add(A::Idle, 1.0f, {{"hand", {Key(0), Key(0.5f, {0, 0.04f}), Key(1.0f)}}, {"ring", {Key(0, {}, 0, 1, 0)}}});
    // Zoom_In and Zoom_Out use the same two poses in opposite order, with one second for the
    // gesture and 0.2 to return.
    add(A::Zoom_In, 1.2f, {{"hand", {Key(0, {}, 0, 0.9f), Key(1.0f, {0.3f, 0.3f}, -10, 1.05f), Key(1.2f, {}, 0, 0.9f)}}});
    add(A::Zoom_Out, 1.2f,
        {{"hand", {Key(0, {0.3f, 0.3f}, -10, 1.05f), Key(1.0f, {}, 0, 0.9f), Key(1.2f, {0.3f, 0.3f}, -10, 1.05f)}}});
    add(A::Double_Tap, 0.8f, Press(0.8f, 2));
    add(A::Tap_Scaling, 0.7f,
        {{"hand", {Key(0), Key(0.35f, {0, -0.08f}, 0, 0.8f), Key(0.7f)}},
         {"ring", {Key(0, {}, 0, 0.5f, 0), Key(0.35f, {}, 0, 1.3f), Key(0.7f, {}, 0, 1.5f, 0)}}});
    // The hand is drawn pointing up, so the other directions turn it, with positive angles going
    // anticlockwise: 90 for left, -90 for right. The swipes below keep it upright and only move
    // it.
    add(A::Point_Up, 1.0f, Move(1.0f, {0, -0.2f}, {0, 0.1f}));
    add(A::Point_Down, 1.0f, Move(1.0f, {0, 0.2f}, {0, -0.1f}, 180));
    add(A::Point_Left, 1.0f, Move(1.0f, {0.2f, 0}, {-0.1f, 0}, 90));
    add(A::Point_Right, 1.0f, Move(1.0f, {-0.2f, 0}, {0.1f, 0}, -90));
    add(A::Swipe_Up, 1.0f, Move(1.0f, {0, -0.8f}, {0, 0.8f}));
    add(A::Swipe_Down, 1.0f, Move(1.0f, {0, 0.8f}, {0, -0.8f}));
    add(A::Swipe_Left, 1.0f, Move(1.0f, {0.8f, 0}, {-0.8f, 0}));
    add(A::Swipe_Right, 1.0f, Move(1.0f, {-0.8f, 0}, {0.8f, 0}));
    // The stationary swipes only tilt the hand: the step's tween carries it from start to end.
    add(A::Swipe_Up_Stationary, 1.0f, {{"hand", {Key(0, {}, -8), Key(1.0f, {}, 8)}}});
    add(A::Swipe_Down_Stationary, 1.0f, {{"hand", {Key(0, {}, 8), Key(1.0f, {}, -8)}}});
    add(A::Swipe_Left_Stationary, 1.0f, {{"hand", {Key(0, {}, -12), Key(1.0f, {}, 0)}}});
    add(A::Swipe_Right_Stationary, 1.0f, {{"hand", {Key(0, {}, 12), Key(1.0f, {}, 0)}}});
    add(A::Twist_ClockWise, 1.2f, {{"hand", {Key(0), Key(0.6f, {}, -45), Key(1.2f)}}});
    add(A::Twist_AntiClockWise, 1.2f, {{"hand", {Key(0), Key(0.6f, {}, 45), Key(1.2f)}}});
    add(A::Shake, 0.8f, {{"hand", {Key(0), Key(0.2f, {}, 12), Key(0.4f), Key(0.6f, {}, -12), Key(0.8f)}}});
    add(A::Clean, 1.2f, Move(1.2f, {-0.4f, 0}, {0.4f, 0}));
    add(A::Wipe, 1.2f,
        {{"hand",
          {Key(0, {-0.4f, 0}), Key(0.3f, {0.4f, 0.1f}), Key(0.6f, {-0.4f, 0.2f}), Key(0.9f, {0.4f, 0.1f}),
           Key(1.2f, {-0.4f, 0})}}});
    Timelines cw{{"hand", {}}}, ccw{{"hand", {}}};
    // Seventeen keys for sixteen steps, so the last one closes the circle. The path starts at the
    // top, at the origin, around a centre half a unit below: at i = 4 the time is 0.4 and the
    // clockwise hand is at (0.5, -0.5). The other direction mirrors x.
    for (int i = 0; i <= 16; ++i) {
        float a = 6.2831853f * i / 16.0f, t = 1.6f * i / 16.0f;
        cw[0].keys.push_back(Key(t, {0.5f * std::sin(a), 0.5f * std::cos(a) - 0.5f}));
        ccw[0].keys.push_back(Key(t, {-0.5f * std::sin(a), 0.5f * std::cos(a) - 0.5f}));
    }
    add(A::Circle_ClockWise, 1.6f, cw);
    add(A::Circle_CounterClockWise, 1.6f, ccw);
    // An entry with no length and no timelines, so this value also has an animation under its
    // name.
    add(A::None, 0.0f, {});

    // The builder holds a shared pointer to the data, which keeps it alive after this function
    // returns.
    Engine::Resources::RegisterTemplate(std::string(FingerManager::PREFAB_PATH), [data](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("FingerPrefab", parent);
        auto* skeleton = go->AddComponent<Engine::SkeletonAnimation>();
        skeleton->skeletonDataAsset = data;
        skeleton->SetSortingOrder(1000);  // hints draw above the game
        go->AddComponent<Zelq_Tutorials::Finger>()->skeleton = skeleton;
        return go;
    });
}

}  // namespace Content::Templates
