/*
 * Pins down the life of game objects and components: the order of callbacks, when destruction
 * takes effect, how Ref handles go null, how transforms combine and what survives a scene load.
 * Recorder components add the names of their callbacks to the shared g_Calls list, and tests
 * compare that list with the expected order after stepping frames. The list outlives a single
 * test, so the fixture empties it in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {
std::vector<std::string> g_Calls;

// Writes "tag.Callback" to g_Calls. The tag is read at the time of the call, so changing it
// affects later entries and not those already written.
struct Recorder : Component {
    std::string tag = "r";
    void Awake() override { g_Calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_Calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_Calls.push_back(tag + ".Start"); }
    void Update() override { g_Calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_Calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_Calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(tag + ".OnDestroy"); }
};

class ObjectModel : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base setup, so that the list is empty when the test body starts.
        g_Calls.clear();
    }
};
}  // namespace

TEST_F(ObjectModel, LifecycleRunsInFrameOrder) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_Calls.clear();
    // Start runs once, ahead of the first Update, so two frames give five calls and not six.
    StepFrames(2);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
    g_Calls.clear();
    // While disabled, the component gets no Update or LateUpdate in the stepped frame. Enabling it
    // again calls OnEnable but does not repeat Awake.
    r->SetEnabled(false);
    StepFrames(1);
    r->SetEnabled(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(ObjectModel, BuildScopeDelaysAwakeUntilFieldsAreSet) {
    std::string seenInAwake;
    struct Reader : Component {
        std::string field;
        std::string* out = nullptr;
        void Awake() override { *out = field; }
    };
    {
        // Without the scope, Awake would run inside AddComponent, while out is still null, and
        // would write through it. The scope holds Awake back until its closing brace, when both
        // fields are set.
        BuildScope scope;
        auto* c = GameObject::Create("b")->AddComponent<Reader>();
        c->out = &seenInAwake;
        c->field = "set by builder";
    }
    EXPECT_EQ(seenInAwake, "set by builder");
}

TEST_F(ObjectModel, InactiveParentHoldsAwakeUntilActivated) {
    auto* parent = GameObject::Create("p");
    // Must come before the component is added, since on an active object Awake would run at once.
    // The child's own active flag is never touched; it is inactive because of its parent.
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_Calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(ObjectModel, RefsReadNullAfterEndOfFrameDestroy) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    auto* comp = child->AddComponent<Recorder>();
    Ref<GameObject> pRef(parent), cRef(child);
    Ref<Recorder> compRef(comp);
    Ref<Transform> tRef(child->transform());

    // Destroying the parent takes the child, its components and its transform along, so all four
    // refs have to go null together.
    Destroy(parent);
    EXPECT_TRUE(pRef) << "destruction waits for the end of the frame";
    g_Calls.clear();
    StepFrames(1);
    EXPECT_FALSE(pRef);
    EXPECT_FALSE(cRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(tRef);
    // Destroy was called before this frame, yet the frame still runs in full for the doomed
    // component. OnDisable and OnDestroy come after LateUpdate.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));

    // A new object reusing the slot does not revive old refs.
    auto* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(pRef);
    EXPECT_NE(pRef.Get(), fresh);
}

TEST_F(ObjectModel, DestroyedComponentLeavesObjectAlive) {
    auto* go = GameObject::Create("g");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Destroy(r);
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(ObjectModel, DelayedDestroyFollowsScaledTime) {
    auto* go = GameObject::Create("g");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s delay; two more make about 0.517
    // s. Frame 30 lands on the limit itself, where rounding could decide either way, so nothing is
    // checked there.
    StepFrames(29, 1.0f / 60.0f);
    EXPECT_TRUE(ref);
    StepFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectModel, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            // Without this flag another Recorder would be added in each frame, and the list
            // expected for the second frame would not match.
            spawned = true;
            auto* r = gameObject()->AddComponent<Recorder>();
            // Set after AddComponent has already run Awake and OnEnable, so those two are recorded
            // under "r" and the calls from the next frame on under "late".
            r->tag = "late";
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    StepFrames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"})) << "Awake runs inside AddComponent";
    g_Calls.clear();
    StepFrames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(ObjectModel, ThrowingUpdateIsLoggedAndOthersRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>();
    StepFrames(1);
    EXPECT_TRUE(Logs().Contains("runtime_error: boom"));
    // Searched for rather than compared as a full list, because what matters is that the Recorder
    // still got its Update in the frame where the other component threw.
    EXPECT_NE(std::find(g_Calls.begin(), g_Calls.end(), "r.Update"), g_Calls.end());
}

TEST_F(ObjectModel, TransformsComposeAndReparentKeepsWorldPosition) {
    auto* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // the parent's (10, 0) to (10, 2).
    Vector3 w = child->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // With true the world position is kept, so the child's local values have to take over what the
    // parent gave it. The parent's turn of 90 degrees is now the child's own.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-4);
}

TEST_F(ObjectModel, RectTransformFollowsAnchorsOfParent) {
    auto* root = GameObject::CreateUI("canvas");
    root->rectTransform()->SetRootSize({1920, 1080});
    auto* panel = GameObject::CreateUI("panel", root->transform());
    auto* rt = panel->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({-100, 200});
    rt->SetAnchoredPosition({0, 20});
    // The anchors span the parent's full width at its bottom edge, and the size delta is added to
    // that span: 1920 - 100 = 1820 wide, 0 + 200 = 200 high.
    Rect r = rt->rect();
    EXPECT_FLOAT_EQ(r.width, 1820);
    EXPECT_FLOAT_EQ(r.height, 200);
    // Pivot at the bottom centre, 20 px above the parent's bottom edge.
    EXPECT_FLOAT_EQ(rt->localPosition().x, 0);
    // Positions are measured from the middle of the root, whose bottom edge lies at -1080 / 2 =
    // -540. Adding the 20 px offset gives -520.
    EXPECT_FLOAT_EQ(rt->localPosition().y, -540 + 20);
}

TEST_F(ObjectModel, PersistentObjectsSurviveSingleLoads) {
    SceneManager::Register("One", [] { GameObject::Create("in one"); });
    SceneManager::Register("Two", [] { GameObject::Create("in two"); });
    SceneManager::LoadSceneImmediate("One");
    auto* keep = GameObject::Create("keep");
    // The object is created while "One" is the active scene and would be unloaded with it. This
    // call moves it to the persistent scene, which a single load leaves alone.
    DontDestroyOnLoad(keep);
    Ref<GameObject> inOne(GameObject::Find("in one"));
    SceneManager::LoadSceneImmediate("Two");
    EXPECT_FALSE(inOne);
    EXPECT_EQ(GameObject::Find("keep"), keep);
    EXPECT_EQ(keep->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
}
