#include "colouring/engine/undo/UndoManager.h"

#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/analytics/AnalyticsWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Chromix::Canvas {

void SnapshotCommand::BeforeCommand() {
    auto* pool = undoManager->SnapshotPool;
    stateBefore = pool->GetCurrentSnapshotData();
    if (!stateBefore) stateBefore = pool->MakeSnapshot();
}

void SnapshotCommand::AfterCommand() {
    auto* pool = undoManager->SnapshotPool;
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
    for (auto& c : commandHistory)
        if (dynamic_cast<SnapshotCommand*>(c.get())) any = true;
    if (!any) {
        Engine::Log::Error("didn't remove any snapshots, probably cause an error here");
        return;
    }
    SnapshotPool->ReleaseFirstSnapshotSlot();
    const bool removingActive = m_HasActive && activeNode == commandHistory.begin();
    commandHistory.pop_front();
    if (removingActive) m_HasActive = false;
}

void UndoManager::RemoveAllSnapshotAfterActive() {
    if (!m_HasActive) return;
    while (!commandHistory.empty() && std::prev(commandHistory.end()) != activeNode) commandHistory.pop_back();
}

void UndoManager::AddNewCommandToHistory(std::shared_ptr<ICanvasCommand> command) {
    if (m_HasActive && std::next(activeNode) != commandHistory.end()) RemoveAllSnapshotAfterActive();
    else if (!m_HasActive && !commandHistory.empty()) commandHistory.clear();
    commandHistory.push_back(std::move(command));
    activeNode = std::prev(commandHistory.end());
    m_HasActive = true;
}

void UndoManager::Undo() {
    if (!m_HasActive) {
        Engine::Log::Warning("don't have undo");
        return;
    }
    AnalyticsWrapper::CustomEvent("Undo", {});
    (*activeNode)->Undo();
    if (activeNode == commandHistory.begin()) m_HasActive = false;
    else --activeNode;
}

void UndoManager::Redo() {
    if (m_HasActive && std::next(activeNode) == commandHistory.end()) {
        Engine::Log::Warning("don't have redo");
        return;
    }
    if (m_HasActive) {
        ++activeNode;
    } else {
        if (commandHistory.empty()) {
            Engine::Log::Warning("don't have redo");
            return;
        }
        activeNode = commandHistory.begin();
        m_HasActive = true;
    }
    AnalyticsWrapper::CustomEvent("Redo", {});
    (*activeNode)->Redo();
}

bool UndoManager::HasRedo() const {
    if (m_HasActive) return std::next(activeNode) != commandHistory.end();
    return !commandHistory.empty();
}

}  // namespace Chromix::Canvas
