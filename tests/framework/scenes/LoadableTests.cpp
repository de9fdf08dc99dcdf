/*
 * Tests how queued work holds up a scene switch, how its progress is reported, and how the loader
 * goes on when that work throws. The loadables at the top are coroutines measured in frames: a
 * test queues them, calls SwitchToScene and steps frames until IsLoadingLevel turns false. The
 * fixture starts in InitScene, because LoadOnZeroScene waits there for the next switch but starts
 * at once elsewhere. The list of loadables is static and shared through SceneLoaderBase, so tests
 * read it to see what was queued.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/scenes/Loadable.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "support/EngineTest.h"

using namespace Zelq;
using namespace Zelq::SceneManagement;

namespace {
class CountingLoadable : public LoadableObject {
public:
    CountingLoadable(std::string id, int frames) : LoadableObject(std::move(id)), m_Frames(frames) {}
    // Work of zero frames reports 1 here, which avoids dividing by zero; with 4 frames, done at 1
    // gives 0.25.
    float progress() const override { return m_Frames ? static_cast<float>(done) / static_cast<float>(m_Frames) : 1.0f; }
    int runs = 0;
    int done = 0;
    void SetLength(int64_t bytes) { content_length = bytes; }

protected:
    // Each start sets done back to 0, and done rises after the awaited frame, so 2 frames give
    // progress 0, 0.5 and then 1.
    Engine::Routine GetInstruction() override {
        ++runs;
        for (done = 0; done < m_Frames;) {
            co_await Engine::NextFrame();
            ++done;
        }
    }

private:
    int m_Frames;
};

// Work that fails after `frames` frames.
class FailingLoadable : public LoadableObject {
public:
    FailingLoadable(std::string id, int frames) : LoadableObject(std::move(id)), m_Frames(frames) {}

protected:
    Engine::Routine GetInstruction() override {
        for (int i = 0; i < m_Frames; ++i) co_await Engine::NextFrame();
        throw std::runtime_error("download broke");
    }

private:
    int m_Frames;
};

// The bare interface, whose enumerator throws on its second step.
class ThrowingEntry : public ILoadable {
public:
    std::string identifier() const override { return "bare"; }
    bool isDone() const override { return m_Done; }
    float progress() const override { return 0; }
    std::string GetProgressBytesString() const override { return {}; }
    Engine::Routine GetEnumerator() override { return Work(); }
    // Nothing else sets m_Done: after the throw, isDone turns true only if someone disposes the
    // entry, and the failure test relies on that.
    void Dispose() override { m_Done = true; }

private:
    static Engine::Routine Work() {
        co_await Engine::NextFrame();
        throw std::runtime_error("bad entry");
    }
    bool m_Done = false;
};

// Work that ends in its first step by dropping its owner's only reference (a cached download).
class SelfReleasing : public LoadableObject {
public:
    explicit SelfReleasing(std::shared_ptr<LoadableObject>* owner) : LoadableObject("self"), m_Owner(owner) {}

protected:
    Engine::Routine GetInstruction() override {
        // This may destroy the loadable while its own coroutine is running, unless the caller that
        // started it holds a reference. Nothing of the object is touched after the reset.
        m_Owner->reset();
        co_return;
    }

private:
    // Points at the test's own shared_ptr. A copy held here would be a second reference and keep
    // the object alive by itself.
    std::shared_ptr<LoadableObject>* m_Owner;
};

class Loadables : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::SceneManager::Register("InitScene", [] {});
        Engine::SceneManager::Register("MainMenu", [] {});
        Engine::SceneManager::LoadSceneImmediate("InitScene");
    }
};
}  // namespace

TEST(BytesToString, FormatsLikeTheDownloadNote) {
    // Both numbers are divided by 1024 * 1024: 1572864 gives 1.5 and 3407872 gives 3.25.
    EXPECT_EQ(LoadableObject::BytesToString(1572864, 3407872), "1.5/3.25 Mb");
    // The total picks the unit for both parts, so 1536 bytes, about 0.0015 Mb, is shown as 0 and
    // not as 1.5 Kb.
    EXPECT_EQ(LoadableObject::BytesToString(1536, 3407872), "0/3.25 Mb");
    EXPECT_EQ(LoadableObject::BytesToString(512, 1000), "512/1000 b");
    EXPECT_EQ(LoadableObject::BytesToString(1024, 2048), "1/2 Kb");
    // Without a length: the bytes so far alone.
    EXPECT_EQ(LoadableObject::BytesToString(17920), "17.5 Kb");
    EXPECT_EQ(LoadableObject::BytesToString(153), "153 b");
}

TEST_F(Loadables, StartingSurvivesWorkThatReleasesTheLoadableAtOnce) {
    Engine::SceneManager::LoadSceneImmediate("MainMenu");  // outside the zero scene both start at once
    for (bool zeroScene : {false, true}) {
        std::shared_ptr<LoadableObject> owner;
        // The object gets the address of the pointer that owns it, so owner must be declared
        // before the object is made.
        owner = std::make_shared<SelfReleasing>(&owner);
        LoadableObject* raw = owner.get();
        auto kept = zeroScene ? raw->LoadOnZeroScene() : raw->LoadAsync();
        // Empty with no frame stepped, which shows that the first step of the work runs inside the
        // start call.
        EXPECT_FALSE(owner);
        EXPECT_EQ(kept.get(), raw);  // alive until the caller lets go
        SceneLoaderBase::LoadableList().clear();
    }
}

TEST_F(Loadables, DoneLoadableIsNotAddedAndTheSameOneRunsOnce) {
    auto l = std::make_shared<CountingLoadable>("a", 2);
    l->LoadForNextScene();
    l->LoadForNextScene();
    EXPECT_EQ(SceneLoaderBase::LoadableList().size(), 2u);
    SceneLoaderBase::SwitchToScene("MainMenu");
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); });
    EXPECT_EQ(l->runs, 1);
    EXPECT_TRUE(l->isDone());
    l->LoadForNextScene();
    EXPECT_TRUE(SceneLoaderBase::LoadableList().empty());
    EXPECT_TRUE(Logs().Contains("LoadableObject already loaded, but you try call LoadForNextScene()."));
}

TEST_F(Loadables, LoadablesDelayTheSceneLoadAndProgressIsSmoothed) {
    auto l = std::make_shared<CountingLoadable>("slow", 30);
    l->LoadForNextScene();
    std::vector<float> progress;
    auto sub = SceneLoaderBase::OnLoadProgressChange().Subscribe([&](float p) { progress.push_back(p); });
    SceneLoaderBase::SwitchToScene("MainMenu");
    StepFrames(20);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "InitScene");
    // The loop starts at 2, which leaves the step from the first report to the second unchecked.
    // Later steps may rise by at most 1/60, with 1e-5 allowed for float rounding.
    for (size_t i = 2; i < progress.size(); ++i) EXPECT_LE(progress[i] - progress[i - 1], 1.0f / 60.0f + 1e-5f);
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); });
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(Loadables, RunnerStartsAtTheFirstUnfinishedEntry) {
    auto a = std::make_shared<CountingLoadable>("a", 1);
    auto b = std::make_shared<CountingLoadable>("b", 1);
    auto c = std::make_shared<CountingLoadable>("c", 1);
    a->LoadForNextScene();
    b->LoadForNextScene();
    c->LoadForNextScene();
    // Disposed before it ran, this entry counts as finished, so its run count stays 0 while the
    // other two run.
    a->Dispose();
    std::vector<float> progress;
    auto sub = SceneLoaderBase::OnLoadProgressChange().Subscribe([&](float p) { progress.push_back(p); });
    SceneLoaderBase::SwitchToScene("MainMenu");
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); });
    EXPECT_EQ(a->runs, 0);
    EXPECT_EQ(b->runs, 1);
    EXPECT_EQ(c->runs, 1);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_GT(progress[1], 0.0f);
}

TEST_F(Loadables, FailedWorkCountsAsDoneAndTheSwitchCompletes) {
    auto failing = std::make_shared<FailingLoadable>("https://example.org/broken.bundle", 2);
    auto after = std::make_shared<CountingLoadable>("after", 1);
    auto bare = std::make_shared<ThrowingEntry>();
    failing->LoadForNextScene();
    // ThrowingEntry is no LoadableObject and has no LoadForNextScene, so it is added directly,
    // between the other two. That puts a failing entry of each kind before the good one.
    SceneLoaderBase::AddLoadable(bare);
    after->LoadForNextScene();
    SceneLoaderBase::SwitchToScene("MainMenu");
    // The frame limit turns a switch that hangs on failed work into a test failure.
    ASSERT_TRUE(StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 600));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_TRUE(failing->isDone());
    EXPECT_TRUE(bare->isDone());
    EXPECT_EQ(after->runs, 1) << "the entries after a failed one still run";
    EXPECT_TRUE(Logs().Contains("Loadable https://example.org/broken.bundle failed; the scene switch goes on without it"));
    EXPECT_TRUE(Logs().Contains("Loadable bare failed; the scene switch goes on without it"));
}

TEST_F(Loadables, FailedWorkStartedAheadDoesNotHoldTheNextSwitch) {
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    auto failing = std::make_shared<FailingLoadable>("ahead", 1);
    failing->LoadOnZeroScene();  // outside InitScene: starts at once, and the next switch waits for it
    SceneLoaderBase::SwitchToScene("InitScene");
    ASSERT_TRUE(StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 600));
    EXPECT_TRUE(failing->isDone());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "InitScene");
}

TEST_F(Loadables, LoadOnZeroSceneWaitsForTheFirstSwitchOnlyInInitScene) {
    auto l = std::make_shared<CountingLoadable>("zero", 1);
    l->LoadOnZeroScene();
    StepFrames(3);
    EXPECT_EQ(l->runs, 0);
    SceneLoaderBase::SwitchToScene("MainMenu");
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); });
    EXPECT_EQ(l->runs, 1);

    auto m = std::make_shared<CountingLoadable>("elsewhere", 1);
    m->LoadOnZeroScene();
    // No frame is stepped here, so the run counted comes from the call itself.
    EXPECT_EQ(m->runs, 1) << "outside InitScene it starts at once";
}

TEST_F(Loadables, DownloadNoteReadsBytesThenTheNoteAndHidesAtTheEnd) {
    std::vector<std::string> texts;
    bool hidden = false;
    auto& hooks = LoaderHooks::Get();
    hooks.isCurrentLanguageRussian = [] { return true; };
    // Showing clears the flag, so hidden is true at the end only if the note was hidden after it
    // was last shown.
    hooks.showDownloadNote = [&](const std::string&) { hidden = false; };
    hooks.setDownloadNoteText = [&](const std::string& t) { texts.push_back(t); };
    hooks.hideDownloadNote = [&] { hidden = true; };
    auto l = std::make_shared<CountingLoadable>("bytes", 4);
    l->SetLength(3407872);
    l->LoadForNextScene();
    SceneLoaderBase::SwitchToScene("MainMenu");
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); });
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "0/3.25 Mb Пожалуйста, подождите, скачивается обновление.");
    // One frame of four is a quarter of 3.25 Mb, 0.8125, shown with two decimals.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0.81/3.25 Mb Пожалуйста, подождите, скачивается обновление."), texts.end());
    EXPECT_TRUE(hidden);
}

TEST_F(Loadables, NecessaryForWaitsAsAnOfferUntilASwitchToItsScene) {
    auto l = std::make_shared<CountingLoadable>("bundle", 1);
    // There is no LoadForNextScene call: naming the scene is what registers the work, and a switch
    // to MainMenu leaves it unstarted.
    l->SetNecessaryFor({"Maze"});
    Engine::SceneManager::Register("Maze", [] {});
    SceneLoaderBase::SwitchToScene("MainMenu");
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); });
    EXPECT_EQ(l->runs, 0);
    SceneLoaderBase::SwitchToScene("Maze");
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); });
    EXPECT_EQ(l->runs, 1);
}

TEST_F(Loadables, AsyncOperationWrapperCallsBackWhenDone) {
    Engine::SceneManager::Register("Extra", [] {});
    auto op = Engine::SceneManager::LoadSceneAsync("Extra", Engine::LoadSceneMode::Additive);
    bool called = false;
    auto wrapper = LoadableExtensions::OnComplete(op, [&](Engine::AsyncOperation&) { called = true; });
    EXPECT_FALSE(wrapper->identifier().empty());
    StepUntil([&] { return called; }, 10);
    EXPECT_TRUE(called);
    // A null callback is refused with an exception even though the operation has already finished.
    EXPECT_THROW(wrapper->OnComplete(nullptr), Engine::ArgumentNullException);
}
