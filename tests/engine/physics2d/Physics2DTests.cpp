/*
 * Steps small scenes through the engine's frames and checks the 2D queries, trigger callbacks,
 * pointer callbacks and spring joint. Make hangs a Recorder beside each collider, and all
 * Recorders of a test append to the fixture's one log, so a comparison with the whole list checks
 * order, receivers and the absence of extra calls at once. Tests clear the log between phases so
 * that each list holds just the events since then. Queries need no frame: they are asked right
 * after a change, while triggers, pointers and the spring move on only when frames are stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/PointerEvents.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

// Records every trigger and pointer callback of its object as "<object>:<event>[:<other>]".
class Recorder : public Component,
                 public ITriggerEnter2D,
                 public ITriggerStay2D,
                 public ITriggerExit2D,
                 public IMouseDown,
                 public IMouseUp,
                 public IMouseUpAsButton,
                 public IMouseEnter,
                 public IMouseExit,
                 public IMouseOver,
                 public IMouseDrag,
                 public UI::IPointerDownHandler,
                 public UI::IPointerClickHandler {
public:
    // Borrowed from the fixture, which outlives the frames. Add dereferences it unchecked, so it
    // must be set before the first callback; Make does so right after adding the component.
    std::vector<std::string>* log = nullptr;
    bool mouseOver = true;  // OnMouseOver and OnMouseDrag every frame are noisy; off when not wanted
    void Add(const std::string& what) { log->push_back(name() + ":" + what); }
    // The other collider can be gone when an exit is delivered, and then arrives as null; the text
    // "null" keeps that case visible in the log.
    static std::string Name(Collider2D* c) { return c ? c->name() : "null"; }
    void OnTriggerEnter2D(Collider2D* o) override { Add("enter:" + Name(o)); }
    void OnTriggerStay2D(Collider2D* o) override { Add("stay:" + Name(o)); }
    void OnTriggerExit2D(Collider2D* o) override { Add("exit:" + Name(o)); }
    void OnMouseDown() override { Add("down"); }
    void OnMouseUp() override { Add("up"); }
    void OnMouseUpAsButton() override { Add("upAsButton"); }
    void OnMouseEnter() override { Add("mouseEnter"); }
    void OnMouseExit() override { Add("mouseExit"); }
    void OnMouseOver() override {
        if (mouseOver) Add("over");
    }
    void OnMouseDrag() override {
        if (mouseOver) Add("drag");
    }
    // Logged beside the OnMouse callbacks so that the order between the two families is fixed too:
    // "down" comes before "pointerDown", "upAsButton" before "pointerClick".
    void OnPointerDown(UI::PointerEventData&) override { Add("pointerDown"); }
    void OnPointerClick(UI::PointerEventData&) override { Add("pointerClick"); }
};

class Physics : public ZelqTest::EngineTest {
protected:
    // Returns the collider; its Recorder is reached with GetComponent. The position is set before
    // the collider is added, so the collider never exists at another place.
    template <class C>
    C* Make(const std::string& name, Vector3 pos) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* rec = go->AddComponent<Recorder>();
        rec->log = &log;
        return go->AddComponent<C>();
    }
    // Pointer tests call this first: a pointer position is in screen pixels and needs the camera
    // to become a world point. At z -10 it looks from the low z side, so a smaller z is nearer to
    // it.
    void MakeCamera() {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        go->AddComponent<Camera>();  // 1280x720, 72 pixels per unit, origin at the centre
    }
    // Frames of one fixed step each, so every frame checks the triggers once.
    void FixedStep(int frames = 1) { StepFrames(frames, Time::fixedDeltaTime()); }
    // The inverse of the mapping of the camera from MakeCamera, and right for that camera alone.
    // World (1.5, 0) becomes 640 + 1.5 * 72 = 748, 360.
    static Vector2 ScreenOf(Vector2 world) { return {640 + world.x * 72, 360 + world.y * 72}; }
    // Shared by every Recorder of a test, so the order across objects shows. Each test gets a new
    // fixture and starts with it empty.
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Physics, PointQueriesFindEveryShapeAndFollowTransforms) {
    auto* box = Make<BoxCollider2D>("box", {0, 0, 0});
    box->size = {2, 1};
    auto* circle = Make<CircleCollider2D>("circle", {3, 0, 0});
    circle->radius = 0.5f;
    circle->transform()->SetLocalScale({2, 1, 1});  // radius follows the larger scale: 1
    auto* poly = Make<PolygonCollider2D>("poly", {0, 3, 0});
    poly->points = {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};  // concave: a notch at the top
    struct Case {
        Vector2 p;
        std::vector<std::string> hits;
    };
    // Each shape is probed just inside and just outside. The circle's edge would lie at x 3.5
    // without the scale, so 3.9 hits only if the radius became 1. The polygon's points are local:
    // (1, 4.5) is (1, 1.5) there, in the notch above its (1, 1) corner, and (2, 3) is exactly its
    // corner (2, 0), so the border counts as inside.
    const Case cases[] = {
        {{0.9f, 0.4f}, {"box"}},  {{1.1f, 0}, {}},    {{3.9f, 0}, {"circle"}},  {{4.1f, 0}, {}},
        {{0.5f, 3.5f}, {"poly"}}, {{1.0f, 4.5f}, {}}, {{1.0f, 3.2f}, {"poly"}}, {{2, 3}, {"poly"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (auto* col : Physics2D::OverlapPointAll(c.p)) names.push_back(col->name());
        EXPECT_EQ(names, c.hits) << c.p.x << "," << c.p.y;
    }
    // No frame is stepped after the turn, so the queries must read the transform as it stands now.
    // The half extents have swapped to 0.5 by 1, which puts (0, 0.9) inside and (0.9, 0) outside.
    box->transform()->SetEulerAngles({0, 0, 90});  // now 1 wide, 2 tall
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.9f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), nullptr);
    box->offset = {0, 5};  // local offset, turned with the object: lands at (-5, 0)
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), box);
}

TEST_F(Physics, DisabledCollidersTriggerFilterAndLayersLeaveQueries) {
    // Both shapes contain the origin, so whatever leaves a result was removed by the filter under
    // test and not by its position.
    auto* a = Make<BoxCollider2D>("a", {0, 0, 0});
    auto* b = Make<CircleCollider2D>("b", {0, 0, 0});
    b->isTrigger = true;
    b->gameObject()->SetLayer(3);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
    // The mask has one bit per layer: 1 << 3 admits layer 3 alone, and a, whose layer was not
    // changed, drops out.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, 1 << 3), std::vector<Collider2D*>{b});
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), std::vector<Collider2D*>{a});
    // Switched back on before the last check; otherwise b would be missing there as a trigger,
    // whatever SetActive did. The setting belongs to Physics2D as a whole, not to one query.
    Physics2D::SetQueriesHitTriggers(true);
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

TEST_F(Physics, RaysReportHitsNearestFirstAndZeroLengthRaysActAsPointQueries) {
    auto* near = Make<BoxCollider2D>("near", {2, 0, 0});
    auto* far = Make<CircleCollider2D>("far", {5, 0, 0});
    Make<BoxCollider2D>("aside", {3, 3, 0});
    // The box at x 2 is one unit wide, so the ray enters at 1.5; the circle at 5 with radius 0.5
    // is entered at 4.5. The fraction is the distance over the ray's length, 1.5 / 10 = 0.15, and
    // the normal points back against the ray. The box at y 3 is not on the way.
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, 0.15f, 1e-4f);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 10));   // wrong way
    // A ray that starts inside a collider hits it at once, at distance 0, instead of reporting the
    // far side where it would leave.
    auto inside = Physics2D::Raycast({2, 0}, {0, 1}, 10);
    EXPECT_EQ(inside.collider, near);
    EXPECT_EQ(inside.distance, 0);
    // A zero direction cannot be normalised, so the point itself is tested: (5, 0.2) lies within
    // 0.5 of the circle's centre.
    auto zero = Physics2D::RaycastAll({5, 0.2f}, {0, 0}, 0);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].collider, far);
}

TEST_F(Physics, TriggersReportEnterStayAndExitInOrderOncePerFixedStep) {
    auto* zone = Make<BoxCollider2D>("zone", {0, 0, 0});
    // Only the zone is a trigger, and one trigger in a pair is enough for both sides to be told.
    // The zone covers -1 to 1 on both axes, with the circles starting well outside.
    zone->isTrigger = true;
    zone->size = {2, 2};
    auto* walker = Make<CircleCollider2D>("walker", {5, 0, 0});
    auto* other = Make<CircleCollider2D>("other", {-5, 0, 0});
    FixedStep();
    EXPECT_TRUE(log.empty());

    walker->transform()->SetPosition({0.5f, 0, 0});
    FixedStep();
    // The step that finds a new overlap reports the enter alone; stays begin with the next step.
    // The zone is told before the circle.
    EXPECT_EQ(log, (std::vector<std::string>{"zone:enter:walker", "walker:enter:zone"}));
    log.clear();
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"zone:stay:walker", "walker:stay:zone"}));
    log.clear();
    // Leaving and entering in one frame: exits come first.
    walker->transform()->SetPosition({5, 0, 0});
    // Both circles have moved before the frame runs, so a single check finds one pair ended and
    // one begun.
    other->transform()->SetPosition({0, 0, 0});
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"zone:exit:walker", "walker:exit:zone", "zone:enter:other", "other:enter:zone"}));
    log.clear();
    // Nothing is checked while the game is paused.
    Time::SetTimeScale(0);
    // The circle leaves while time stands still. The pair is kept as it was, and its exit comes
    // with the first step after time runs again, so the event is late but not lost.
    other->transform()->SetPosition({-5, 0, 0});
    FixedStep(2);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1);
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"zone:exit:other", "other:exit:zone"}));
    log.clear();
    // A long frame runs several fixed steps, each with its own check; a short one may run none.
    other->transform()->SetPosition({0, 0, 0});
    // Two fixed steps fit into this one frame: the first check finds the enter, the second already
    // a stay.
    StepFrames(1, Time::fixedDeltaTime() * 2);
    EXPECT_EQ(log, (std::vector<std::string>{"zone:enter:other", "other:enter:zone", "zone:stay:other", "other:stay:zone"}));
}

TEST_F(Physics, DisablingOrDestroyingASideEndsThePairWithAnExit) {
    auto* zone = Make<BoxCollider2D>("zone", {0, 0, 0});
    zone->isTrigger = true;
    // The circles and the solid box overlap each other as well as the zone, but only pairs with
    // the zone may appear in the log.
    auto* a = Make<CircleCollider2D>("a", {0, 0, 0});
    auto* b = Make<CircleCollider2D>("b", {0.1f, 0, 0});
    Make<BoxCollider2D>("solid", {0, 0.2f, 0});  // two solid colliders never pair with each other
    FixedStep();
    log.clear();
    // Disabling works at once: the next check ends the pair. The object is still alive, so its own
    // Recorder hears the exit too and both names are known.
    a->SetEnabled(false);
    Destroy(b->gameObject());
    FixedStep();  // b is destroyed at the end of this frame
    EXPECT_EQ(log, (std::vector<std::string>{"zone:exit:a", "a:exit:zone", "zone:stay:b", "b:stay:zone", "zone:stay:solid",
                                             "solid:stay:zone"}));
    log.clear();
    FixedStep();
    // With b's object gone its Recorder is gone as well, so one line stands where a pair usually
    // logs two, and the zone gets null for the other side.
    EXPECT_EQ(log, (std::vector<std::string>{"zone:exit:null", "zone:stay:solid", "solid:stay:zone"}));
}

TEST_F(Physics, PointerEventsReachTheTopmostColliderUnderThePointer) {
    MakeCamera();
    auto* back = Make<BoxCollider2D>("back", {0, 0, 1});
    // Four by four at z 1, behind the unit box at z 0. The back box reaches x 2 and the front one
    // 0.5, so a pointer at x 1.5 is over the back box alone.
    back->size = {4, 4};
    auto* front = Make<BoxCollider2D>("front", {0, 0, 0});
    front->GetComponent<Recorder>()->mouseOver = false;
    back->GetComponent<Recorder>()->mouseOver = false;
    Input::QueuePointerDown(0, ScreenOf({0, 0}));
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"front:mouseEnter", "front:down", "front:pointerDown"}));
    log.clear();
    // The button is still held. Hovering passes to the back box, which gets no "down", while the
    // press stays with the front box.
    Input::QueuePointerMove(0, ScreenOf({1.5f, 0}));  // off the front box, still over the back one
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"front:mouseExit", "back:mouseEnter"}));
    log.clear();
    Input::QueuePointerUp(0, ScreenOf({1.5f, 0}));
    StepFrames(1);
    // The release goes to the object that took the press, wherever the pointer is by then. Being
    // off that object, it makes neither "upAsButton" nor "pointerClick". Hovering ends with the
    // release, hence the back box's exit.
    EXPECT_EQ(log, (std::vector<std::string>{"front:up", "back:mouseExit"})) << "no click away from the press";
    log.clear();

    Input::QueuePointerDown(0, ScreenOf({0.1f, 0.1f}));
    StepFrames(1);
    // The pointer moved 0.1 units, about 7 pixels, but is still over the pressed box, so this
    // release counts as a click.
    Input::QueuePointerUp(0, ScreenOf({0.2f, 0.1f}));
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"front:mouseEnter", "front:down", "front:pointerDown", "front:up",
                                             "front:upAsButton", "front:pointerClick", "front:mouseExit"}));
}

TEST_F(Physics, OverAndDragRunEveryFrameOfAPress) {
    MakeCamera();
    Make<CircleCollider2D>("ball", {0, 0, 0});
    Input::QueuePointerDown(0, ScreenOf({0, 0}));
    // The frame of the press logs enter, over and down but no drag; the two held frames log over
    // and drag each. The frame of the release adds neither, just the end of the press and of the
    // hover.
    StepFrames(3);
    Input::QueuePointerUp(0, ScreenOf({0, 0}));
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ball:mouseEnter", "ball:over", "ball:down", "ball:pointerDown", "ball:over",
                                             "ball:drag", "ball:over", "ball:drag", "ball:up", "ball:upAsButton",
                                             "ball:pointerClick", "ball:mouseExit"}));
}

TEST_F(Physics, SpringPullsTowardTheAnchorAndSettles) {
    auto* go = GameObject::Create("bob");
    go->transform()->SetPosition({3, 0, 0});
    auto* spring = go->AddComponent<SpringJoint2D>();
    // With no connected body the anchor is a point in the world, here the origin, three units from
    // the bob.
    spring->connectedAnchor = {0, 0};
    spring->frequency = 2;
    spring->dampingRatio = 0.3f;
    // Tracks the leftmost position over the first 30 frames, 0.6 seconds. Going below 0 means the
    // bob swung past the anchor, which a check of the final position alone would miss.
    float minX = 3;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1, 0.02f);
        minX = std::min(minX, go->transform()->position().x);
    }
    EXPECT_LT(minX, 0) << "an under-damped spring overshoots";
    StepFrames(300, 0.02f);
    EXPECT_NEAR(go->transform()->position().x, 0, 0.01f);
    // With a rest length the body settles that far from a moving anchor.
    auto* anchor = GameObject::Create("anchor");
    anchor->transform()->SetPosition({10, 0, 0});
    spring->connectedBody = anchor->transform();
    // The bob comes from the left, so with a rest length of 2 it stops at 10 - 2 = 8 and not at
    // 12. A damping ratio of 1 lets it approach without swinging.
    spring->distance = 2;
    spring->dampingRatio = 1;
    StepFrames(400, 0.02f);
    EXPECT_NEAR(go->transform()->position().x, 8, 0.01f);
}
