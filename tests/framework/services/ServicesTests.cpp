/*
 * Tests AgentObject, which keeps one instance per type, and NextFrameCall, which collects actions
 * and runs them at a later frame step. An agent placed in a scene goes with that scene, while one
 * made by CheckAgent sits on the host object of ServiceContainer in the persistent scene.
 * NextFrameCall needs a host to run its queue; actions may be posted from other threads but run on
 * the main one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "framework/services/AgentObject.h"
#include "framework/services/NextFrameCall.h"
#include "support/EngineTest.h"

using namespace Zelq;
using Engine::Action;

namespace {
struct Listener : AgentObject<Listener> {};
}  // namespace

class Services : public ZelqTest::EngineTest {};

TEST_F(Services, FirstInstanceWinsAcrossScenes) {
    Engine::SceneManager::Register("A", [] { Engine::GameObject::Create("a")->AddComponent<Listener>(); });
    Engine::SceneManager::Register("B", [] { Engine::GameObject::Create("b")->AddComponent<Listener>(); });
    Engine::SceneManager::LoadSceneImmediate("A");
    Listener* first = Listener::Instance();
    ASSERT_NE(first, nullptr);
    // Additive loading keeps scene A and its Listener alive, so the second one meets a filled
    // slot.
    Engine::SceneManager::LoadSceneImmediate("B", Engine::LoadSceneMode::Additive);
    EXPECT_EQ(Listener::Instance(), first);
    auto* b = Engine::GameObject::Find("b");
    ASSERT_NE(b, nullptr) << "the duplicate's object stays";
    EXPECT_EQ(b->GetComponent<Listener>(), nullptr) << "only its component goes";
}

TEST_F(Services, SlotEmptiesWithItsSceneAndRefillsOnTheHost) {
    Engine::SceneManager::Register("A", [] { Engine::GameObject::Create("a")->AddComponent<Listener>(); });
    Engine::SceneManager::Register("Empty", [] {});
    Engine::SceneManager::LoadSceneImmediate("A");
    // A load without Additive drops scene A, and its Listener with it, which empties the slot.
    Engine::SceneManager::LoadSceneImmediate("Empty");
    EXPECT_EQ(Listener::Instance(), nullptr);
    Listener::CheckAgent();
    ASSERT_NE(Listener::Instance(), nullptr);
    EXPECT_EQ(Listener::Instance()->gameObject(), ServiceContainer::gameObject());
    EXPECT_EQ(ServiceContainer::gameObject()->scene(), Engine::SceneManager::PersistentScene());
}

TEST_F(Services, HostCannotBeDestroyed) {
    auto* host = ServiceContainer::gameObject();
    Listener::Destroy(host);
    // One frame passes before the check, so a destroy put off to the end of the frame would show.
    StepFrames(1);
    EXPECT_EQ(ServiceContainer::gameObject(), host);
    EXPECT_TRUE(Logs().Contains("It is impossible to destroy a service container!"));
}

TEST_F(Services, MissingTemplateWarnsWithTheTypeName) {
    EXPECT_FALSE(Listener::CheckUIAgent("Nowhere/Fade"));
    EXPECT_TRUE(Logs().Contains(": Prefab not found to path Nowhere/Fade"));
}

TEST_F(Services, UiCopiesAtTheBeginningGoBeneathEarlierOnes) {
    Engine::Resources::RegisterTemplate("T/One", [](Engine::Transform* p) { return Engine::GameObject::CreateUI("one", p); });
    Engine::Resources::RegisterTemplate("T/Two", [](Engine::Transform* p) { return Engine::GameObject::CreateUI("two", p); });
    ServiceContainer::InstantiateUI("T/One");
    // With true the copy goes in at index 0, so two stands before one although it was made later.
    ServiceContainer::InstantiateUI("T/Two", true);
    auto* canvas = ServiceContainer::canvas();
    EXPECT_EQ(canvas->gameObject()->name(), "ServiceCanvas");
    EXPECT_EQ(canvas->GetChild(0)->name(), "two");
    EXPECT_EQ(canvas->GetChild(1)->name(), "one");
}

class NextFrame : public ZelqTest::EngineTest {};

TEST_F(NextFrame, TenSavesInOneFrameCostOneSave) {
    int before = Engine::PlayerPrefs::SaveCount();
    for (int i = 0; i < 10; ++i) NextFrameCall::SavePrefs();
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), before);
    StepFrames(1);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), before + 1);
    StepFrames(1);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), before + 1);
}

TEST_F(NextFrame, SaveAskedInsideADrainRunsAtTheFollowingStep) {
    int before = Engine::PlayerPrefs::SaveCount();
    // The save is posted while the queue is being run, so it waits for the next step; the first
    // step leaves the count unchanged.
    NextFrameCall::Add(Action([] { NextFrameCall::SavePrefs(); }));
    StepFrames(1);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), before);
    StepFrames(1);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), before + 1);
}

TEST_F(NextFrame, SelfRepostingActionRunsOncePerStep) {
    int runs = 0;
    Action self;
    self = Action([&] {
        ++runs;
        // Posts itself again from inside the run. If a step ran the queue until it was empty, this
        // would not end; three steps give 3 runs.
        NextFrameCall::Add(self);
    });
    NextFrameCall::Add(self);
    StepFrames(3);
    EXPECT_EQ(runs, 3);
}

TEST_F(NextFrame, FailingActionIsLoggedAndTheOthersRun) {
    std::vector<int> ran;
    NextFrameCall::Add(Action([&] { ran.push_back(1); }));
    NextFrameCall::Add(Action([&] { throw std::logic_error("oops"); }));
    NextFrameCall::Add(Action([&] { ran.push_back(3); }));
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(Logs().Count(Engine::LogType::Exception), 1);
    // The logged text holds the exception's type name and its message.
    EXPECT_EQ(Logs().Messages(Engine::LogType::Exception)[0], "NextFrameCall logic_error - oops");
}

TEST_F(NextFrame, NullActionIsRefusedAndLeavesNothingPending) {
    NextFrameCall::Add(Action{});
    EXPECT_TRUE(Logs().Contains("NextFrameCall Please remove call to empty Action"));
    EXPECT_FALSE(NextFrameCall::IsPending());
}

TEST_F(NextFrame, WorkerPostsRunOnTheMainThreadInOrder) {
    std::vector<int> order;
    NextFrameCall::Add(Action([&] { order.push_back(0); }));  // makes the host on the main thread
    std::thread worker([&] {
        // The action captures i by value, since the loop variable has moved on before the action
        // runs on the main thread.
        for (int i = 1; i <= 50; ++i)
            NextFrameCall::Add(Action([&order, i] {
                EXPECT_TRUE(Engine::Application::IsMainThread());
                order.push_back(i);
            }));
    });
    worker.join();
    StepFrames(1);
    ASSERT_EQ(order.size(), 51u);
    for (int i = 0; i <= 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

TEST_F(NextFrame, WorkerPostsWhileTheMainThreadCreatesObjects) {
    // The host must exist before the worker posts; a worker's post without one logs an
    // InvalidOperationException, which the last check rules out.
    NextFrameCall::CheckAgent();
    std::atomic<int> ran{0};
    std::atomic<bool> go{false};
    std::thread worker([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 500; ++i) NextFrameCall::Add(Action([&ran] { ++ran; }));
    });
    // Releases the worker so that its 500 posts can overlap the object creation below.
    go = true;
    for (int i = 0; i < 500; ++i) Engine::GameObject::Create("grows the object list");
    worker.join();
    StepFrames(1);
    EXPECT_EQ(ran, 500);
    EXPECT_FALSE(Logs().Contains("NextFrameCall InvalidOperationException"));
}

TEST_F(NextFrame, PostFromAWorkerBeforeAnyHostWaitsForTheHost) {
    bool ran = false;
    std::thread([&] { NextFrameCall::Add(Action([&] { ran = true; })); }).join();
    // The worker's post logs an exception because there is no host, but the action stays queued
    // and runs once CheckAgent has made one.
    EXPECT_TRUE(Logs().Contains("NextFrameCall InvalidOperationException"));
    StepFrames(1);
    EXPECT_FALSE(ran) << "no host yet";
    NextFrameCall::CheckAgent();
    StepFrames(1);
    EXPECT_TRUE(ran);
}

TEST_F(NextFrame, OneTimeCallsAreNotQueuedTwice) {
    int runs = 0;
    Action a = [&] { ++runs; };
    NextFrameCall::AddOneTimeCall(a);
    // A second post of the same Action is dropped while the first is still waiting, so the action
    // runs once.
    NextFrameCall::AddOneTimeCall(a);
    EXPECT_TRUE(NextFrameCall::Contains(a));
    StepFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(NextFrameCall::Contains(a));
}
