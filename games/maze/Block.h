#pragma once
// A decoration of a maze cell (a post where walls meet, a bush): its picture and a little burst.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class SpriteRenderer;
}
class ParticleEffect;

namespace Maze {

class Block : public Engine::Component {
public:
    Engine::Ref<ParticleEffect> m_ParticleSystem;
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;

    [[nodiscard]] int SortingOrder() const;
    void SetSortingOrder(int order);
    void PlayParticle();
};

}  // namespace Maze
