/*
 * Turns the settings in main into moving child sprites. Emit takes a slot from m_Particles, which
 * reuses dead ones first, and fills it with random motion and looks. Update ages the slots, moves
 * the survivors and passes each to Apply, which writes its state to the child's transform and
 * renderer. Separately, m_Clock says how many new particles a frame is due.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void ParticleSystem::OnEnable() {
    if (main.playOnEnable) Play();
}

void ParticleSystem::OnDisable() { Clear(); }

void ParticleSystem::Play() {
    m_Clock.Start(true);
    Emit(main.burstCount);
}

void ParticleSystem::Clear() {
    m_Clock.Stop();
    m_Particles.Clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform()->position();
    const float middle = std::atan2(main.direction.y, main.direction.x);
    // Half the spread goes to each side of the middle: 90 degrees around (0, 1) gives angles from
    // 45 to 135.
    const float half = main.spreadDegrees * Mathf::Deg2Rad * 0.5f;
    for (int i = 0; i < count; ++i) {
        // This reference holds only until the next Free, which may grow the vector and move its
        // slots.
        Particle& p = m_Particles.Free([this] {
            auto* go = GameObject::Create("Particle", transform());
            go->AddComponent<SpriteRenderer>();
            return go;
        });
        const float angle = middle + Random::Range(-half, half);
        const float speed = Random::Range(main.minSpeed, main.maxSpeed);
        p.position = {origin.x, origin.y};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.spin = Random::Range(-main.maxSpinDegrees, main.maxSpinDegrees);
        p.angle = Random::Range(0.0f, 360.0f);
        // The floor keeps Apply from dividing by zero. The defaults give 0.8 * 1 * (0.7..1), so
        // 0.56 to 0.8 seconds.
        p.lifetime =
            std::max(0.01f, main.startLifetime * main.startLifetimeMultiplier * Random::Range(1.0f - main.lifetimeSpread, 1.0f));
        p.color = main.colors.empty() ? Color::white()
                                      : main.colors[static_cast<size_t>(Random::Range(0, static_cast<int>(main.colors.size())))];
        p.age = 0;
        p.alive = true;
        auto* go = p.object.Get();
        if (auto* r = go->GetComponent<SpriteRenderer>()) {
            r->SetSprite(main.sprite);
            r->sortingLayerName = main.sortingLayerName;
            r->sortingOrder = main.sortingOrder;
        }
        go->SetActive(true);
        // Placed now, since a reused child would otherwise show where its last life ended until
        // the next Update.
        Apply(p);
    }
}

void ParticleSystem::Apply(Particle& p) const {
    auto* go = p.object.Get();
    if (!go) return;
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    const float side = main.startSize + (main.endSize - main.startSize) * t;
    const float z = transform()->position().z;
    go->transform()->SetPosition({p.position.x, p.position.y, z});
    go->transform()->SetEulerAngles({0, 0, p.angle});
    // The sprite.s own size is its pixels over its pixels-per-unit; scale it to `side` units.
    float spriteSide = 1;
    if (auto* r = go->GetComponent<SpriteRenderer>(); r && r->sprite()) spriteSide = std::max(r->sprite()->size().x, 1e-3f);
    const Vector3 parentScale = transform()->lossyScale();
    const float s = side / spriteSide;
    // Dividing by the parent's scale keeps `side` in world units: side 0.4 with a sprite 2 wide
    // gives s = 0.2, and under a parent scaled by 2 a local scale of 0.1.
    go->transform()->SetLocalScale({s / std::max(parentScale.x, 1e-3f), s / std::max(parentScale.y, 1e-3f), 1});
    Color c = p.color;
    if (main.fadeOut) c.a *= 1.0f - t;
    if (auto* r = go->GetComponent<SpriteRenderer>()) r->color = c;
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    // Emit must stay out of this callback, as a new slot could reallocate the vector being looped
    // over.
    m_Particles.Age(dt, [&](Particle& p, GameObject*) {
        p.velocity = p.velocity + main.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
        Apply(p);
    });
    // The emission runs for its duration even without a rate, so the system reads as playing.
    if (const int due = m_Clock.Step(dt, main.rateOverTime, std::max(main.duration, 1e-6f)); due > 0) Emit(due);
}

}  // namespace Engine
