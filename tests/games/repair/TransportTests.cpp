// The vehicles: the view each heading asks for, a drive's length and time, the actions that run
// when a drive arrives (and not when it is cut short), and the race's tap boost and slow-down.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/GamesTest.h"
#include "games/repair/Transport.h"
#include "games/repair/TransportRacing.h"

namespace {
using Engine::Vector3;
using PutRightDetails::TransportRacing;
using View = Transport::View;

// Runs the heading function over a table without a scene, then drives live vehicles on a clock
// that moves by whole frames of a chosen length, so each expected place or speed follows from
// frames times frame length. Make builds the vehicle, MovePath starts a drive and hands back the
// object that takes the arrival actions, and the tests read its state between steps. Those actions
// write to locals by reference, so the locals must outlive the frames that may run them.
TEST(TransportViews, EachAxisHeadingPicksItsViewAndOtherHeadingsKeepTheirs) {
    struct Row {
        Vector3 from, to;
        std::optional<View> view;
        bool flip;
    };
    // The row ending at (2, 0.01) is almost level and still gets no view, so a heading has to lie
    // far closer to an axis than that. Of the two level headings, the leftward one shares the side
    // view and is told apart by the flip.
    const std::vector<Row> rows{
        {{0, 0, 0}, {0, 2, 0}, View::Back, false},   {{0, 0, 0}, {0, -3, 0}, View::Front, false},
        {{1, 1, 0}, {4, 1, 0}, View::Side, false},   {{1, 1, 0}, {-4, 1, 0}, View::Side, true},
        {{0, 0, 0}, {1, 1, 0}, std::nullopt, false}, {{0, 0, 0}, {2, 0.01f, 0}, std::nullopt, false},
        {{5, 5, 0}, {5, 5, 0}, std::nullopt, false},  // no way to go
    };
    for (const Row& row : rows) {
        const auto heading = Transport::ViewFor(row.from, row.to);
        ASSERT_EQ(heading.has_value(), row.view.has_value()) << row.to.x << "," << row.to.y;
        // After the assertion both sides are empty here, so skipping the row keeps *row.view from
        // being read without a value.
        if (!heading) continue;
        EXPECT_EQ(heading->view, *row.view);
        EXPECT_EQ(heading->flip, row.flip);
    }
}

class Vehicles : public GamesTest::Fixture {
protected:
    template <class T = Transport>
    T* Make(Vector3 at = {}) {
        auto* go = Engine::GameObject::Create("Vehicle");
        go->transform()->SetPosition(at);
        return go->AddComponent<T>();
    }
};

TEST_F(Vehicles, DrivesAtItsSpeedAndRunsItsActionsOnceInOrderOnArrival) {
    auto* car = Make();
    const std::vector<Vector3> path{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}};
    EXPECT_FLOAT_EQ(Transport::CalculateLenghtPath(path), 6);
    std::vector<int> ran;
    car->MovePath(path)->OnComplete([&] { ran.push_back(1); })->OnComplete([&] { ran.push_back(2); });
    EXPECT_TRUE(car->IsMove());
    StepFrames(1, 0.125f);
    StepFrames(15, 0.125f);  // 2 s: one and a half units a second, so 3 units along
    // One frame covers 0.125 * 1.5 = 0.1875 units, so the 0.2 tolerance allows the drive to be a
    // frame off.
    EXPECT_NEAR(car->transform()->position().x, 3, 0.2f);
    EXPECT_TRUE(ran.empty());
    // The whole path takes 6 / 1.5 = 4 s; these frames bring the clock to 4.5 s, past the arrival.
    StepFrames(20, 0.125f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(car->IsMove());
    EXPECT_NEAR(car->transform()->position().y, 3, 1e-4f);
    StepFrames(10, 0.125f);
    EXPECT_EQ(ran.size(), 2u) << "only once";
}

TEST_F(Vehicles, ShowsTheViewOfEachLegAndKeepsItOnADiagonal) {
    auto* car = Make();
    // The three straight legs take 1 s each and the diagonal about 2.12 / 1.5 = 1.4 s. The 60
    // frames below last 7.5 s, so the list also shows that arriving changes no view.
    const std::vector<Vector3> path{{0, 0, 0}, {1.5f, 0, 0}, {1.5f, 1.5f, 0}, {0, 1.5f, 0}, {-1.5f, 3, 0}};
    car->MovePath(path);
    std::vector<std::pair<View, float>> seen;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1, 0.125f);
        const std::pair<View, float> now{car->CurrentView(), car->transform()->localScale().x};
        // Stores a state just when it differs from the last one, which makes the list independent
        // of how many frames a leg lasts.
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    const std::vector<std::pair<View, float>> expected{{View::Side, 1}, {View::Back, 1}, {View::Side, -1}};
    EXPECT_EQ(seen, expected) << "right, up, left; the diagonal keeps the mirrored side";
}

TEST_F(Vehicles, ACutShortDriveRunsNothingAndTheNextDriveOnlyItsOwnActions) {
    auto* car = Make();
    int first = 0, second = 0;
    car->MovePath({{0, 0, 0}, {3, 0, 0}})->OnComplete([&] { ++first; });
    StepFrames(4, 0.125f);
    car->gameObject()->SetActive(false);
    EXPECT_FALSE(car->IsMove());
    // These 3.75 s are more than the 2 s the full drive needs, so an action that had survived the
    // switch-off would have run by now.
    StepFrames(30, 0.125f);
    EXPECT_EQ(first, 0);
    car->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(car->transform()->position().x, 0) << "back at its start";
    car->MovePath({{0, 0, 0}, {1.5f, 0, 0}})->OnComplete([&] { ++second; });
    StepFrames(20, 0.125f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Vehicles, TenTapsDoubleTheRaceSpeedAndNoMore) {
    auto* car = Make<TransportRacing>();
    car->MovePath({{0, 0, 0}, {100, 0, 0}});
    StepFrames(1, 0.05f);
    for (int i = 0; i < 10; ++i) car->AddMoveSpeed();
    EXPECT_FLOAT_EQ(car->MoveSpeed(), 2.0f);
    car->AddMoveSpeed();
    EXPECT_FLOAT_EQ(car->MoveSpeed(), 2.0f);
}

TEST_F(Vehicles, WithoutTapsTheRaceSlowsFromOneSecondToHalfSpeedAtTwoPointTwo) {
    auto* car = Make<TransportRacing>();
    car->MovePath({{0, 0, 0}, {100, 0, 0}});
    // Takes a time on the engine's clock, not a duration, so calls must come in rising order. The
    // small slack stops rounding in the summed frames from adding one frame too many.
    const auto speedAt = [&](float seconds) {
        while (Engine::Time::time() < seconds - 1e-4f) StepFrames(1, 0.025f);
        return car->MoveSpeed();
    };
    const float start = Engine::Time::time();
    EXPECT_FLOAT_EQ(speedAt(start + 0.95f), 1.0f);
    // The samples fit a loss of 0.1 at 1 s and again every 0.3 s: 0.9 from 1.0, 0.8 from 1.3, 0.6
    // from 1.9 and 0.5 from 2.2, where it stays.
    EXPECT_NEAR(speedAt(start + 1.05f), 0.9f, 1e-4f);
    EXPECT_NEAR(speedAt(start + 1.35f), 0.8f, 1e-4f);
    EXPECT_NEAR(speedAt(start + 2.15f), 0.6f, 1e-4f);
    EXPECT_NEAR(speedAt(start + 2.25f), 0.5f, 1e-4f);
    EXPECT_NEAR(speedAt(start + 4.0f), 0.5f, 1e-4f);
}

TEST_F(Vehicles, ATapPutsTheSlowDownOffForAnotherSecond) {
    auto* car = Make<TransportRacing>();
    car->MovePath({{0, 0, 0}, {100, 0, 0}});
    StepFrames(32, 0.025f);  // 0.8 s
    car->AddMoveSpeed();
    StepFrames(32, 0.025f);  // 1.6 s: without the tap it would have slowed by now
    EXPECT_NEAR(car->MoveSpeed(), 1.1f, 1e-4f);
    StepFrames(12, 0.025f);  // 1.9 s: a second after the tap
    // The tap at 0.8 s moves the first loss to 1.8 s, so by 1.9 s one step has taken 1.1 down to
    // 1.0.
    EXPECT_NEAR(car->MoveSpeed(), 1.0f, 1e-4f);
}

}  // namespace
