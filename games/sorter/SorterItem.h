#pragma once
// A picture the child drags onto its target. Reaching the target (its trigger) takes the item out
// of the child's hand and flies it into place; a bell rings when it lands and OnSortComplete is
// raised. While dragged, its pictures are drawn above everything else of the game.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class SpriteRenderer;
}
namespace PlayIC {
class DragNDrop2D;
}

namespace Sorter {

class SorterItem : public Engine::Component {
public:
    Engine::Ref<PlayIC::DragNDrop2D> m_DragNDrop2D;  // on the item's own object when not set
    Engine::Ref<Engine::Transform> m_Target;         // where the item flies to
    float m_SequenceDuration = 0.5f;                 // seconds of the flight
    int m_OrderInDrag = 200;                         // sorting order while dragged

    bool IsSorted = false;
    Engine::Event<> OnSortComplete;

    // The drag component's home marker, in world space.
    [[nodiscard]] Engine::Vector3 DefaultPosition() const;
    void SetDefaultPosition(Engine::Vector3 world);
    [[nodiscard]] bool IsFlying() const { return m_Flying; }

    // Ends any drag and flies to the target; once per reload.
    void MoveToTarget();
    // Back to the start: draggable, hidden, unsorted, at home.
    void Reload();

    void Awake() override;
    void OnDestroy() override;

private:
    void BeginDrag(PlayIC::DragNDrop2D*);
    void EndDrag(PlayIC::DragNDrop2D*);
    void RestoreOrder();

    Engine::Sequence m_ToTargetSequence;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_Renderers;  // the item's own sorting group
    std::vector<int> m_DefaultOrder;
    bool m_Flying = false;
};

}  // namespace Sorter
