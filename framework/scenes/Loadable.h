#pragma once
// Work that a scene switch waits for behind the loading screen: downloads, text tables, the update
// check. The loader keeps a pending list in order of registration; a runner made per switch
// handles the entries one after another and reports a smoothed progress.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "framework/scenes/SceneOffer.h"

namespace Zelq {

class ILoadable {
public:
    virtual ~ILoadable() = default;
    [[nodiscard]] virtual std::string identifier() const = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    [[nodiscard]] virtual float progress() const = 0;  // 0..1
    // The byte count text ("1.5/3.25 Mb"), or empty when there is none.
    [[nodiscard]] virtual std::string GetProgressBytesString() const = 0;
    // The routine the runner steps; an empty routine when there is nothing to step.
    virtual Engine::Routine GetEnumerator() = 0;
    virtual void Dispose() = 0;
    [[nodiscard]] virtual std::string ClassName() const { return "ILoadable"; }
};

// A loadable that is also a scene offer (priority 40): it can wait until a switch to one of the
// scenes that need it.
class LoadableObject : public ILoadable, public ISceneOffer, public std::enable_shared_from_this<LoadableObject> {
public:
    explicit LoadableObject(std::string identifier);

    [[nodiscard]] std::string identifier() const override { return m_Identifier; }
    [[nodiscard]] bool isDone() const override { return m_IsDone; }
    [[nodiscard]] float progress() const override { return 0.0f; }
    [[nodiscard]] std::string GetProgressBytesString() const override;
    Engine::Routine GetEnumerator() override;
    void Dispose() override { m_IsDone = true; }

    std::shared_ptr<LoadableObject> LoadForNextScene();
    std::shared_ptr<LoadableObject> Preload() { return LoadForNextScene(); }
    std::shared_ptr<LoadableObject> SetNecessaryAll() { return LoadForNextScene(); }
    std::shared_ptr<LoadableObject> LoadAsync();
    std::shared_ptr<LoadableObject> LoadOnZeroScene();
    std::shared_ptr<LoadableObject> SetNecessaryFor(const std::set<std::string>& necessary_for_scenes);
    std::shared_ptr<LoadableObject> ClearNecessaryAll();
    Engine::Routine GetDefaultLoader();
    [[nodiscard]] bool IsValidURL() const;
    // "current/total unit" with two decimals at most, in b, Kb, Mb or Gb.
    static std::string BytesToString(int64_t current, int64_t total);
    // "current unit" the same way, for a download whose length is not known.
    static std::string BytesToString(int64_t current);

    // The offer side.
    bool IsEmpty() override { return false; }
    bool IsValid() override { return !m_IsDone && m_DependentScenes.has_value(); }
    [[nodiscard]] int priority() const override { return 40; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    bool CanBeShown(const std::string&, const std::string&) override { return false; }
    std::set<std::string> ScenesList() override { return m_DependentScenes.value_or(std::set<std::string>{}); }
    std::string OfferScene() override { return {}; }
    [[nodiscard]] bool type() const override { return false; }
    [[nodiscard]] std::string ClassName() const override { return "Zelq.LoadableObject"; }

    [[nodiscard]] int loadMode() const { return m_LoadMode; }
    [[nodiscard]] bool loadPrepared() const { return m_LoadPrepared; }

protected:
    // The work itself.
    virtual Engine::Routine GetInstruction() = 0;
    int64_t content_length = 0;

private:
    std::string m_Identifier;
    bool m_IsDone = false;
    bool m_LoadPrepared = false;
    int m_LoadMode = 0;
    std::optional<std::set<std::string>> m_DependentScenes;
};

// A loadable over a routine; its progress rises from 0 to 1 every 3⅓ seconds of game time.
class LoadableEnumerator final : public LoadableObject {
public:
    LoadableEnumerator(std::function<Engine::Routine()> instruction, std::string identifier);
    [[nodiscard]] float progress() const override;

protected:
    Engine::Routine GetInstruction() override;

private:
    std::function<Engine::Routine()> m_Instruction;
};

// A loadable over an engine asynchronous operation.
class LoadableAsyncOperation final : public ILoadable, public std::enable_shared_from_this<LoadableAsyncOperation> {
public:
    explicit LoadableAsyncOperation(std::shared_ptr<Engine::AsyncOperation> operation);
    [[nodiscard]] std::string identifier() const override { return m_HashCode; }
    [[nodiscard]] bool isDone() const override { return m_Disposed || (m_Operation && m_Operation->isDone()); }
    [[nodiscard]] float progress() const override { return m_Operation ? m_Operation->progress() : 0.0f; }
    [[nodiscard]] std::string GetProgressBytesString() const override { return {}; }
    Engine::Routine GetEnumerator() override;
    void Dispose() override { m_Disposed = true; }
    void Reset() { m_Disposed = false; }
    // Runs at once when disposed, else when the operation completes; an empty callback is an argument error.
    std::shared_ptr<LoadableAsyncOperation> OnComplete(std::function<void(Engine::AsyncOperation&)> onComplete);
    std::shared_ptr<LoadableAsyncOperation> LoadForNextScene();
    [[nodiscard]] std::string ClassName() const override { return "Zelq.LoadableAsyncOperation"; }

private:
    std::shared_ptr<Engine::AsyncOperation> m_Operation;
    bool m_Disposed = false;
    std::string m_HashCode;
};

struct LoadableExtensions {
    static std::shared_ptr<LoadableAsyncOperation> OnComplete(std::shared_ptr<Engine::AsyncOperation> operation,
                                                              std::function<void(Engine::AsyncOperation&)> callback);
};

}  // namespace Zelq
