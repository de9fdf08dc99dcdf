/*
 * Plays one flash as a single sequence on a reusable object: Play resets the transform and sprite,
 * shows the object, and leaves the tweens to hide it at the end. The caller gets the sequence and
 * may append its own steps.
 */
#include "games/fireworks/Firework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/utils/Utils.h"

namespace Fireworks {

Engine::Sequence Firework::Play(Engine::Vector3 spawnPosition) {
    auto* t = transform();
    t->SetLocalScale({0, 0, 0});
    t->SetEulerAngles({0, 0, 0});
    t->SetPosition(spawnPosition);
    Engine::Ref<Engine::SpriteRenderer> renderer = m_SpriteRenderer;
    if (auto* r = renderer.Get()) {
        Engine::Color colour = m_Colors.empty() ? Engine::Color::white() : Zelq::Utils::GetRandomElement(m_Colors);
        // Only the colour's red, green and blue count: alpha starts at 0 and the tween takes it to
        // 1.
        colour.a = 0;
        r->color = colour;
        if (!m_Sprites.empty()) r->SetSprite(Zelq::Utils::GetRandomElement(m_Sprites));
    }
    // Shown only after the reset, so the last burst's pose and colour do not appear.
    gameObject()->SetActive(true);

    const auto alpha = [renderer](float to, float duration) {
        return Engine::Tween::To<float>([renderer] { return renderer ? renderer->color.a : 0.0f; },
                                        [renderer](float a) {
                                            if (auto* r = renderer.Get()) r->color.a = a;
                                        },
                                        to, duration, renderer.Get());
    };
    // With m_Duration 1 the swell takes 0 to 0.33 s and the fade 0.33 to 0.67 s; the turn,
    // inserted at 0, lasts the full second and so sets the sequence's length.
    const float third = m_Duration / 3;
    const float angle = Engine::Random::Range(-m_Angle, m_Angle);
    auto sequence = Engine::Sequence::Create();
    sequence.SetTarget(gameObject());
    sequence.Append(Engine::Tween::Scale(t, {.to = {m_TargetScale, m_TargetScale, m_TargetScale}, .duration = third}))
        .Join(alpha(1, third))
        .Append(alpha(0, third))
        .Insert(0, Engine::Tween::Rotate(t, {.to = {0, 0, angle}, .duration = m_Duration, .ease = Engine::Ease::OutQuint}));
    Engine::Ref<Engine::GameObject> self = gameObject();
    sequence.OnComplete([self] {
        if (auto* go = self.Get()) go->SetActive(false);
    });
    return sequence;
}

}  // namespace Fireworks
