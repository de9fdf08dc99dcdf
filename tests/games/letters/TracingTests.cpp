// The tracing judge and the sign model: the nearest path point with ties to the lower index, jumps
// ignored from 10 points, the fill following the finger both ways, strokes handing over from index
// 0, the last stroke's completion, idleness, and the patterns a sign wears on each visit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/letters/FillingController.h"
#include "games/letters/SignContent.h"
#include "games/letters/SignData.h"
#include "games/letters/WritingTutorial.h"
#include "support/EngineTest.h"

namespace {
using namespace LearnEnglishLettersAndNumbers;
using Engine::Vector2;

// A straight stroke of `count` path points 0.2 apart along x from `from`.
Interval StraightInterval(Vector2 from, int count) {
    Interval interval;
    for (int i = 0; i < count; ++i) interval.PathPoints.push_back({from.x + 0.2f * static_cast<float>(i), from.y});
    // The control points are just the two ends, and the last is read back from the path so that
    // both descriptions of the stroke agree. The path points are written directly, so no sampling
    // is needed before judging.
    interval._pointTransforms = {{from.x, from.y, 0}, {interval.PathPoints.back().x, from.y, 0}};
    return interval;
}

// Tests feed finger positions straight into Judge and read back the fill, the current stroke and
// the two listener logs. Only the idleness test goes through real input, and only completion and
// idleness need frames to pass.
class Tracing : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = Engine::GameObject::Create("Sign");
        sign = go->AddComponent<SignData>();
        sign->_sign = Sign::T;
        filling = Engine::GameObject::Create("Filling")->AddComponent<FillingController>();
        // The time the last stroke takes to fill up by itself. Tests that wait for the completion
        // have to step longer than this.
        filling->_autoCompletionDuration = 0.25f;
        // The listeners append to lists, so a test can check how often and in what order the
        // events came, not merely that they did.
        filling->OnFillingCompleted.AddListener([this](Sign s) { completed.push_back(s); });
        filling->OnSlept.AddListener([this](int part) { slept.push_back(part); });
    }
    // Two strokes of 31 points: one along y = 0, one along y = 2.
    void TwoStrokes() {
        // With 31 points the last index is 30, so standing at index i gives a fill of i / 30. The
        // stroke is 30 x 0.2 = 6 units long.
        sign->_parts.push_back(Part{{StraightInterval({0, 0}, 31)}});
        sign->_parts.push_back(Part{{StraightInterval({0, 2}, 31)}});
        // Called only after both strokes are in place. CurrentInterval hands out the address of an
        // interval inside _parts, and a later push_back could move it.
        filling->Allow(sign);
    }
    Vector2 PointOf(int part, int index) {
        return sign->_parts[static_cast<size_t>(part)]._intervals.front().PathPoints[static_cast<size_t>(index)];
    }
    float Fill(int part) { return sign->_parts[static_cast<size_t>(part)]._intervals.front().FillAmount(); }
    // Walks the finger along a stroke from index `from` to `to`, one point at a time.
    void Walk(int part, int from, int to) {
        // Both ends are included and the direction follows from their order; equal ends judge one
        // point. Going index by index keeps each move far below the ten-point limit at which the
        // judge ignores it.
        for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) filling->Judge(PointOf(part, i));
    }
    SignData* sign = nullptr;
    FillingController* filling = nullptr;
    std::vector<Sign> completed;
    std::vector<int> slept;
};

TEST_F(Tracing, ANearestPointTieGoesToTheLowerIndex) {
    TwoStrokes();
    EXPECT_EQ(filling->ClosestPointIndex({0.1f, 0}), 0) << "halfway between points 0 and 1";
    // Points 2 and 3 lie at x = 0.4 and 0.6. The offset in y is the same for both, so it leaves
    // the tie as it is.
    EXPECT_EQ(filling->ClosestPointIndex({0.5f, 0.3f}), 2) << "halfway between points 2 and 3";
    // Now point 3 is 0.05 away and point 2 is 0.15 away, so the lower index no longer wins.
    EXPECT_EQ(filling->ClosestPointIndex({0.55f, 0}), 3);
}

TEST_F(Tracing, AJumpOfNinePointsIsTakenAndOfTenIgnored) {
    struct Case {
        int jump;
        bool taken;
    };
    for (Case c : {Case{9, true}, Case{10, false}, Case{-10, false}}) {
        // Each case gets a fresh stroke and a new Allow, which sets the previous index back to 0.
        // Otherwise the fill and index of the case before would carry over.
        sign->_parts.clear();
        sign->_parts.push_back(Part{{StraightInterval({0, 0}, 31)}});
        filling->Allow(sign);
        filling->Judge(PointOf(0, 12));  // 12 away from 0: ignored, the previous index stays 0
        ASSERT_EQ(filling->PreviousClosestPointIndex(), 0);
        Walk(0, 0, 10);
        // The cases land on 19, 20 and 0. The last shows that the limit holds backwards too,
        // although index 0 is a valid point.
        const int at = 10 + c.jump;
        filling->Judge(PointOf(0, at));
        EXPECT_EQ(filling->PreviousClosestPointIndex(), c.taken ? at : 10) << "jump " << c.jump;
        // A refused jump leaves the fill where the walk ended, at 10 / 30, and an accepted one
        // gives 19 / 30.
        EXPECT_FLOAT_EQ(Fill(0), (c.taken ? static_cast<float>(at) : 10.0f) / 30.0f) << "jump " << c.jump;
    }
}

TEST_F(Tracing, TheFillFollowsTheFingerBackAlongTheStroke) {
    TwoStrokes();
    // Index 20 is a share of about 0.67, below the 0.9 that would finish the stroke and hand over
    // to the next, so the finger can still go back.
    Walk(0, 0, 20);
    EXPECT_NEAR(Fill(0), 20.0f / 30.0f, 1e-5f);
    Walk(0, 20, 8);
    EXPECT_NEAR(Fill(0), 8.0f / 30.0f, 1e-5f) << "going back lowers the fill again";
    EXPECT_EQ(filling->CurrentPartIndex(), 0);
}

TEST_F(Tracing, TheNextStrokeStartsFromIndexZero) {
    TwoStrokes();
    Walk(0, 0, 27);  // 27 of 30 reaches the completion share 0.9
    EXPECT_EQ(filling->CurrentPartIndex(), 1);
    EXPECT_FLOAT_EQ(Fill(0), 1.0f) << "the finished stroke fills up at once";
    // The index must start over with the new stroke. If 27 were kept, the first points of stroke 1
    // would all look like jumps and be ignored.
    EXPECT_EQ(filling->PreviousClosestPointIndex(), 0);
    EXPECT_EQ(filling->CurrentInterval(), &sign->_parts[1]._intervals.front());
    // Measured from index 0 this is a move of 25 points, so it is dropped.
    filling->Judge(PointOf(1, 25));
    EXPECT_FLOAT_EQ(Fill(1), 0.0f) << "a touch near the new stroke's end is a jump";
    Walk(1, 0, 5);
    EXPECT_NEAR(Fill(1), 5.0f / 30.0f, 1e-5f);
    EXPECT_TRUE(completed.empty());
}

TEST_F(Tracing, TheLastStrokeFillsUpThenTheSignIsCompleteAndTracingStops) {
    TwoStrokes();
    Walk(0, 0, 27);
    // The first walk has already made stroke 1 the current one. Reaching 27 of 30 on the last
    // stroke disarms the judge at once, but the completion event waits for the rest of the fill.
    Walk(1, 0, 27);
    EXPECT_FALSE(filling->IsInitialized());
    EXPECT_TRUE(completed.empty()) << "the last stroke first fills up";
    // 20 x 0.02 = 0.4 s, more than the 0.25 s the automatic fill needs.
    StepFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(Fill(1), 1.0f);
    EXPECT_EQ(completed, std::vector<Sign>{Sign::T});
    // Were the judge still armed, index 2 would at least be compared with the finger's last place;
    // here the finished fill has to stay whole.
    filling->Judge(PointOf(1, 2));
    EXPECT_FLOAT_EQ(Fill(1), 1.0f) << "a disarmed judge changes nothing";
}

TEST_F(Tracing, ATouchFarFromThePenMarkerChangesNothing) {
    auto* pen = Engine::GameObject::Create("Pen")->AddComponent<Engine::SpriteRenderer>();
    filling->_fillPointerStart = pen;
    filling->_fingerTouchDistance = 0.5f;
    TwoStrokes();
    // Places the marker on point 0. The judge measures the finger's distance from the marker, so
    // it needs a place before the first touch.
    filling->DisplayFillPointer(0);
    filling->Judge(PointOf(0, 3));  // 0.6 from the marker at point 0
    EXPECT_FLOAT_EQ(Fill(0), 0.0f);
    // Point 2 is at 0.4, and 0.4 + 0.1 = 0.5 is exactly the allowed distance, which is included.
    filling->Judge(PointOf(0, 2) + Vector2{0.1f, 0});  // exactly 0.5 away still counts
    EXPECT_GT(Fill(0), 0.0f);
    // 0.5 x 31 = 15.5, rounded down to point 15. The share is multiplied by the number of points
    // here, not by the last index as in the fill.
    filling->DisplayFillPointer(0.5f);
    const Engine::Vector3 at = pen->transform()->position();
    EXPECT_FLOAT_EQ(at.x, PointOf(0, 15).x) << "the marker stands at point floor(t x count)";
    EXPECT_FLOAT_EQ(pen->transform()->eulerAngles().z, -180.0f);
}

TEST_F(Tracing, IdlenessAsksForTheDemonstrationAgainEachPeriodAndATouchResetsIt) {
    // This test sends real touches, whose screen points need a main camera to become world points.
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Engine::Camera>()->orthographicSize = 5;
    auto* pen = Engine::GameObject::Create("Pen")->AddComponent<Engine::SpriteRenderer>();
    filling->_fillPointerStart = pen;
    filling->_minRequiredTimeToRepeatTutorial = 1;
    TwoStrokes();
    // Seven frames are 0.875 s of the one-second period; the eighth reaches it and fires once,
    // with the index of the current stroke.
    StepFrames(7, 0.125f);
    EXPECT_TRUE(slept.empty());
    StepFrames(1, 0.125f);
    EXPECT_EQ(slept, std::vector<int>{0});
    // Half of the second period passes before the touch. Without the reset the next event would
    // come four frames later, inside the seven frames stepped below.
    StepFrames(4, 0.125f);
    // A touch in a far corner counts as activity but traces nothing.
    Engine::Input::QueuePointerDown(0, {1, 1});
    StepFrames(1, 0.125f);
    Engine::Input::QueuePointerUp(0, {1, 1});
    StepFrames(7, 0.125f);
    EXPECT_EQ(slept.size(), 1u) << "the touch started the idle time again";
    EXPECT_FLOAT_EQ(Fill(0), 0.0f);
    // The eighth frame after the touch completes a full new second.
    StepFrames(1, 0.125f);
    EXPECT_EQ(slept, (std::vector<int>{0, 0}));
}

TEST_F(Tracing, AStrokeTooShortToMeasureIsRefusedWhenRead) {
    const auto file = nlohmann::json::parse(R"({"signs": {
        "A": [[[0, 0], [10, 10]], [[5, 5]], [[3, 3], [3, 3]], "no"],
        "b": [[[0, 0], [1, 1]]],
        "7": [[[1, 1]]]}})");
    // The input holds five bad entries: three of the four under A, the unknown sign b, and the
    // single one-point stroke of 7. Each bad one is left out with a warning and the good stroke of
    // A survives.
    const StrokeFile strokes = ParseStrokes(file);
    ASSERT_EQ(strokes.signs.size(), 1u) << "b is no sign, 7 has no stroke left";
    ASSERT_EQ(strokes.signs.at(Sign::A).size(), 1u);
    EXPECT_EQ(strokes.signs.at(Sign::A)[0].size(), 2u);
    EXPECT_EQ(Logs().Count(Engine::LogType::Warning), 5);
    EXPECT_TRUE(Logs().Contains("stroke 2 of \"A\" left out"));
    // And the judge never divides by a zero length.
    Interval single;
    // Put into the sign directly, past the parser that would have refused it. With one point the
    // last index is 0, so a plain index / last index would be 0 / 0.
    single.PathPoints = {{0, 0}};
    sign->_parts.push_back(Part{{single}});
    filling->Allow(sign);
    filling->Judge({0, 0});
    EXPECT_FALSE(std::isnan(Fill(0)));
}

TEST_F(Tracing, WordCardLinesNeedAllTheirFields) {
    // The fields are separated by tabs. The comment and the empty line are skipped without a
    // warning; the line with "one" fails on its count and the Q line has four fields instead of
    // five. Line numbers in the warnings include the comment line.
    const auto cards = ParseWords(
        "# comment\nA\tapple\t1\tApple\tword_apple\n3\tduck\t3\tThree\tnumber_3_duck\n"
        "A\tapple\tone\tApple\tword_apple\nQ\tqueen\t1\tQueen\n\n");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].sign, SignOf(29));
    EXPECT_EQ(cards[1].count, 3);
    EXPECT_EQ(Logs().Count(Engine::LogType::Warning), 2);
    EXPECT_TRUE(Logs().Contains("word line 4 left out"));
}

// ---- Sampling and patterns ---------------------------------------------------------------

TEST_F(Tracing, SamplingKeepsPointsMoreThanATenthApartAlongTheWholePath) {
    auto* mover = Engine::GameObject::Create("Finger")->transform();
    Interval interval;
    interval._pointTransforms = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 1, 0}};
    interval._tutorialDuration = 1.5f;
    SamplePath(mover, interval);
    const auto& points = interval.PathPoints;
    // Straight lines between the control points already measure about 6.7 units, so some fifty
    // samples lie more than a tenth apart on average and nearly all of them are kept.
    ASSERT_GE(points.size(), 40u);
    EXPECT_LE(points.size(), 51u);
    EXPECT_GT(Engine::Vector2::Distance(points.front(), {0, 0}), 0.1f) << "control point 0 is never a path point";
    for (size_t i = 1; i < points.size(); ++i) EXPECT_GT(Engine::Vector2::Distance(points[i - 1], points[i]), 0.1f) << i;
    EXPECT_NEAR(points.back().x, 6, 0.2f);
    EXPECT_NEAR(points.back().y, 1, 0.2f);
    // A stroke one unit long is sampled every 0.02; every sixth sample (0.12 on) is kept.
    Interval shortOne;
    shortOne._pointTransforms = {{0, 0, 0}, {1, 0, 0}};
    SamplePath(mover, shortOne);
    // Eight steps of 0.12 reach 0.96, and a ninth would pass the end at 1. The fifth sample is not
    // kept because 0.1 is not more than a tenth.
    ASSERT_EQ(shortOne.PathPoints.size(), 8u);
    EXPECT_NEAR(shortOne.PathPoints.front().x, 0.12f, 1e-4f);
}

TEST_F(Tracing, ASignKeepsItsOnlyPatternAndCyclesThroughThreeFromARandomStart) {
    // The width serves as a mark by which a test can tell one sprite from another.
    auto sprite = [](int w) { return Engine::Sprite::Create(Engine::Texture2D::Create(w, 1, {0, 0, 0, 0})); };
    sign->_patterns.push_back({._capitalLetter = "T", ._sprite = sprite(1)});
    sign->SetPattern();
    const Pattern* only = sign->CurrentPattern();
    ASSERT_NE(only, nullptr);
    sign->SetPattern();
    EXPECT_EQ(sign->CurrentPattern(), only);
    EXPECT_EQ(sign->GetWordPanelSprite(), only->_sprite) << "no panel picture: the pattern's picture";

    // Several seeds are tried because the starting pattern is random. The expectations are
    // relative to whatever start was drawn, so they hold for any seed.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        Engine::Random::InitState(seed);
        auto* other = Engine::GameObject::Create("Other")->AddComponent<SignData>();
        for (int i = 0; i < 3; ++i)
            other->_patterns.push_back({._sprite = sprite(i + 1), ._wordPanelSprite = i == 1 ? sprite(9) : nullptr});
        other->SetPattern();
        const int start = other->CurrentPatternIndex();
        // Four visits go once round the three patterns and one step further, so the wrap from
        // index 2 to 0 is passed: from 1 the order is 2, 0, 1, 2.
        for (int visit = 1; visit <= 4; ++visit) {
            other->SetPattern();
            EXPECT_EQ(other->CurrentPatternIndex(), (start + visit) % 3);
            // Only this pattern has a panel picture of its own, 9 wide, which must be preferred to
            // the pattern's picture of width 2.
            if (other->CurrentPatternIndex() == 1) {
                EXPECT_EQ(other->GetWordPanelSprite()->texture()->width(), 9);
            }
        }
    }
}

TEST_F(Tracing, TheFillIsDrawnAlongTheSamplesUpToItsShare) {
    Interval interval = StraightInterval({0, 0}, 11);  // 2 units long
    auto* line = Engine::GameObject::Create("Fill")->AddComponent<Engine::LineRenderer>();
    interval._fillingImage = line;
    // A quarter of 2 units is 0.5. The line takes the samples at 0, 0.2 and 0.4 and then an end
    // point at exactly 0.5, which makes four positions.
    interval.SetFillAmount(0.25f);
    ASSERT_EQ(line->positionCount(), 4);
    EXPECT_FLOAT_EQ(line->GetPosition(3).x, 0.5f);
    interval.SetFillAmount(0);
    EXPECT_EQ(line->positionCount(), 0);
    // A share above 1 is cut to 1.
    interval.SetFillAmount(7);
    EXPECT_FLOAT_EQ(interval.FillAmount(), 1.0f);
    // Point 5 is 1 unit along the stroke of 2, so 1 unit remains. The distance depends on the
    // index asked for, not on the fill, which is full here.
    EXPECT_FLOAT_EQ(interval.GetRemainingDistance(5), 1.0f);
    EXPECT_FLOAT_EQ(interval.GetRemainingDistance(10), 0.0f);
}

}  // namespace
