/*
 * Exercises the play kit piece by piece: a level spawner that recycles chunks, a lazy item filter,
 * Bezier paths, radio-style toggles, and helpers for animation events, animator parameters and
 * state sounds. The tests build their objects in code, step frames by hand with chosen durations,
 * and compare recorded results with values worked out beforehand. Listeners and replacement sound
 * players write into local vectors, so the order of calls is checked along with their content.
 * Components whose fields must be set before they are enabled are created inside a BuildScope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "shell/playkit/PlayKitSound.h"
#include "shell/playkit/ToggleButtonGroup.h"
#include "shell/playkit/animation/AnimationKit.h"
#include "shell/playkit/curves/Path.h"
#include "shell/playkit/level/LevelSpawner.h"
#include "shell/playkit/sorter/SorterLogic.h"
#include "support/EngineTest.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {
class Kit : public ZelqTest::EngineTest {};

// Compares x and y separately, so the tolerance applies per axis and not to the distance.
void Near(Vector2 got, Vector2 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}
}  // namespace

// ---- Level generator ---------------------------------------------------------------------------

TEST_F(Kit, TheLevelSpawnerPlacesChunksAheadAndRecyclesThePassedOnes) {
    Engine::Resources::RegisterTemplate("Test/Chunk", [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Chunk", parent);
        auto* end = Engine::GameObject::Create("End", go->transform());
        // The end marker's offset decides the step from chunk to chunk, and its y part of 1 shows
        // that height is carried along too.
        end->transform()->SetLocalPosition({5, 1, 0});
        auto* p = go->AddComponent<LevelGenerator::PatternLevelBase>();
        p->m_EndPattern = end->transform();
        auto* zone = go->AddComponent<Engine::BoxCollider2D>();
        zone->isTrigger = true;
        zone->size = {2, 2};
        return go;
    });
    auto* source = Engine::Resources::Instantiate("Test/Chunk");
    // The odd z of 7 on the source proves that placed chunks do not inherit it.
    source->transform()->SetPosition({0, 0, 7});
    auto* walker = Engine::GameObject::Create("Walker");
    walker->AddComponent<Engine::CircleCollider2D>()->radius = 0.1f;
    // Starts far left of the trigger boxes, so the first frame shows the initial placement alone.
    walker->transform()->SetPosition({-50, 0, 0});
    auto* spawner = Engine::GameObject::Create("Spawner")->AddComponent<LevelGenerator::LevelSpawner>();
    spawner->m_Target = walker;
    spawner->m_Patterns = {source->GetComponent<LevelGenerator::PatternLevelBase>()};
    spawner->m_InstantiationNumber = 2;
    spawner->m_Distance = 10;
    std::vector<Vector3> placed;
    // Has to be attached before the first frame, because the starting chunks are placed in Start
    // and would otherwise go unrecorded.
    spawner->OnPatternSpawn.AddListener(
        [&](LevelGenerator::PatternLevelBase* p) { placed.push_back(p->transform()->position()); });
    StepFrames(1, 0.02f);  // Start: two chunks, the second at end world + end local
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], (Vector3{0, 0, 0})) << "z is always 0";
    // The first chunk's end lies at (5, 1) in the world; adding the marker's local (5, 1) gives
    // (10, 2).
    EXPECT_EQ(placed[1], (Vector3{10, 2, 0}));
    // Entering a chunk asks for one more, but both are in use: the spawner waits and says so once.
    walker->transform()->SetPosition({0, 0, 0});
    StepFrames(1, 0.02f);
    EXPECT_EQ(placed.size(), 2u);
    // The unmet request is kept as a count and served later, not dropped.
    EXPECT_EQ(spawner->PendingPlacements(), 1);
    EXPECT_EQ(Logs().Count(Engine::LogType::Warning), 1);
    // Once the walker is m_Distance past the first chunk it is free again and jumps ahead.
    walker->transform()->SetPosition({10, 40, 0});  // far from every trigger
    StepFrames(1, 0.02f);
    ASSERT_EQ(placed.size(), 3u);
    // Same rule as before: the second chunk at (10, 2) ends at (15, 3), plus (5, 1) makes (20, 4).
    // This placement uses up the pending request.
    EXPECT_EQ(placed[2], (Vector3{20, 4, 0}));
    EXPECT_EQ(spawner->PendingPlacements(), 0);
    // A child of the target does not count as the target.
    auto* child = Engine::GameObject::Create("Bag", walker->transform());
    child->AddComponent<Engine::CircleCollider2D>();
    // Puts the child's collider in the middle of the third chunk's trigger while the walker itself
    // stays away. If children counted, a further chunk would be asked for.
    child->transform()->SetPosition({20, 4, 0});
    StepFrames(2, 0.02f);
    EXPECT_EQ(placed.size(), 3u);
}

// ---- Sorter logic ------------------------------------------------------------------------------

TEST_F(Kit, SorterLogicFiltersLazilyWithTheCurrentCondition) {
    SorterLogic::SorterLogic<int> logic;
    logic.SetSearchCondition([](const int& v) { return v % 2 == 0; });
    const std::vector<int> items{1, 2, 3, 4, 6};
    EXPECT_TRUE(logic.IsCorrectItem(4));
    EXPECT_EQ(logic.GetNumberSatisfyCondition(items), 3);
    EXPECT_EQ(logic.GetNumberSatisfyCondition({}), 0);
    // Nothing is filtered yet; the view looks up the condition when it is walked.
    auto view = logic.GetItemsWhichSatisfyCondition(items);
    logic.SetSearchCondition([](const int& v) { return v > 3; });
    // The even-number condition would have given 2, 4, 6 here; the walk yields 4, 6 because v > 3
    // has replaced it.
    std::vector<int> walked(view.begin(), view.end());
    EXPECT_EQ(walked, (std::vector<int>{4, 6})) << "the walk uses the condition set after asking";
}

// ---- Curve paths -------------------------------------------------------------------------------

TEST_F(Kit, PathsAreBuiltClosedAndOpenedAsStored) {
    // Points are stored as anchor, control, control, anchor. Around the centre (2, 3) the anchors
    // lie one unit left and right, and the controls half a unit inwards, one raised and one
    // lowered by half a unit.
    CurveEditor::Path path({2, 3});
    ASSERT_EQ(path.NumPoints(), 4);
    Near(path[0], {1, 3});
    Near(path[1], {1.5f, 3.5f});
    Near(path[2], {2.5f, 2.5f});
    Near(path[3], {3, 3});
    EXPECT_EQ(path.NumSegments(), 1);
    // Closing appends two controls for the segment back to the start, each a mirror image through
    // its anchor: 2 * (3, 3) - (2.5, 2.5) = (3.5, 3.5) and 2 * (1, 3) - (1.5, 3.5) = (0.5, 2.5).
    // Six points at three per segment make two segments.
    path.SetIsClosed(true);
    ASSERT_EQ(path.NumPoints(), 6);
    Near(path[4], {3.5f, 3.5f});
    Near(path[5], {0.5f, 2.5f});
    EXPECT_EQ(path.NumSegments(), 2);
    path.DeleteSegment(3);
    EXPECT_EQ(path.NumPoints(), 6) << "a closed two-segment path keeps its segments";
    // Opening drops the two closing controls again, which brings the count back to 4.
    path.SetIsClosed(false);
    EXPECT_EQ(path.NumPoints(), 4);
    path.DeleteSegment(0);
    EXPECT_EQ(path.NumPoints(), 4) << "an open one-segment path keeps its segment";
    // Setting the centre the path already has moves nothing; going from (2, 3) to (3, 3) shifts
    // the points by (1, 0).
    path.SetCenter({2, 3});
    Near(path[0], {1, 3});
    path.SetCenter({3, 3});
    Near(path[0], {2, 3});
    // Adds three points, so index 6 is the new anchor. The last anchor is now (4, 3) and its
    // control (3.5, 2.5), which mirrors to (4.5, 3.5).
    path.AddSegment({6, 3});
    EXPECT_EQ(path.NumSegments(), 2);
    Near(path[4], {4.5f, 3.5f});  // the last control mirrored through the last anchor
    Near(path[6], {6, 3});
    // The curve parameter is clamped to 0..1: -1 yields the start point and 2 the end point.
    Near(CurveEditor::Bezier::EvaluateCubic({0, 0}, {1, 1}, {2, 1}, {3, 0}, -1), {0, 0});
    Near(CurveEditor::Bezier::EvaluateCubic({0, 0}, {1, 1}, {2, 1}, {3, 0}, 2), {3, 0});
}

TEST_F(Kit, EvenlySpacedSamplesAlongKnownCurves) {
    CurveEditor::Path line;
    // With controls at 3 and 7 the point does not move at constant speed: a step of 0.1 from the
    // start covers about 0.93 units, not 1. Equal parameter steps would therefore miss the 0.02
    // tolerance.
    line.points = {{0, 0}, {3, 0}, {7, 0}, {10, 0}};
    auto pts = line.CalculateEvenlySpacedPoints(1, 1);
    ASSERT_GE(pts.size(), 10u);
    Near(pts[0], {0, 0});
    for (size_t i = 1; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].y, 0, 1e-4f);
        EXPECT_NEAR(pts[i].x - pts[i - 1].x, 1, 0.02f) << "at " << i;
    }
    // A quarter circle of radius 5 (cubic approximation): samples are 0.5 apart along the arc.
    const float k = 0.5523f * 5;
    CurveEditor::Path arc;
    arc.points = {{5, 0}, {5, k}, {k, 5}, {0, 5}};
    auto a = arc.CalculateEvenlySpacedPoints(0.5f, 1);
    // A quarter of the circumference is about 7.85, and 7.85 / 0.5 = 15.7, so about 15 gaps are
    // expected. One gap either way is allowed for the approximation.
    const float arcLength = 0.5f * 3.14159265f * 5;
    EXPECT_NEAR(static_cast<float>(a.size() - 1), std::floor(arcLength / 0.5f), 1.0f);
    for (size_t i = 1; i < a.size(); ++i) {
        // This measures the chord, not the arc, but for 0.5 along a radius of 5 the two differ by
        // roughly 0.0002.
        EXPECT_NEAR((a[i] - a[i - 1]).Magnitude(), 0.5f, 0.02f);
        EXPECT_NEAR(a[i].Magnitude(), 5, 0.05f);
    }
    // The distance carries over between segments: a two-segment straight path still spaces evenly.
    CurveEditor::Path two;
    // The join lies at x = 2, which is no multiple of 0.75. Samples at 1.5 and 2.25 straddle it,
    // so restarting the distance at the join would break the spacing.
    two.points = {{0, 0}, {1, 0}, {2, 0}, {2.5f, 0}, {3, 0}, {4, 0}, {5, 0}};
    auto t = two.CalculateEvenlySpacedPoints(0.75f, 1);
    for (size_t i = 1; i < t.size(); ++i) EXPECT_NEAR(t[i].x - t[i - 1].x, 0.75f, 0.02f);
}

TEST_F(Kit, AutomaticControlsAndMovedPointsFollowTheirRules) {
    CurveEditor::Path path({0, 0});
    // Index 3 is now an inner anchor, with its controls at 2 and 4; the checks below depend on
    // that layout.
    path.AddSegment({2, 2});
    path.SetAutoSetControlPoints(true);
    Vector2 before = path[2];
    path.MovePoint(2, {9, 9});
    Near(path[2], before);  // controls cannot be moved by hand with automatic controls
    path.SetAutoSetControlPoints(false);
    // Moving a control turns its opposite round the anchor, keeping that one's distance.
    Vector2 anchor = path[3];
    // The distance is taken before the move, because MovePoint changes point 4 as well. Putting
    // point 2 straight left of the anchor must put point 4 straight right of it, still this far
    // away.
    float keep = (path[4] - anchor).Magnitude();
    path.MovePoint(2, anchor + Vector2{-1, 0});
    Near(path[4], anchor + Vector2{keep, 0});
    // Moving an anchor carries its controls.
    Vector2 c2 = path[2], c4 = path[4];
    path.MovePoint(3, anchor + Vector2{0, 1});
    Near(path[2], c2 + Vector2{0, 1});
    Near(path[4], c4 + Vector2{0, 1});
    // The creator carries the path with its object.
    auto* go = Engine::GameObject::Create("Horn");
    auto* creator = go->AddComponent<CurveEditor::PathCreator>();
    creator->CreatePath();
    go->transform()->SetPosition({4, 0, 0});
    StepFrames(1);
    // The path's first anchor starts one unit left of the object, so moving the object to x = 4
    // brings it to 3.
    Near(creator->path[0], {3, 0});
}

// ---- Toggle group and animation kit -------------------------------------------------------------

namespace {
// A radio button built on the toggle group: each one hears the clicks of the others and switches
// itself off when another button of its group is clicked.
class Radio : public ToggleButtonGroup {
public:
    std::vector<std::string>* log = nullptr;
    void OnEnable() override { OnClick().AddListener(Engine::Delegate<ToggleButtonGroup*>::Bind(this, &Radio::Heard)); }
    // Binds the same object and method as OnEnable, so that the removal matches the listener added
    // there.
    void OnDisable() override { OnClick().RemoveListener(Engine::Delegate<ToggleButtonGroup*>::Bind(this, &Radio::Heard)); }
    void Heard(ToggleButtonGroup* b) {
        if (b->Group() != Group()) return;
        // The clicked button has already switched its own state when this runs, so the log shows
        // the new state.
        if (b == this) log->push_back(name() + (IsActive() ? " on" : " off"));
        else if (IsActive()) SetActive(false), log->push_back(name() + " off");
    }
    using ToggleButtonGroup::Click;
};
}  // namespace

TEST_F(Kit, ToggleButtonsActLikeRadioButtonsWithinTheirGroup) {
    std::vector<std::string> log;
    auto make = [&](const char* n, int group) {
        auto* r = Engine::GameObject::Create(n)->AddComponent<Radio>();
        // Heard writes through this pointer, so it must be set before the first click; OnEnable
        // merely registers the listener.
        r->log = &log;
        r->m_Group = group;
        return r;
    };
    auto* a = make("a", 1);
    auto* b = make("b", 1);
    auto* c = make("c", 2);
    a->OnMouseUpAsButton();
    c->OnMouseUpAsButton();
    b->OnMouseUpAsButton();
    b->OnMouseUpAsButton();
    // Clicking b reaches a first, as a was enabled earlier, hence "a off" before "b on". The
    // second click on b switches it off again, and c in group 2 is left alone throughout.
    EXPECT_EQ(log, (std::vector<std::string>{"a on", "c on", "a off", "b on", "b off"}));
    EXPECT_TRUE(c->IsActive());
}

TEST_F(Kit, AnimationEventsAreRewrittenOnceAndRoutedByName) {
    auto clip = Engine::AnimationClip::Create("Walk", 1.0f, true);
    clip->AddEvent({0.25f, "Lf_foot_ground"});
    // This event already has the routed form, with its name in the string parameter, while its
    // neighbours carry the name as the function. The parameter must still read "Wave" after the
    // rewriting.
    clip->AddEvent({0.5f, "EventHandler", "Wave"});
    clip->AddEvent({0.75f, "Rt_foot_ground"});
    auto ctrl = std::make_shared<Engine::AnimatorController>();
    ctrl->AddState({"Walk", clip});
    std::vector<std::string> played;
    // The first player receives clips and the second sound names. Footsteps use clips here, so the
    // second may stay null.
    PlayKitSound::SetPlayers(
        [&](const std::shared_ptr<Engine::AudioClip>& c, int group, float volume, bool loop) {
            played.push_back(std::string(c ? "clip" : "none") + " " + std::to_string(group) + " " + std::to_string(volume) +
                             (loop ? " loop" : ""));
        },
        nullptr);
    Engine::Animator* animator = nullptr;
    AnimationEventHandler* handler = nullptr;
    FootstepsSounds* feet = nullptr;
    {
        Engine::BuildScope scope;  // fields are set before OnEnable, as a scene builder does
        auto* go = Engine::GameObject::Create("Walker");
        animator = go->AddComponent<Engine::Animator>();
        animator->SetController(ctrl);
        handler = go->AddComponent<AnimationEventHandler>();
        handler->m_Animator = animator;
        feet = go->AddComponent<FootstepsSounds>();
        feet->m_AnimationEventHandler = handler;
    }
    std::vector<std::string> seen;
    // One name can hold a one-shot and a persistent handler side by side, but a second persistent
    // one throws.
    handler->AddEventOnceExecution("Wave", [&] { seen.push_back("once"); });
    handler->AddEvent("Wave", [&] { seen.push_back("persistent"); });
    EXPECT_THROW(handler->AddEvent("Wave", [] {}), Engine::ArgumentException);
    StepFrames(4, 0.25f);
    EXPECT_EQ(AnimationEventHandler::AnimationEvents(), (std::vector<std::string>{"Lf_foot_ground", "Wave", "Rt_foot_ground"}));
    EXPECT_EQ(clip->events()[1].stringParameter, "Wave");
    // While the persistent handler is there it takes the event, and the one-shot handler stays
    // waiting.
    EXPECT_EQ(seen, std::vector<std::string>{"persistent"});
    // One pass of the clip, four frames of 0.25 s, brings one left and one right step. No sound
    // clip is assigned, hence "none".
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], "none 0 1.000000");
    // With the persistent handler gone, the next pass reaches the one-shot handler; the pass after
    // that shows it is not called again.
    handler->RemoveEvent("Wave");
    StepFrames(4, 0.25f);
    StepFrames(4, 0.25f);
    EXPECT_EQ(seen, (std::vector<std::string>{"persistent", "once"})) << "the one-shot handler runs once";
    // Disabling and enabling the footsteps never fails.
    feet->SetEnabled(false);
    feet->SetEnabled(true);
    feet->SetEnabled(false);
    EXPECT_FALSE(handler->HasEventWithKey("Lf_foot_ground"));
    // A second handler finds the clips already rewritten and leaves them.
    auto* other = Engine::GameObject::Create("Other")->AddComponent<AnimationEventHandler>();
    other->m_Animator = animator;
    StepFrames(1, 0.01f);
    // The list of names is shared by the handlers, so a second rewriting would show up here as
    // extra entries.
    EXPECT_EQ(AnimationEventHandler::AnimationEvents().size(), 3u);
}

TEST_F(Kit, AnimatorHelpersSetParametersSwapControllersAndPlayStateSounds) {
    auto ctrl = std::make_shared<Engine::AnimatorController>("Base");
    ctrl->AddParameter({"Offset", Engine::AnimatorParameterType::Float});
    ctrl->AddParameter({"Go", Engine::AnimatorParameterType::Trigger});
    ctrl->AddParameter({"RandomValue", Engine::AnimatorParameterType::Int});
    auto random = std::make_shared<Zelq::Utility::RandomStateAnimator>();
    // Three elements give the values 0, 1 and 2, which is the range checked on RandomValue below.
    random->elementCount = 3;
    auto sound = std::make_shared<PlaySoundOnStateEnter>();
    sound->m_SoundName = "bell";
    sound->m_StreamGroup = 1;
    sound->m_Volume = 0.5f;
    ctrl->AddState({"Idle", nullptr, 1, {random}});
    ctrl->AddState({"Ring", nullptr, 1, {sound}});
    // The trigger is the sole condition of this transition, so Ring is reached when the init
    // component fires "Go".
    ctrl->AddTransition({"Idle", "Ring", {{Engine::ConditionMode::If, "Go"}}});
    std::vector<std::string> names;
    PlayKitSound::SetPlayers(nullptr, [&](const std::string& n, int g, float v, bool loop) {
        names.push_back(n + " " + std::to_string(g) + " " + std::to_string(v) + (loop ? " loop" : ""));
    });
    auto* go = Engine::GameObject::Create("Bell");
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(ctrl);
    auto* init = go->AddComponent<AnimatorInitParams>();
    init->m_Animator = animator;
    init->m_Parameters = {{"Offset", AnimatorInitParams::ParameterType::Offset, 0.25f, 0.5f},
                          {"Go", AnimatorInitParams::ParameterType::Trigger}};
    // A fixed seed makes the random offset and the random state value repeatable from run to run.
    Engine::Random::InitState(5);
    StepFrames(1, 0.1f);
    EXPECT_GE(animator->GetFloat("Offset"), 0.25f);
    EXPECT_LE(animator->GetFloat("Offset"), 0.5f);
    EXPECT_GE(animator->GetInteger("RandomValue"), 0);
    EXPECT_LT(animator->GetInteger("RandomValue"), 3);
    StepFrames(1, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "Ring");
    // Exactly one entry: the sound plays on entering Ring, with the group and volume set on the
    // behaviour.
    EXPECT_EQ(names, std::vector<std::string>{"bell 1 0.500000"});

    auto special = std::make_shared<Engine::AnimatorController>("Special");
    special->AddState({"Dance"});
    AnimatorOverrideController* swap = nullptr;
    {
        // Holds back OnEnable until the animator and the replacement are set; the swap has
        // happened once the scope closes.
        Engine::BuildScope scope;
        swap = go->AddComponent<AnimatorOverrideController>();
        swap->m_Animator = animator;
        swap->m_OverrideController = special;
    }
    EXPECT_EQ(animator->runtimeAnimatorController(), special);
    // Disabling gives back the controller that was in place before the swap.
    swap->SetEnabled(false);
    EXPECT_EQ(animator->runtimeAnimatorController(), ctrl);

    auto* state = go->AddComponent<AnimationStateModule::AnimationState>();
    std::vector<std::string> raised;
    state->m_OnDisableVoidEvent.AddListener([&] { raised.push_back("void"); });
    auto ev = std::make_shared<AnimationStateModule::SerializedEvent<std::string, int>>();
    ev->AddListener([&](const std::string& s, int i) { raised.push_back(s + std::to_string(i)); });
    state->m_OnDisableStringIntEvents.push_back({"level", 3, ev});
    // An entry without an event object must be passed over; "missing" therefore does not appear in
    // the result.
    state->m_OnDisableStringBoolEvents.push_back({"missing", true, nullptr});
    state->SetEnabled(false);
    EXPECT_EQ(raised, (std::vector<std::string>{"void", "level3"}));
}
