#pragma once
// Game-side helpers shared by the shell and the games (global, apart from the framework's
// Zelq::Utils): partial setters, range tests, inverse interpolation, random picks, a move routine,
// look-at angles, sprites from encoded bytes, and the safe tween kill.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
class RectTransform;
class SpriteRenderer;
class AudioSource;
class Camera;
class Sprite;
}  // namespace Engine

namespace Extensions {
inline constexpr float RAD2DEG = 57.29578f;

float InverseLerp(Engine::Vector3 current, Engine::Vector3 first, Engine::Vector3 second);
float InverseLerp(Engine::Vector2 current, Engine::Vector2 first, Engine::Vector2 second);
float InverseLerp(Engine::Vector4 current, Engine::Vector4 first, Engine::Vector4 second);  // quaternions

void SetWorldPosition(Engine::Transform* t, Engine::Vector3 v);
void SetLocalPosition(Engine::Transform* t, Engine::Vector3 v);
void SetScale(Engine::Transform* t, Engine::Vector3 v);
void SetLocalEuler(Engine::Transform* t, Engine::Vector3 v);
void SetEuler(Engine::Transform* t, Engine::Vector3 v);
void SetScaleX(Engine::Transform* t, float v);
void SetScaleY(Engine::Transform* t, float v);
void SetScaleZ(Engine::Transform* t, float v);
void SetXYPosition(Engine::Transform* t, float x, float y);  // keeps the world z
void SetXYPosition(Engine::Transform* t, Engine::Vector2 v);
void SetXYPosition(Engine::Transform* t, Engine::Vector3 v);  // its z is ignored
void SetXPosition(Engine::Transform* t, float x);
void SetYPosition(Engine::Transform* t, float y);
void SetWorldYPosition(Engine::Transform* t, float y);
void SetAnchoredPosition3D(Engine::RectTransform* t, Engine::Vector3 v);
void SetVolume(Engine::AudioSource* s, float v);
void SetColor(Engine::SpriteRenderer* r, Engine::Color c);
void SetAlpha(Engine::SpriteRenderer* r, float a);
Engine::Vector3 InputToWorld(const Engine::Camera* camera);
Engine::Vector3 InputToWorld(const Engine::Camera* camera, float z);

float SqrDistance(Engine::Vector3 a, Engine::Vector3 b);
float SqrDistanceXY(Engine::Vector3 a, Engine::Vector3 b);
Engine::Vector2 Clamp(Engine::Vector2 v, float min, float max);
Engine::Vector3 Clamp(Engine::Vector3 v, float min, float max);
template <class T>
bool InRangeExclude(T v, T min, T max) {
    return min < v && v < max;
}
template <class T>
bool InRangeInclude(T v, T min, T max) {
    return min <= v && v <= max;
}
bool InsideCircle(Engine::Vector3 p, Engine::Vector3 centre, float radius);
int RandomSign();
Engine::Vector3 LookAt2D(const Engine::Transform* t, Engine::Vector2 point);
Engine::Vector3 LookAtExtension(const Engine::Transform* t, Engine::Vector3 point);
// A routine for the caller to start: moves toward the destination by speed × frame time a frame.
Engine::Routine Move(Engine::Transform* t, Engine::Vector3 destination, float speed);

template <class T>
T& Random(std::vector<T>& list) {
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}
template <class T>
int RandomIndex(const std::vector<T>& list) {
    return Engine::Random::Range(0, static_cast<int>(list.size()));
}
template <class T>
T ExtractAt(std::vector<T>& list, int index) {
    T v = std::move(list[static_cast<size_t>(index)]);
    list.erase(list.begin() + index);
    return v;
}
template <class T>
T ExtractRandom(std::vector<T>& list) {
    return ExtractAt(list, RandomIndex(list));
}
}  // namespace Extensions

namespace IEnumerableExtensions {
// Rotates left by `number` (negative: right); `number` may not exceed the length.
template <class T>
std::vector<T> ShiftLeft(const std::vector<T>& seq, int number) {
    int n = static_cast<int>(seq.size());
    std::vector<T> out(seq.size());
    if (n == 0) return out;
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(((i + n - number) % n + n) % n)] = seq[static_cast<size_t>(i)];
    return out;
}
}  // namespace IEnumerableExtensions

struct Utils {
    // True when any current touch lies over an interface object, also one that was pressed
    // elsewhere and slid onto it. Here the mouse's left button is pointer 0, so a desktop click
    // counts as a touch.
    static bool IsPointerOverUI();
    static bool IsPointerOverUIObjectRaycast();
    static float LookAt2D(Engine::Vector3 from, Engine::Vector3 to);
    // The values in a random order, filtered; the first, or the zero value when none is left.
    template <class T, size_t N>
    static T GetRandomEnumValue(const std::array<T, N>& values, const std::function<bool(T)>& condition = {}) {
        std::vector<std::pair<uint32_t, T>> keyed;
        for (T v : values) keyed.emplace_back(Engine::Random::NextUInt(), v);
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [k, v] : keyed)
            if (!condition || condition(v)) return v;
        return T{};
    }
};

struct SpriteUtils {
    static std::shared_ptr<Engine::Sprite> GenerateSprite(const std::vector<uint8_t>& bytes);
    static std::shared_ptr<Engine::Sprite> GenerateSprite(std::string_view base64);
    static std::shared_ptr<Engine::Sprite> GenerateSpriteFromArray(const std::vector<uint8_t>& bytes);
};

struct TweenUtils {
    // Kills without completing, only when the handle is set and the tween still alive.
    static void KillIfValid(const Engine::TweenHandle& tween);
};
