#pragma once
// Undo and redo of whole gestures. Each gesture is a command that remembers the snapshot before it
// and the snapshot after it; undo copies the one before back into the canvas, redo the one after.
#include <list>
#include <memory>

#include "colouring/engine/undo/SnapshotPool.h"
#include "engine/core/Object.h"

namespace Chromix::Controllers {
class CanvasController;
}

namespace Chromix::Canvas {

class UndoManager;

class ICanvasCommand {
public:
    virtual ~ICanvasCommand() = default;
    virtual void BeforeCommand() = 0;
    virtual void AfterCommand() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Whether the command holds slots of the snapshot ring (asked without a type search).
    [[nodiscard]] virtual bool HoldsSnapshots() const { return false; }
};

class SnapshotCommand : public ICanvasCommand {
public:
    explicit SnapshotCommand(UndoManager* manager) : undoManager(manager) {}
    UndoManager* undoManager;
    SnapshotData* stateBefore = nullptr;
    SnapshotData* stateAfter = nullptr;

    void BeforeCommand() override;
    void AfterCommand() override;
    void Undo() override;
    void Redo() override;
    [[nodiscard]] bool HoldsSnapshots() const override { return true; }
};

class UndoManager {
public:
    // Uses (adding when missing) the snapshot pool on the canvas camera's object.
    UndoManager(Controllers::CanvasController* canvas, int historySize);
    // A manager over a given pool (tests and tools without a canvas).
    explicit UndoManager(Canvas::SnapshotPool* pool);

    Engine::Ref<Canvas::SnapshotPool> SnapshotPool;

    void Undo();
    void Redo();
    // The page as it opened is the first stroke's state before: taken once the page is loaded or
    // cleared (no slot is taken when one is held), so the first touch does not read the whole page.
    void TakeOpeningSnapshot();
    void AddNewCommandToHistory(std::shared_ptr<ICanvasCommand> command);
    void RemoveFirstSnapshotFromHistory();
    void RemoveAllSnapshotAfterActive();
    [[nodiscard]] bool HasUndo() const { return m_HasActive; }
    [[nodiscard]] bool HasRedo() const;
    [[nodiscard]] size_t CommandCount() const { return m_CommandHistory.size(); }

private:
    std::list<std::shared_ptr<ICanvasCommand>> m_CommandHistory;
    std::list<std::shared_ptr<ICanvasCommand>>::iterator m_ActiveNode;
    bool m_HasActive = false;
};

}  // namespace Chromix::Canvas
