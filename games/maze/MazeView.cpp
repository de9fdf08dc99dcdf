/*
 * Builds the sequence that makes the maze's blocks appear. Active blocks are sorted by distance
 * from a starting point, thinned to one per spot, given sorting orders by row, then scaled up from
 * zero in that distance order. The call changes the blocks at once, before the sequence plays:
 * duplicates are deactivated and the rest shrunk to nothing.
 */
#include "games/maze/MazeView.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "games/maze/Block.h"
#include "games/maze/Cell.h"
#include "games/maze/CellsController.h"

namespace Maze {

Engine::Sequence MazeView::PlayBlocksAnimation() {
    std::vector<Block*> blocks;
    if (auto* cells = m_CellsController.Get())
        for (Block* b : cells->GetAllBlocks())
            if (b->gameObject()->activeInHierarchy()) blocks.push_back(b);
    const Engine::Vector3 from = m_From ? m_From->position() : transform()->position();
    auto distance = [from](const Block* b) {
        const Engine::Vector3 p = b->transform()->position();
        return std::hypot(p.x - from.x, p.y - from.y);
    };
    // Equally distant blocks keep their GetAllBlocks order, which also decides the one kept when
    // several share a spot exactly.
    std::stable_sort(blocks.begin(), blocks.end(), [&](const Block* a, const Block* b) { return distance(a) < distance(b); });

    // One block for each place: neighbouring cells put their corner posts on the same spot.
    std::vector<Block*> kept;
    for (Block* b : blocks) {
        const Engine::Vector3 p = b->transform()->position();
        const bool taken = std::any_of(kept.begin(), kept.end(), [&](const Block* k) {
            const Engine::Vector3 q = k->transform()->position();
            return std::abs(q.x - p.x) < 1e-4f && std::abs(q.y - p.y) < 1e-4f;
        });
        if (taken) b->gameObject()->SetActive(false);
        else kept.push_back(b);
    }
    // Rows from the top get sorting orders 0, 1, 2 ..., so lower rows draw in front.
    auto row = [](const Block* b) { return std::round(b->transform()->position().y * 1000.0f); };  // to a thousandth
    // Rounding gives posts at y 1.0004 and 1.0001 the same key, 1000; the descending order puts
    // the highest row first.
    std::map<float, int, std::greater<>> rows;
    for (Block* b : kept) rows.emplace(row(b), 0);
    int order = 0;
    for (auto& [y, k] : rows) k = order++;
    for (Block* b : kept) b->SetSortingOrder(rows[row(b)]);

    auto sequence = Engine::Sequence::Create();
    // With 0.3 s and 30 blocks a step is 0.01 s, so at factor 1 the block at index 10 starts at
    // 0.1 s, just as the one before it ends.
    const float step = kept.empty() ? 0.0f : m_FallDownDuration / static_cast<float>(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        Block* b = kept[i];
        // Read before the scale is zeroed, since it is the tween's target.
        const Engine::Vector3 scale = b->transform()->localScale();
        b->transform()->SetLocalScale({0, 0, 0});
        const float at = step * static_cast<float>(i) * m_TimeForNextBlockFall;
        sequence.Insert(at, Engine::Tween::Scale(b->transform(), {.to = scale, .duration = step, .ease = Engine::Ease::OutBack}));
        Engine::Ref<Block> ref = b;
        sequence.InsertCallback(at, [ref] {
            if (ref) ref->PlayParticle();
        });
    }
    Engine::Ref<MazeView> self = this;
    sequence.AppendCallback([self] {
        if (self) self->OnAnimationComplete.Invoke();
    });
    return sequence;
}

}  // namespace Maze
