#include "shell/congratulation/UIParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void UIParticleSystem::OnEnable() {
    m_HasLast = false;
    if (playOnEnable) Play();
}

void UIParticleSystem::OnDisable() { Clear(); }

void UIParticleSystem::Play() {
    m_Emitting = rateOverTime > 0.0f;
    m_EmitTime = 0.0f;
    m_EmitCarry = 0.0f;
    Emit(burstCount);
}

void UIParticleSystem::Stop() { m_Emitting = false; }

void UIParticleSystem::Clear() {
    m_Emitting = false;
    for (auto& p : m_Particles) {
        p.alive = false;
        if (auto* go = p.object.Get()) go->SetActive(false);
    }
}

int UIParticleSystem::AliveCount() const {
    int n = 0;
    for (const auto& p : m_Particles) n += p.alive && p.object ? 1 : 0;
    return n;
}

UIParticleSystem::Particle& UIParticleSystem::FreeParticle() {
    for (auto& p : m_Particles)
        if (!p.alive && p.object) return p;
    auto* go = Engine::GameObject::CreateUI("Particle", transform());
    auto* image = go->AddComponent<Engine::UI::Image>();
    image->raycastTarget = false;
    m_Particles.push_back(Particle{go});
    return m_Particles.back();
}

void UIParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Particle& p = FreeParticle();
        const float angle = Engine::Random::Range(0.0f, 2.0f * Engine::Mathf::PI);
        const float speed = Engine::Random::Range(minSpeed, maxSpeed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.color = colors.empty() ? Engine::Color::white()
                                 : colors[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(colors.size())))];
        p.age = 0.0f;
        p.alive = true;
        auto* go = p.object.Get();
        go->rectTransform()->SetAnchoredPosition({0, 0});
        if (auto* image = go->GetComponent<Engine::UI::Image>()) image->SetSprite(sprite);
        go->SetActive(true);
        Apply(p);
    }
}

void UIParticleSystem::Apply(Particle& p) const {
    auto* go = p.object.Get();
    if (!go) return;
    const float t = lifetime > 0.0f ? Engine::Mathf::Clamp01(p.age / lifetime) : 1.0f;
    const float side = startSize + (endSize - startSize) * t;
    go->rectTransform()->SetSizeDelta({side, side});
    Engine::Color c = p.color;
    if (fadeOut) c.a *= 1.0f - t;
    if (auto* image = go->GetComponent<Engine::UI::Image>()) image->SetColor(c);
}

void UIParticleSystem::Update() {
    const float dt = Engine::Time::deltaTime();
    // How far the object moved since the last update, in its own units.
    const Engine::Vector3 now = transform()->position();
    Engine::Vector2 moved{};
    if (m_HasLast) {
        const Engine::Vector3 d = transform()->InverseTransformDirection(now - m_Last);
        moved = {d.x, d.y};
    }
    m_Last = now;
    m_HasLast = true;
    for (auto& p : m_Particles) {
        if (!p.alive) continue;
        auto* go = p.object.Get();
        if (!go) {
            p.alive = false;
            continue;
        }
        p.age += dt;
        if (p.age >= lifetime) {
            p.alive = false;
            go->SetActive(false);
            continue;
        }
        auto* rt = go->rectTransform();
        rt->SetAnchoredPosition(rt->anchoredPosition() + p.velocity * dt - (stayWhereEmitted ? moved : Engine::Vector2{}));
        Apply(p);
    }
    if (rateOverDistance > 0.0f) {
        m_DistanceCarry += moved.Magnitude() / 100.0f * rateOverDistance;
        const int due = std::min(static_cast<int>(m_DistanceCarry), MAX_PER_FRAME);
        m_DistanceCarry = std::min(m_DistanceCarry - static_cast<float>(due), 1.0f);
        if (due > 0) Emit(due);
    }
    if (!m_Emitting) return;
    m_EmitTime += dt;
    m_EmitCarry += rateOverTime * dt;
    const int due = static_cast<int>(m_EmitCarry);
    m_EmitCarry -= static_cast<float>(due);
    if (due > 0) Emit(due);
    if (duration > 0.0f && m_EmitTime >= duration) m_Emitting = false;
}
