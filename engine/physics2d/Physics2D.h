#pragma once
// Small 2D physics of our own: queries over the live colliders, trigger callbacks, and pointer
// events routed to the collider under the pointer. There is no rigid-body simulation; the spring
// body lives in SpringJoint2D.h.
//
// Triggers are checked once per fixed step (Time::fixedDeltaTime of scaled time), right after that
// step's FixedUpdate calls: a frame may check several times or not at all, and nothing is
// checked while the time scale is 0. A pair takes
// part when both colliders are live and at least one is a trigger. Each check reports, in order:
//   1. exits of pairs that no longer touch (also when a side was disabled or destroyed), in the
//      order the pairs began;
//   2. enters of new pairs and stays of continuing ones, in collider enable order.
// Each pair event goes to the first collider's object, then to the second's, and only to live
// components. A pair that begins and ends between two checks is never reported.
//
// Pointer events: see Physics2DEvents.h. They are delivered in the input phase, after the
// interface had its chance (Engine::UI::EventSystem's fallback).
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0;  // world units from the origin
    float fraction = 0;  // distance / the ray's length (0 for a zero-length ray)
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {
inline constexpr int ALL_LAYERS = -1;
inline constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

// Whether queries report trigger colliders too; true unless set.
[[nodiscard]] bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

// Every live collider containing the point, in enable order.
[[nodiscard]] std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = ALL_LAYERS);
// The first of them, or nullptr.
[[nodiscard]] Collider2D* OverlapPoint(Vector2 point, int layerMask = ALL_LAYERS);
// Every live collider overlapping the circle, in enable order.
[[nodiscard]] std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, int layerMask = ALL_LAYERS);

// Hits along the ray, nearest first; a ray that starts inside a collider hits it at distance 0.
// A zero-length ray (distance 0) reports every collider containing the origin.
[[nodiscard]] std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = INFINITE_DISTANCE,
                                                   int layerMask = ALL_LAYERS);
[[nodiscard]] RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITE_DISTANCE,
                                   int layerMask = ALL_LAYERS);

// The collider the pointer would pick at a world point: smallest z first, then the latest enabled.
[[nodiscard]] Collider2D* PickAt(Vector2 worldPoint);

// Runs the trigger check now (the frame does this by itself; tests and tools may call it).
void CheckTriggers();

// Engine use: colliders register while live.
void Register(Collider2D* collider);
void Unregister(Collider2D* collider);
}  // namespace Physics2D

}  // namespace Engine
