/*
 * Simulates particles as pooled child images. Play and the distance trail both feed Emit, which
 * fills a free slot and draws its first frame through Apply; Update then moves and redraws the
 * living ones. Disabling the object clears everything, so each enable starts without old
 * particles.
 */
#include "shell/congratulation/UIParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void UIParticleSystem::OnEnable() {
    // Forgets the old position, so a jump made while disabled neither emits a trail nor shifts
    // particles.
    m_HasLast = false;
    if (playOnEnable) Play();
}

void UIParticleSystem::OnDisable() { Clear(); }

void UIParticleSystem::Play() {
    m_Clock.Start(rateOverTime > 0.0f);
    Emit(burstCount);
}

void UIParticleSystem::Stop() { m_Clock.Stop(); }

void UIParticleSystem::Clear() {
    m_Clock.Stop();
    m_Particles.Clear();
}

void UIParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        // The callback builds a new child for the pool. A reused slot still carries its previous
        // life, so everything below is set again on each emission.
        Particle& p = m_Particles.Free([this] {
            auto* go = Engine::GameObject::CreateUI("Particle", transform());
            go->AddComponent<Engine::UI::Image>()->raycastTarget = false;
            return go;
        });
        // A full-circle angle and a separate speed give each direction the same chance.
        const float angle = Engine::Random::Range(0.0f, 2.0f * Engine::Mathf::PI);
        const float speed = Engine::Random::Range(minSpeed, maxSpeed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.color = colors.empty() ? Engine::Color::white()
                                 : colors[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(colors.size())))];
        p.age = 0.0f;
        p.lifetime = lifetime;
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
    // A lifetime of zero or less counts as fully aged, which also avoids dividing by zero. With
    // the default sizes, an age of 0.3 out of 0.6 gives t = 0.5, a side of 25 and half the
    // colour's alpha.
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
    // Children move along with the object, so subtracting its movement holds them in place: if the
    // object goes 10 right, each particle's anchored position goes 10 left.
    const Engine::Vector2 stay = stayWhereEmitted ? moved : Engine::Vector2{};
    // Ageing comes before both emissions below, so new particles are first drawn at age zero in
    // the centre.
    m_Particles.Age(dt, [&](Particle& p, Engine::GameObject* go) {
        auto* rt = go->rectTransform();
        rt->SetAnchoredPosition(rt->anchoredPosition() + p.velocity * dt - stay);
        Apply(p);
    });
    if (rateOverDistance > 0.0f) {
        // Whole particles are emitted and the fraction is carried over: 250 units at a rate of 3
        // owe 7.5, so 7 go out and 0.5 stays. After a jump owing 40, the cap lets out 20 and the
        // carry is cut to 1, so the backlog does not spill into later frames.
        m_DistanceCarry += moved.Magnitude() / 100.0f * rateOverDistance;
        const int due = std::min(static_cast<int>(m_DistanceCarry), MAX_PER_FRAME);
        m_DistanceCarry = std::min(m_DistanceCarry - static_cast<float>(due), 1.0f);
        if (due > 0) Emit(due);
    }
    if (const int due = m_Clock.Step(dt, rateOverTime, duration); due > 0) Emit(due);
}
