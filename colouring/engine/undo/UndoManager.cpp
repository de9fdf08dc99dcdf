/*
 * Keeps a list of commands in which m_ActiveNode marks the last command applied. Undo runs the
 * active command and then steps back, while Redo steps forward and then runs the command it lands
 * on. A false m_HasActive stands for the position before the first node, and the iterator may be
 * read only while the flag is true. Commands take their snapshots from the pool, and when its
 * order id reaches the maximum the oldest command is dropped to make room.
 */
#include "colouring/engine/undo/UndoManager.h"

#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/analytics/AnalyticsWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Chromix::Canvas {

// Reuses the pool's current snapshot as the state before the gesture and makes a new one only when
// there is none, which saves a slot and a copy.
void SnapshotCommand::BeforeCommand() {
    auto* pool = undoManager->SnapshotPool.Get();
    stateBefore = pool->GetCurrentSnapshotData();
    if (!stateBefore) stateBefore = pool->MakeSnapshot();
}

void SnapshotCommand::AfterCommand() {
    auto* pool = undoManager->SnapshotPool.Get();
    // The oldest slot has to be released before MakeSnapshot below asks for another.
    if (pool->snapshotOrderId == pool->maxSnapshotId) undoManager->RemoveFirstSnapshotFromHistory();
    stateAfter = pool->MakeSnapshot();
}

void UndoManager::TakeOpeningSnapshot() {
    if (SnapshotPool && !SnapshotPool->GetCurrentSnapshotData()) (void)SnapshotPool->MakeSnapshot();
}

void SnapshotCommand::Undo() { undoManager->SnapshotPool->Undo(stateBefore); }
void SnapshotCommand::Redo() { undoManager->SnapshotPool->Redo(stateAfter); }

UndoManager::UndoManager(Controllers::CanvasController* canvas, int historySize) {
    auto* cam = canvas ? canvas->CanvasCameraController.Get() : nullptr;
    if (!cam) {
        Engine::Log::Error("UndoManager: the canvas has no canvas camera");
        return;
    }
    SnapshotPool = cam->GetComponent<Canvas::SnapshotPool>();
    if (!SnapshotPool) SnapshotPool = cam->gameObject()->AddComponent<Canvas::SnapshotPool>();
    SnapshotPool->Init(historySize);
}

UndoManager::UndoManager(Canvas::SnapshotPool* pool) : SnapshotPool(pool) {}

void UndoManager::RemoveFirstSnapshotFromHistory() {
    bool any = false;
    for (auto& c : m_CommandHistory)
        if (c->HoldsSnapshots()) any = true;
    if (!any) {
        Engine::Log::Error("didn't remove any snapshots, probably cause an error here");
        return;
    }
    SnapshotPool->ReleaseFirstSnapshotSlot();
    // Compared before pop_front, because erasing the first node invalidates an iterator that
    // points at it.
    const bool removingActive = m_HasActive && m_ActiveNode == m_CommandHistory.begin();
    m_CommandHistory.pop_front();
    if (removingActive) m_HasActive = false;
}

void UndoManager::RemoveAllSnapshotAfterActive() {
    if (!m_HasActive) return;
    while (!m_CommandHistory.empty() && std::prev(m_CommandHistory.end()) != m_ActiveNode) m_CommandHistory.pop_back();
}

void UndoManager::AddNewCommandToHistory(std::shared_ptr<ICanvasCommand> command) {
    // With A, B, C in the list and A active, B and C are dropped before D goes in, which leaves A,
    // D. When everything has been undone no node is active, so the whole list is redo history and
    // is cleared.
    if (m_HasActive && std::next(m_ActiveNode) != m_CommandHistory.end()) RemoveAllSnapshotAfterActive();
    else if (!m_HasActive && !m_CommandHistory.empty()) m_CommandHistory.clear();
    m_CommandHistory.push_back(std::move(command));
    m_ActiveNode = std::prev(m_CommandHistory.end());
    m_HasActive = true;
}

void UndoManager::Undo() {
    if (!m_HasActive) {
        Engine::Log::Warning("don't have undo");
        return;
    }
    AnalyticsWrapper::CustomEvent("Undo", {});
    (*m_ActiveNode)->Undo();
    // The first node has nothing before it to step to, so the flag is cleared; the node stays in
    // the list for Redo.
    if (m_ActiveNode == m_CommandHistory.begin()) m_HasActive = false;
    else --m_ActiveNode;
}

void UndoManager::Redo() {
    if (m_HasActive && std::next(m_ActiveNode) == m_CommandHistory.end()) {
        Engine::Log::Warning("don't have redo");
        return;
    }
    if (m_HasActive) {
        ++m_ActiveNode;
    } else {
        if (m_CommandHistory.empty()) {
            Engine::Log::Warning("don't have redo");
            return;
        }
        // Everything was undone, so redo starts again from the oldest command.
        m_ActiveNode = m_CommandHistory.begin();
        m_HasActive = true;
    }
    AnalyticsWrapper::CustomEvent("Redo", {});
    (*m_ActiveNode)->Redo();
}

bool UndoManager::HasRedo() const {
    if (m_HasActive) return std::next(m_ActiveNode) != m_CommandHistory.end();
    return !m_CommandHistory.empty();
}

}  // namespace Chromix::Canvas
