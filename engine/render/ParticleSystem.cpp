#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() { Clear(); }

void ParticleSystem::Play() {
    m_Emitting = true;
    m_EmitTime = 0;
    m_EmitCarry = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { m_Emitting = false; }

void ParticleSystem::Clear() {
    m_Emitting = false;
    for (auto& p : m_Particles) {
        p.alive = false;
        if (auto* go = p.object.Get()) go->SetActive(false);
    }
}

int ParticleSystem::AliveCount() const {
    return static_cast<int>(
        std::count_if(m_Particles.begin(), m_Particles.end(), [](const Particle& p) { return p.alive && p.object; }));
}

ParticleSystem::Particle& ParticleSystem::FreeParticle() {
    for (auto& p : m_Particles)
        if (!p.alive && p.object) return p;
    auto* go = GameObject::Create("Particle", transform());
    go->AddComponent<SpriteRenderer>();
    m_Particles.push_back(Particle{go});
    return m_Particles.back();
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform()->position();
    const float middle = std::atan2(direction.y, direction.x);
    const float half = spreadDegrees * Mathf::Deg2Rad * 0.5f;
    for (int i = 0; i < count; ++i) {
        Particle& p = FreeParticle();
        const float angle = middle + Random::Range(-half, half);
        const float speed = Random::Range(minSpeed, maxSpeed);
        p.position = {origin.x, origin.y};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.spin = Random::Range(-maxSpinDegrees, maxSpinDegrees);
        p.angle = Random::Range(0.0f, 360.0f);
        p.lifetime = std::max(0.01f, startLifetime * startLifetimeMultiplier * Random::Range(1.0f - lifetimeSpread, 1.0f));
        p.color =
            colors.empty() ? Color::white() : colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
        p.age = 0;
        p.alive = true;
        auto* go = p.object.Get();
        if (auto* r = go->GetComponent<SpriteRenderer>()) {
            r->SetSprite(sprite);
            r->sortingLayerName = sortingLayerName;
            r->sortingOrder = sortingOrder;
        }
        go->SetActive(true);
        Apply(p);
    }
}

void ParticleSystem::Apply(Particle& p) const {
    auto* go = p.object.Get();
    if (!go) return;
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    const float side = startSize + (endSize - startSize) * t;
    const float z = transform()->position().z;
    go->transform()->SetPosition({p.position.x, p.position.y, z});
    go->transform()->SetEulerAngles({0, 0, p.angle});
    // The sprite's own size is its pixels over its pixels-per-unit; scale it to `side` units.
    float spriteSide = 1;
    if (auto* r = go->GetComponent<SpriteRenderer>(); r && r->sprite()) spriteSide = std::max(r->sprite()->size().x, 1e-3f);
    const Vector3 parentScale = transform()->lossyScale();
    const float s = side / spriteSide;
    go->transform()->SetLocalScale({s / std::max(parentScale.x, 1e-3f), s / std::max(parentScale.y, 1e-3f), 1});
    Color c = p.color;
    if (fadeOut) c.a *= 1.0f - t;
    if (auto* r = go->GetComponent<SpriteRenderer>()) r->color = c;
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (auto& p : m_Particles) {
        if (!p.alive) continue;
        auto* go = p.object.Get();
        if (!go) {
            p.alive = false;
            continue;
        }
        p.age += dt;
        if (p.age >= p.lifetime) {
            p.alive = false;
            go->SetActive(false);
            continue;
        }
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
        Apply(p);
    }
    if (!m_Emitting) return;
    m_EmitTime += dt;
    m_EmitCarry += rateOverTime * dt;
    const int due = static_cast<int>(m_EmitCarry);
    m_EmitCarry -= static_cast<float>(due);
    if (due > 0) Emit(due);
    if (m_EmitTime >= duration) m_Emitting = false;
}

}  // namespace Engine
