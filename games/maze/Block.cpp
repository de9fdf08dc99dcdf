/*
 * Forwards the sorting order and the burst to two optional components; a missing one is skipped,
 * and the order then reads 0.
 */
#include "games/maze/Block.h"

#include "engine/render/SpriteRenderer.h"
#include "shell/particles/ParticleEffect.h"

namespace Maze {

int Block::SortingOrder() const {
    auto* r = m_SpriteRenderer.Get();
    return r ? r->sortingOrder : 0;
}

void Block::SetSortingOrder(int order) {
    if (auto* r = m_SpriteRenderer.Get()) r->sortingOrder = order;
}

void Block::PlayParticle() {
    if (auto* p = m_ParticleSystem.Get()) p->Play();
}

}  // namespace Maze
