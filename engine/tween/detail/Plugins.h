#pragma once
// The value drivers behind the tween creators.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenCore.h"

namespace Engine::TweenDetail {

// Reads the start from `get` at startup (or uses `from`), writes through `set`. With
// `shortestTurn`, an absolute target of Euler angles is reached the short way on each axis.
template <class T>
std::unique_ptr<Plugin> MakeValuePlugin(std::function<T()> get, std::function<void(T)> set, T to, bool shortestTurn = false);
std::unique_ptr<Plugin> MakeFixedStartPlugin(float from, float to, std::function<void(float)> set);

// Through the waypoints from where the position is at startup, at even speed along the path.
std::unique_ptr<Plugin> MakePathPlugin(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                       std::vector<Vector3> waypoints, PathType type, int resolution);

}  // namespace Engine::TweenDetail
