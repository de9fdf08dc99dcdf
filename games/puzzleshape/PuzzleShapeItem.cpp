/*
 * Watches the shapes of one picture and reports when all are in. Enabling it hands out shuffled
 * colours, subscribes to each shape and turns the light off; each placement then rechecks the
 * whole set, and the one that completes it raises the class-wide event and schedules the light.
 */
#include "games/puzzleshape/PuzzleShapeItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "framework/utils/Utils.h"
#include "games/puzzleshape/PuzzlePart.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace PuzzleShape {

Engine::Event<>& PuzzleShapeItem::OnPuzzleComplete() {
    static Engine::ClassWide<Engine::Event<>> event([](Engine::Event<>& e) { e.RemoveAllListeners(); });
    return *event;
}

bool PuzzleShapeItem::IsComplete() const {
    // Empty references are skipped and cannot hold up completion.
    for (auto& ref : m_PuzzleParts)
        if (auto* part = ref.Get(); part && !part->IsCollect()) return false;
    return true;
}

void PuzzleShapeItem::ShowLight(bool on) {
    if (auto* light = m_Light.Get()) light->SetActive(on);
}

void PuzzleShapeItem::OnEnable() {
    Zelq::Utils::ShuffleThis(m_ColorForParts);
    for (size_t i = 0; i < m_PuzzleParts.size(); ++i) {
        auto* part = m_PuzzleParts[i].Get();
        if (!part) continue;
        part->OnPuzzlePlace.AddListener(Engine::Delegate<>::Bind(this, &PuzzleShapeItem::OnPuzzlePlace));
        // Colours repeat when shapes outnumber them: with 3 colours, the shape at index 4 gets
        // colour 4 % 3 = 1.
        if (!m_ColorForParts.empty()) part->SetColor(m_ColorForParts[i % m_ColorForParts.size()]);
    }
    ShowLight(false);
}

void PuzzleShapeItem::OnDisable() {
    for (auto& ref : m_PuzzleParts)
        if (auto* part = ref.Get())
            part->OnPuzzlePlace.RemoveListener(Engine::Delegate<>::Bind(this, &PuzzleShapeItem::OnPuzzlePlace));
    ShowLight(false);
}

void PuzzleShapeItem::OnPuzzlePlace() {
    if (!IsComplete()) return;
    CoroutineExtensions::DelayedCall(this, LIGHT_DELAY, [this] { ShowLight(true); });
    OnPuzzleComplete().Invoke();
}

}  // namespace PuzzleShape
