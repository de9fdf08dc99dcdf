#pragma once
// A toy button that blows a burst of bubbles with a sound. A press while its bubbles still fly does
// nothing, not even the darker colour.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"

namespace Engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace MusicalInstruments {

class BubbleButton : public Engine::Component, public Engine::IMouseDown, public Engine::IMouseUp, public Engine::IMouseExit {
public:
    std::string m_Sound;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_ParticleSystems;
    Engine::Ref<Engine::SpriteRenderer> m_MainButtonImage;
    Engine::Color m_PressedColor{0.5f, 0.5f, 0.5f, 1};

    [[nodiscard]] bool IsBlowing() const;

    void OnMouseDown() override;
    void OnMouseUp() override { Release(); }
    void OnMouseExit() override { Release(); }

private:
    void Release();
};

}  // namespace MusicalInstruments
