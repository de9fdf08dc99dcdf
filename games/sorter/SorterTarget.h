#pragma once
// A place an item belongs: an allowed item that touches it flies onto it; when one has landed the
// target's sparkles play for a second and its "filled" object shows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace Sorter {

class SorterItem;

class SorterTarget : public Engine::Component, public Engine::ITriggerEnter2D {
public:
    std::vector<Engine::Ref<SorterItem>> m_AllowedToCollect;
    Engine::Ref<Engine::ParticleSystem> m_Particle;  // optional
    Engine::Ref<Engine::GameObject> m_SwitchObject;  // optional; shown once filled

    // Hidden, and the filled object hidden.
    void Reload();
    [[nodiscard]] bool Accepts(const SorterItem* item) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void Filled();
};

}  // namespace Sorter
