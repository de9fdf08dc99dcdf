/*
 * Free helpers that read or write engine objects passed in by the caller and keep no state of
 * their own. The setters for part of a vector read the current value, swap the wanted components
 * and write the whole back. The transform, renderer, camera and audio pointers are used without a
 * null check, so callers must pass live ones; Move alone watches for its transform disappearing
 * while it runs.
 */
#include "shell/extensions/Extensions.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/formats/Base64.h"
#include "engine/image/ImageFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/events/EventSystem.h"

using Engine::Vector2;
using Engine::Vector3;

namespace Extensions {
namespace {
// Fraction of the way from a to b, limited to 0..1. Equal ends give 0 instead of a division by
// zero, and reversed ends work too: c = 4, a = 5, b = 1 gives -1 / -4 = 0.25.
float Axis(float c, float a, float b) { return a == b ? 0.0f : Engine::Mathf::Clamp01((c - a) / (b - a)); }
}  // namespace

float InverseLerp(Vector3 c, Vector3 a, Vector3 b) {
    return (Axis(c.x, a.x, b.x) + Axis(c.y, a.y, b.y) + Axis(c.z, a.z, b.z)) / 3.0f;
}
float InverseLerp(Vector2 c, Vector2 a, Vector2 b) { return (Axis(c.x, a.x, b.x) + Axis(c.y, a.y, b.y)) / 2.0f; }
float InverseLerp(Engine::Vector4 c, Engine::Vector4 a, Engine::Vector4 b) {
    return (Axis(c.x, a.x, b.x) + Axis(c.y, a.y, b.y) + Axis(c.z, a.z, b.z) + Axis(c.w, a.w, b.w)) / 4.0f;
}

void SetWorldPosition(Engine::Transform* t, Vector3 v) { t->SetPosition(v); }
void SetLocalPosition(Engine::Transform* t, Vector3 v) { t->SetLocalPosition(v); }
void SetScale(Engine::Transform* t, Vector3 v) { t->SetLocalScale(v); }
void SetLocalEuler(Engine::Transform* t, Vector3 v) { t->SetLocalEulerAngles(v); }
void SetEuler(Engine::Transform* t, Vector3 v) { t->SetEulerAngles(v); }
void SetScaleX(Engine::Transform* t, float v) {
    auto s = t->localScale();
    t->SetLocalScale({v, s.y, s.z});
}
void SetScaleY(Engine::Transform* t, float v) {
    auto s = t->localScale();
    t->SetLocalScale({s.x, v, s.z});
}
void SetScaleZ(Engine::Transform* t, float v) {
    auto s = t->localScale();
    t->SetLocalScale({s.x, s.y, v});
}
void SetXYPosition(Engine::Transform* t, float x, float y) { t->SetPosition({x, y, t->position().z}); }
void SetXYPosition(Engine::Transform* t, Vector2 v) { SetXYPosition(t, v.x, v.y); }
void SetXYPosition(Engine::Transform* t, Vector3 v) { SetXYPosition(t, v.x, v.y); }
void SetXPosition(Engine::Transform* t, float x) {
    auto p = t->position();
    t->SetPosition({x, p.y, p.z});
}
void SetYPosition(Engine::Transform* t, float y) {
    auto p = t->position();
    t->SetPosition({p.x, y, p.z});
}
void SetWorldYPosition(Engine::Transform* t, float y) { SetYPosition(t, y); }
void SetAnchoredPosition3D(Engine::RectTransform* t, Vector3 v) {
    t->SetAnchoredPosition({v.x, v.y});
    // Read back only after the anchored position is set, since that moves the local x and y; a
    // value read earlier would undo the move when z is written.
    auto p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, v.z});
}
void SetVolume(Engine::AudioSource* s, float v) { s->SetVolume(v); }
void SetColor(Engine::SpriteRenderer* r, Engine::Color c) { r->color = c; }
void SetAlpha(Engine::SpriteRenderer* r, float a) { r->color.a = a; }

Vector3 InputToWorld(const Engine::Camera* camera) {
    Vector2 m = Engine::Input::mousePosition();
    return camera->ScreenToWorldPoint({m.x, m.y, 0});
}
Vector3 InputToWorld(const Engine::Camera* camera, float z) {
    Vector3 w = InputToWorld(camera);
    w.z = z;
    return w;
}

float SqrDistance(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude(); }
float SqrDistanceXY(Vector3 a, Vector3 b) { return (Vector2{a.x, a.y} - Vector2{b.x, b.y}).SqrMagnitude(); }
// std::clamp requires mn <= mx; swapped limits are undefined behaviour.
Vector2 Clamp(Vector2 v, float mn, float mx) { return {std::clamp(v.x, mn, mx), std::clamp(v.y, mn, mx)}; }
Vector3 Clamp(Vector3 v, float mn, float mx) {
    return {std::clamp(v.x, mn, mx), std::clamp(v.y, mn, mx), std::clamp(v.z, mn, mx)};
}
bool InsideCircle(Vector3 p, Vector3 c, float r) {
    // Compares squares to avoid a root, ignores z and counts the rim as inside: an offset of (3,
    // 4) with radius 5 gives 25 <= 25.
    float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}
// The upper bound of the integer Range is exclusive, so it draws 0 or 1 and both signs can occur.
int RandomSign() { return Engine::Random::Range(0, 2) == 0 ? -1 : 1; }

Vector3 LookAt2D(const Engine::Transform* t, Vector2 point) {
    Vector3 p = t->position();
    // Degrees about z, measured from the +x axis: a point straight above gives 90, one to the left
    // gives 180.
    return {0, 0, std::atan2(point.y - p.y, point.x - p.x) * RAD2DEG};
}

// Euler angles in degrees: pitch from the height over the horizontal distance, yaw from x over z.
// An offset of (0, 0, -1) gives yaw 0 and (0, 0, 1) gives 180, so yaw is counted from the -z side.
// The zero tests keep 0 / 0 out of atan, which would yield NaN.
Vector3 LookAtExtension(const Engine::Transform* t, Vector3 point) {
    Vector3 d = point - t->position();
    float x = d.y == 0.0f ? 0.0f : std::atan(d.y / std::sqrt(d.x * d.x + d.z * d.z));
    float y = d.x == 0.0f ? 0.0f : std::atan(d.x / d.z);
    if (d.z > 0.0f) y += Engine::Mathf::PI;
    return {x * RAD2DEG, y * RAD2DEG, 0};
}

Engine::Routine Move(Engine::Transform* t, Vector3 destination, float speed) {
    Engine::Ref<Engine::Transform> ref(t);
    for (;;) {
        // Tested again after each wait, because the transform can be destroyed between two frames.
        if (!ref) co_return;
        Vector3 p = ref->position();
        if ((p - destination).SqrMagnitude() < 0.00001f * 0.00001f) co_return;
        // MoveTowards stops at the destination rather than overshooting, so the distance test
        // above ends the routine on the following frame. With speed 0 it keeps waiting until the
        // transform is gone.
        ref->SetPosition(Vector3::MoveTowards(p, destination, speed * Engine::Time::deltaTime()));
        co_await Engine::NextFrame();
    }
}
}  // namespace Extensions

bool Utils::IsPointerOverUI() {
    for (const auto& touch : Engine::Input::touches())
        if (Engine::UI::EventSystem::IsPointerOverInterface(touch.fingerId)) return true;
    return false;
}

bool Utils::IsPointerOverUIObjectRaycast() {
    return Engine::UI::EventSystem::RaycastFirst(Engine::Input::mousePosition()).has_value();
}

// Measures the vector from `to` back to `from`, the reverse of Extensions::LookAt2D: a target
// straight above gives -90 here and 90 there.
float Utils::LookAt2D(Vector3 from, Vector3 to) { return std::atan2(from.y - to.y, from.x - to.x) * Extensions::RAD2DEG; }

std::shared_ptr<Engine::Sprite> SpriteUtils::GenerateSpriteFromArray(const std::vector<uint8_t>& bytes) {
    auto image = Engine::DecodeImage(bytes);
    // Bytes that can't be decoded give a null sprite, which callers must check for; GenerateSprite
    // passes it on and also returns null for bad base64.
    if (!image) return nullptr;
    auto texture = Engine::Texture2D::Create(std::move(*image));
    return Engine::Sprite::Create(texture,
                                  Engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                  {0.5f, 0.5f}, 100.0f);
}

std::shared_ptr<Engine::Sprite> SpriteUtils::GenerateSprite(const std::vector<uint8_t>& bytes) {
    return GenerateSpriteFromArray(bytes);
}

std::shared_ptr<Engine::Sprite> SpriteUtils::GenerateSprite(std::string_view base64) {
    auto bytes = Engine::Base64::Decode(base64);
    if (!bytes) return nullptr;
    return GenerateSpriteFromArray(*bytes);
}

void TweenUtils::KillIfValid(const Engine::TweenHandle& tween) {
    if (tween.IsActive()) tween.Kill(false);
}
