#pragma once
// One blade of a music spinner: two tinted pictures and its sparkles.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace MusicSpinnerGame {

struct SpinnerBladeColor {
    Engine::Color m_MainColor = Engine::Color::white();
    Engine::Color m_SecondColor = Engine::Color::white();
    [[nodiscard]] Engine::Color MainColor() const { return m_MainColor; }
    [[nodiscard]] Engine::Color SecondColor() const { return m_SecondColor; }
};

class SpinnerBlade : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> m_MainSprite;
    Engine::Ref<Engine::SpriteRenderer> m_SecondSprite;
    Engine::Ref<Engine::ParticleSystem> m_Particle;

    void SetColor(const SpinnerBladeColor& color);
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);  // the main picture
    void PlayParticle();
    void StopParticle();
};

}  // namespace MusicSpinnerGame
