/*
 * Tests easing functions, animation curves, tweens and sequences by stepping the engine by fixed
 * amounts and comparing values after each step. A tween does nothing in the call that makes it: it
 * reads its start value at its first step, then writes through a setter or a transform. The
 * fixture's value is the shared target of the simple tweens, and one helper makes a linear tween
 * on it while another records it frame by frame. Handles may be dropped while their tweens run on,
 * and a kept handle can pause, complete or kill its tween. A sequence takes over the tweens added
 * to it and decides when they run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {
class Tweens : public ZelqTest::EngineTest {
protected:
    // A linear tween of `value` toward `to` over `seconds`.
    Tween Linear(float to, float seconds) {
        // The getter and setter capture the fixture, so a tween made here must not be stepped
        // after the fixture is gone. The linear ease keeps expected values simple fractions.
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, to, seconds).SetEase(Ease::Linear);
    }
    // Values seen after each of `frames` steps of `dt`.
    std::vector<float> Run(int frames, float dt = 0.25f) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1, dt);
            // Sampled after the frame, so the first entry already holds one step of progress.
            seen.push_back(value);
        }
        return seen;
    }
    float value = 0;
};

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    // Must be ASSERT, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "at step " << i;
}
void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST(Eases, LandOnTheEndsAndFollowTheirShapes) {
    // Walks the enumerators by number, so it relies on them being consecutive; an ease added after
    // InOutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0), 0, 1e-5f);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1), 1, 1e-5f);
    }
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Each expected value follows from the usual formula. OutSine at 1/3 is sin(30 degrees) = 0.5,
    // InExpo at 0.5 is 2^-5 = 0.03125, and OutQuint at 0.5 is 1 - 0.5^5 = 0.96875. Input beyond 1
    // counts as 1.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InCirc, 1.0f, 1.0f},       {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::Linear, 2.0f, 1.0f},  // clamped
    };
    for (const auto& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
    // The back and elastic shapes leave the range 0 to 1 on the way, so a tweened value can pass
    // its target and code must not clamp the result.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f), 1.0f);     // overshoots
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);      // pulls back first
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);  // springs past the end
}

TEST(Curves, EvaluateKeysAndHoldOutside) {
    auto smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat tangents at both keys the curve is 3t^2 - 2t^3, which gives 0.15625 at a quarter.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-5f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
    // Outside the keys the nearest end value is held, not extrapolated.
    EXPECT_EQ(smooth.Evaluate(-1), 0);
    EXPECT_EQ(smooth.Evaluate(3), 1);
    auto line = AnimationCurve::Linear(0, 2, 2, 6);
    // The line climbs 2 per unit from 2, so at 0.5 it is at 3.
    EXPECT_NEAR(line.Evaluate(0.5f), 3, 1e-5f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

TEST_F(Tweens, FirstStepComesInTheNextFrameAndTheDefaultEaseIsOutQuad) {
    // Built without the fixture's helper, because that would set a linear ease and hide the
    // default.
    auto t = Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, 10, 1);
    EXPECT_EQ(value, 0);  // nothing happens inside the call
    // OutQuad is 1 - (1 - t)^2, so the first quarter gives 1 - 0.5625 = 0.4375, times 10.
    ExpectNear(Run(4), {4.375f, 7.5f, 9.375f, 10});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweens, StartValueIsReadAtTheFirstStep) {
    Linear(10, 1);
    // From 6 to 10 the halfway value is 8; a start value read at creation would have given 5.
    value = 6;  // changed after making the tween, before its first step
    ExpectNear(Run(2, 0.5f), {8, 10});
}

TEST_F(Tweens, LoopsRestartYoyoAndIncrement) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each 0.25 s step of a 1 s tween 0 -> 1
        int stepCompletes;
    };
    // At the border between loops the value already belongs to the next loop. Restart therefore
    // shows 0, not 1, after the fourth step, and only the last loop is seen at its end.
    // Incremental starts the second loop where the first ended, so it finishes at 2.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}, 2},
        {"yoyo", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}, 2},
        {"incremental", 2, LoopType::Incremental, {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2}, 2},
        {"yoyo three", 3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's value, and each tween takes its start from it.
        value = 0;
        int steps = 0, completes = 0;
        // The step callback runs for each finished loop, the last included, while completion runs
        // once at the very end.
        auto t = Linear(1, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        // The three-loop case lists six values for three seconds, so its steps are twice as long.
        float dt = c.loops == 3 ? 0.5f : 0.25f;
        ExpectNear(Run(static_cast<int>(c.values.size()), dt), c.values);
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(Tweens, EndlessLoopsNeverComplete) {
    int completes = 0, steps = 0;
    auto t = Linear(1, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    // Five seconds of a half-second loop make ten finished loops.
    StepFrames(20, 0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(completes, 0);
    // -1 stands for a duration without end, so it must not be used in sums as a length.
    EXPECT_EQ(t.Duration(), -1);
}

TEST_F(Tweens, DelayHoldsTheStartAndCallbacksRunInOrder) {
    std::vector<std::string> calls;
    // The returned handle is dropped; the engine keeps the tween running without it.
    Linear(1, 0.5f)
        .SetDelay(0.5f)
        .OnStart([&] { calls.push_back("start"); })
        .OnPlay([&] { calls.push_back("play"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    // The first step lies inside the delay and calls nothing. The second brings start, play and
    // the first update, the third an update, and the fourth the last update followed by step,
    // complete and kill.
    ExpectNear(Run(4), {0, 0, 0.5f, 1});
    // The delay ends exactly at the second step, which writes the start value.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "play", "update", "update", "update", "step", "complete", "kill"}));
}

TEST_F(Tweens, UnscaledTweensRunAtTimeScaleZeroAndOwnTimeScaleSpeedsUp) {
    // Set before the tweens are made, so the scaled one gets no time at all in the first frame.
    Time::SetTimeScale(0);
    float scaled = 0, unscaled = 0, doubled = 0;
    Tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time.
    Tween::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    auto fast = Tween::To<float>([&] { return doubled; }, [&](float v) { doubled = v; }, 1, 1)
                    .SetEase(Ease::Linear)
                    .SetUpdate(true)
                    .SetTimeScale(2);
    StepFrames(1, 0.25f);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.25f, 1e-5f);
    // The tween's own scale multiplies its time: 0.25 * 2 = 0.5.
    EXPECT_NEAR(doubled, 0.5f, 1e-5f);
    EXPECT_EQ(fast.TimeScale(), 2);
    Time::SetTimeScale(1);
    // The scaled tween lost nothing while time stood still; its first quarter begins here.
    StepFrames(1, 0.25f);
    EXPECT_NEAR(scaled, 0.25f, 1e-5f);
}

TEST_F(Tweens, TransformTweensMoveRotateScaleAndAnchor) {
    auto* go = GameObject::Create("mover");
    auto* t = go->transform();
    t->SetPosition({1, 2, 3});
    t->SetLocalEulerAngles({0, 0, 350});
    // The target's z is left out and counts as 0, so z travels from 3 and reads 1.5 halfway.
    Tween::Move(t, {.to = {120, 40}, .duration = 1, .ease = Ease::Linear});
    // From 350 to 10 is a turn of 20 degrees through 360, not 340 degrees backwards.
    Tween::Rotate(t, {.to = {0, 0, 10}, .duration = 1, .ease = Ease::Linear});  // the short way, through 0
    Tween::Scale(t, {.to = {2, 2, 2}, .duration = 1, .ease = Ease::Linear});
    StepFrames(1, 0.5f);
    ExpectNear(t->position(), {60.5f, 21, 1.5f});
    // Halfway the angle may read as 0 or 360; adding 360 and taking the remainder makes the two
    // equal.
    EXPECT_NEAR(std::fmod(t->localEulerAngles().z + 360, 360.0f), 0, 1e-3f);
    ExpectNear(t->localScale(), {1.5f, 1.5f, 1.5f});
    StepFrames(1, 0.5f);
    ExpectNear(t->position(), {120, 40, 0});
    EXPECT_NEAR(t->localEulerAngles().z, 10, 1e-3f);

    auto* ui = GameObject::CreateUI("panel");
    // The cast relies on CreateUI giving the object a RectTransform.
    auto* rect = static_cast<RectTransform*>(ui->transform());
    Tween::AnchorMove(rect, {.to = {10, -10}, .duration = 1, .ease = Ease::Linear});
    // Runs beside the anchor tween, and both affect the vertical place. The checks below therefore
    // look at the anchored x and the local y only.
    Tween::MoveY(ui->transform(), {.to = 5, .duration = 1, .ease = Ease::Linear, .local = true});
    StepFrames(2, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition().x, 10, 1e-3f);
    EXPECT_NEAR(ui->transform()->localPosition().y, 5, 1e-3f);

    // A missing target logs an error and gives an inactive handle, so chained calls still have
    // something to work on.
    EXPECT_FALSE(Tween::Move(nullptr, {.to = {1, 1}}).IsActive());
    EXPECT_TRUE(Logs().Contains("Tween: Move without a target"));
}

TEST_F(Tweens, RelativeIncrementalRotationTurnsByItsStep) {
    auto* t = GameObject::Create("spinner")->transform();
    t->SetLocalEulerAngles({0, 0, 30});
    // With SetRelative the given angle is added to the start, and each incremental loop adds it
    // once more. Three loops turn 3 * 180 = 540 degrees.
    Tween::Rotate(t, {.to = {0, 0, 180}, .duration = 0.5f, .ease = Ease::Linear, .local = true})
        .SetRelative()
        .SetLoops(3, LoopType::Incremental);
    StepFrames(3, 0.5f);
    // The angle reads back as 570, so local Euler angles are not wrapped to one turn.
    EXPECT_NEAR(t->localEulerAngles().z, 30 + 540, 1e-3f);
}

TEST_F(Tweens, SequencesAppendJoinInsertIntervalAndCallbacks) {
    auto* t = GameObject::Create("s")->transform();
    std::vector<std::string> calls;
    auto seq = Sequence::Create();
    // Before the prepended pause the first move takes 0 to 1, the interval ends at 1.5, and the
    // second move runs to 2.5 with the joined one beside it. PrependInterval shifts everything by
    // 0.5, inserted items included, so the total is 3.0. The quarter callback then falls at 0.75,
    // which puts it ahead of the one after the interval.
    seq.Append(Tween::MoveX(t, {.to = 10, .duration = 1, .ease = Ease::Linear}))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("after interval"); })
        .Append(Tween::MoveX(t, {.to = 0, .duration = 1, .ease = Ease::Linear}))  // starts from 10
        .Join(Tween::MoveY(t, {.to = 4, .duration = 0.5f, .ease = Ease::Linear}))
        .Insert(0, Tween::MoveZ(t, {.to = 2, .duration = 2, .ease = Ease::Linear}))
        .InsertCallback(0.25f, [&] { calls.push_back("at quarter"); })
        .PrependInterval(0.5f)
        .OnComplete([&] { calls.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);
    struct Expect {
        float x, y, z;
    };
    // At 2.5 the second x move is halfway, while the joined y move and the inserted z move have
    // just finished.
    const Expect at[] = {
        {0, 0, 0},      // 0.5: the prepended pause
        {5, 0, 0.5f},   // 1.0
        {10, 0, 1},     // 1.5
        {10, 0, 1.5f},  // 2.0: the interval
        {5, 4, 2},      // 2.5
        {0, 4, 2},      // 3.0
    };
    for (size_t i = 0; i < std::size(at); ++i) {
        StepFrames(1, 0.5f);
        SCOPED_TRACE(i);
        ExpectNear(t->position(), {at[i].x, at[i].y, at[i].z});
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"at quarter", "after interval", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweens, SequenceLoopsRewindItsTweensAndNestedTweensFollowTheSequence) {
    auto* t = GameObject::Create("s")->transform();
    auto inner = Tween::MoveX(t, {.to = 10, .duration = 1, .ease = Ease::Linear});
    int innerCompletes = 0;
    inner.OnComplete([&] { ++innerCompletes; });
    // Adding the tween hands it to the sequence; the handle stays valid but no longer controls it.
    auto seq = Sequence::Create().Append(inner).SetLoops(3);
    inner.Kill();  // the sequence controls it
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(inner.IsNested());
    StepFrames(3, 0.5f);
    EXPECT_NEAR(t->position().x, 5, 1e-3f);  // 1.5 s: half of the second loop
    // One full pass of the inner tween has ended, and its completion callback runs although the
    // sequence goes on.
    EXPECT_EQ(innerCompletes, 1);
    // Killing the sequence ends the tweens inside it too, which the inner tween could not do for
    // itself.
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(inner.IsActive());

    // Starts at 5, where the killed sequence left the object.
    auto yoyo = Sequence::Create().Append(Tween::MoveX(t, {.to = 20, .duration = 1, .ease = Ease::Linear}));
    yoyo.SetLoops(2, LoopType::Yoyo);
    StepFrames(3, 0.5f);
    EXPECT_NEAR(t->position().x, 12.5f, 1e-3f);  // from 5 to 20 and halfway back
    StepFrames(1, 0.5f);
    EXPECT_NEAR(t->position().x, 5, 1e-3f);

    auto started = Linear(1, 1);
    // One step is enough to make the tween count as started.
    StepFrames(1);
    // The refused tween is left out and keeps running by itself, while the sequence remains valid
    // but empty.
    auto late = Sequence::Create().Append(started);
    EXPECT_FALSE(started.IsNested());  // a started tween is refused
    EXPECT_TRUE(Logs().Contains("Sequence: a tween that is nested, started or holds this sequence cannot be added"));
    late.Kill();
}

TEST_F(Tweens, SpeedBasedPathsTimeByLengthAndReportWaypoints) {
    auto* t = GameObject::Create("car")->transform();
    std::vector<int> reached;
    // With SetSpeedBased the duration field is read as units per second. The path runs from the
    // origin over 10 and 10 units, which takes two seconds at speed 10.
    auto path = Tween::Path(t, {.waypoints = {{10, 0, 0}, {10, 10, 0}}, .duration = 10, .ease = Ease::Linear})
                    .SetSpeedBased()
                    .OnWaypointChange([&](int i) { reached.push_back(i); });
    StepFrames(1, 0.5f);
    ExpectNear(t->position(), {5, 0, 0});
    EXPECT_FLOAT_EQ(path.Duration(), 2.0f);  // 20 units at 10 per second
    // Index 0 is the starting point, so the given waypoints are reported as 1 and 2.
    EXPECT_EQ(reached, (std::vector<int>{0}));
    // One second covers 10 units, which is exactly the corner.
    StepFrames(1, 0.5f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    StepFrames(1, 0.5f);
    ExpectNear(t->position(), {10, 5, 0});
    StepFrames(1, 0.5f);
    ExpectNear(t->position(), {10, 10, 0});
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(path.IsActive());
}

TEST_F(Tweens, CatmullRomPathsPassThroughEveryWaypointAtEvenSpeed) {
    auto* t = GameObject::Create("finger")->transform();
    std::vector<Vector3> atWaypoints;
    std::vector<Vector3> points = {{4, 4, 0}, {8, 0, 0}, {12, 4, 0}};
    // The steps below cover the path's full two seconds: 200 * 0.01.
    Tween::Path(t, {.waypoints = points, .duration = 2, .type = PathType::CatmullRom, .ease = Ease::Linear})
        .OnWaypointChange([&](int) { atWaypoints.push_back(t->position()); });
    Vector3 last = t->position();
    // Starts far above a real step, so the first measured one replaces it.
    float longest = 0, shortest = 1e9f;
    for (int i = 0; i < 200; ++i) {
        StepFrames(1, 0.01f);
        float step = Vector3::Distance(last, t->position());
        longest = std::max(longest, step);
        shortest = std::min(shortest, step);
        last = t->position();
    }
    ASSERT_EQ(atWaypoints.size(), 4u);
    // The extra report at index 0 is the start, hence i + 1. A report comes in the frame that
    // reaches or passes the waypoint, so the position may lie slightly beyond it, which the wide
    // tolerance allows.
    for (size_t i = 0; i < points.size(); ++i) ExpectNear(atWaypoints[i + 1], points[i], 0.25f);
    ExpectNear(t->position(), {12, 4, 0}, 1e-4f);
    EXPECT_LT(longest, shortest * 1.5f);  // arc-length timing: no crawling or racing between samples
}

TEST_F(Tweens, KillingFromItsOwnCallbacksIsSafe) {
    int updates = 0, completes = 0, kills = 0;
    // Declared before it is assigned, because the callback captures the handle by reference and
    // needs it to kill its own tween.
    Tween self;
    self = Linear(1, 1).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    self.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    StepFrames(6, 0.25f);
    // Six frames ran, but nothing is called after the kill in the second.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    // A kill runs the kill callback once and does not count as completion.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(self.IsActive());

    // Completion that kills itself and starts a replacement in the same callback.
    Tween first, second;
    first = Linear(1, 0.25f).OnComplete([&] {
        first.Kill();
        // Made in the middle of an update, so the new tween must wait for the next frame; it then
        // starts from the 1 that the first one wrote.
        second = Linear(0, 0.25f);
    });
    StepFrames(1, 0.25f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    StepFrames(1, 0.25f);
    EXPECT_NEAR(value, 0, 1e-5f);

    // A sequence killed by the callback of a tween inside it.
    auto* tr = GameObject::Create("x")->transform();
    // The sequence is stored before anything is added, because the callback refers to this
    // variable.
    Sequence seq = Sequence::Create();
    seq.Append(Tween::MoveX(tr, {.to = 1, .duration = 0.25f}).OnComplete([&] { seq.Kill(); }))
        .Append(Tween::MoveX(tr, {.to = 9, .duration = 0.25f}));
    StepFrames(4, 0.25f);
    EXPECT_FALSE(seq.IsActive());
    // The second move would have gone to 9; staying at 1 proves that it did not start.
    EXPECT_NEAR(tr->position().x, 1, 1e-5f);
}

TEST_F(Tweens, DestroyedTargetKillsTheTweenSafely) {
    auto* go = GameObject::Create("doomed");
    auto* child = GameObject::Create("child", go->transform());
    int kills = 0;
    auto move = Tween::Move(child->transform(), {.to = {5, 5}, .duration = 1}).OnKill([&] { ++kills; });
    float alpha = 1;
    // The last argument ties the tween to the object. The getter and setter alone do not show
    // whose death should end it.
    auto fade = Tween::To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1, go);
    auto seq = Sequence::Create().Append(Tween::MoveX(child->transform(), {.to = 3, .duration = 1}));
    auto paused = Tween::Scale(go->transform(), {.to = {2, 2, 2}});
    // Lets the tweens take their first step, so the target is lost in mid-run.
    StepFrames(1, 0.25f);
    // A paused tween does not advance, yet it has to notice the lost target as well.
    paused.Pause();
    Destroy(go);  // the child goes with it
    StepFrames(2, 0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(seq.IsActive());  // a sequence outlives a lost tween inside it and just skips it
    // The sequence lasts one second and has had up to 0.75 of it, so these four steps carry it
    // past its end.
    StepFrames(4, 0.25f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweens, FailingCallbacksAreLoggedAndTheTweenGoesOn) {
    int updates = 0;
    Linear(1, 1).OnUpdate([&] {
        ++updates;
        // The exception must not escape into the frame loop; each of the four frames logs one and
        // the value still reaches its end.
        throw std::runtime_error("update broke");
    });
    StepFrames(4, 0.25f);
    EXPECT_EQ(updates, 4);
    EXPECT_NEAR(value, 1, 1e-5f);
    EXPECT_EQ(Logs().Count(LogType::Exception), 4);
    EXPECT_TRUE(Logs().Contains("Tween callback: runtime_error: update broke"));
}

TEST_F(Tweens, PauseAllResumesExactlyWhatWasPlaying) {
    float a = 0, b = 0;
    auto ta = Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear);
    auto tb = Tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1).SetEase(Ease::Linear);
    tb.Pause();  // paused by the game before the global pause
    StepFrames(1, 0.25f);
    // The result lists just the tweens this call stopped. The tween paused earlier is missing from
    // it, so PlayAll with this list cannot wake it by mistake.
    auto paused = Tween::PauseAll();
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0], ta);
    EXPECT_TRUE(Tween::PauseAll().empty());  // nothing left playing
    StepFrames(2, 0.25f);
    // Two frames passed without progress, and playing goes on from 0.25 with no jump.
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    Tween::PlayAll(paused);
    StepFrames(1, 0.25f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(ta.IsPlaying());
    EXPECT_FALSE(tb.IsPlaying());
    EXPECT_TRUE(tb.IsActive());
}

TEST_F(Tweens, DelayedCallsWaitScaledTimeAndCompleteWithoutCallbacks) {
    int calls = 0;
    // Even a zero delay waits for the next frame, so callers can rely on the callback not running
    // before the call returns.
    Tween::DelayedCall(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);  // never inside the call
    StepFrames(1);
    EXPECT_EQ(calls, 1);

    Time::SetTimeScale(0);
    auto pending = Tween::DelayedCall(1, [&] { ++calls; });
    // These frames make 2.5 real seconds, but scaled time stands still and the call stays pending.
    StepFrames(10, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(pending.IsPlaying());
    // false finishes the call without running its callback.
    pending.Complete(false);
    EXPECT_FALSE(pending.IsActive());
    Time::SetTimeScale(1);
    // Runs well past the one-second delay, to show that the skipped callback does not come later.
    StepFrames(8, 0.25f);
    EXPECT_EQ(calls, 1);

    // The final true puts the delay on unscaled time, so it ends although the time scale is zero.
    auto real = Tween::DelayedCall(
        0.5f, [&] { ++calls; }, true);
    Time::SetTimeScale(0);
    StepFrames(2, 0.25f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(real.IsActive());
}

TEST_F(Tweens, ControlCompleteRestartGotoAndParams) {
    int completes = 0;
    auto t = Linear(10, 1).OnComplete([&] { ++completes; });
    StepFrames(1, 0.25f);
    // Moves straight to the middle of the tween, writes the value at once and leaves the tween
    // paused.
    t.Goto(0.5f);
    EXPECT_NEAR(value, 5, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    // Rewinds and writes the start value inside the call, then plays again.
    t.Restart();
    EXPECT_NEAR(value, 0, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    // Jumps to the end, runs the completion callback and ends the tween without waiting for a
    // frame.
    t.Complete();
    EXPECT_NEAR(value, 10, 1e-4f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());

    int starts = 0, steps = 0;
    // The fields must be named in the order of their declaration, as C++ demands for designated
    // initializers.
    TweenParams bundle{.onStart = [&] { ++starts; },
                       .onStepComplete = [&] { ++steps; },
                       .loops = 2,
                       .loopType = LoopType::Yoyo,
                       .ease = Ease::Linear,
                       .delay = 0.25f};
    value = 0;
    auto b = Linear(1, 0.5f).SetAs(bundle);
    // The steps add up to 1.25, which is the 0.25 delay plus two loops of 0.5. Yoyo ends the
    // second loop back at the start value.
    StepFrames(5, 0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(value, 0, 1e-5f);
    EXPECT_FALSE(b.IsActive());
}

TEST_F(Tweens, OldHandlesReadInactiveAfterTheirSlotIsReused) {
    auto first = Linear(1, 1);
    first.Kill();
    // Gives the engine a frame to free the slot of the killed tween.
    StepFrames(1);
    auto second = Linear(2, 1);
    // Both handles carry the same index, so the index alone cannot tell whether a handle is still
    // current.
    EXPECT_EQ(first.Id().index, second.Id().index);  // the slot came back
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // A stale handle must be ignored, or it would finish a stranger's tween.
    first.Complete();  // does nothing to the new tween
    EXPECT_TRUE(second.IsActive());
    // A default-made handle belongs to no tween and reads inactive.
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(Tweens, CustomEasesFromAFunctionOrACurve) {
    // Halfway the function gives 0.125, times 8 makes 1.
    Linear(8, 1).SetEase([](float t) { return t * t * t; });
    StepFrames(1, 0.5f);
    EXPECT_NEAR(value, 1, 1e-4f);
    float v2 = 0;
    // The tween lasts two seconds, so half a second is t = 0.25 on the curve, the same point as in
    // the curve test.
    Tween::To<float>([&] { return v2; }, [&](float v) { v2 = v; }, 1, 2).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    StepFrames(1, 0.5f);
    EXPECT_NEAR(v2, 3 * 0.0625f - 2 * 0.015625f, 1e-4f);
}
