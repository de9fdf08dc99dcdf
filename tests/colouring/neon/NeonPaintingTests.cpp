// The neon painting's rules: which moves add a point, how a line is smoothed, a tap's dot, undo and
// clear, the palette's bells and buttons, the pool growing, and the end of a line when the finger
// reaches the interface (once, however long it stays there).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "colouring/neon/Brush.h"
#include "colouring/neon/NeonLine.h"
#include "colouring/neon/NeonPainting.h"
#include "colouring/neon/PaletteColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestScene.h"
#include "shell/music/ShellAudioTest.h"
#include "shell/widgets/UniversalMovingPanel.h"

namespace {
using Engine::Vector2;
using Engine::Vector3;
using NeonPaintingGame::NeonLine;
using NeonPaintingGame::NeonPainting;
using NeonPaintingGame::PaletteColor;

constexpr const char* LINE_TEMPLATE = "Test/NeonLine";

class Neon : public ShellTest::ShellAudioTest {
protected:
    void SetUp() override {
        ShellAudioTest::SetUp();
        Engine::Resources::RegisterTemplate(LINE_TEMPLATE, [](Engine::Transform* parent) {
            auto* go = Engine::GameObject::Create("NeonLine");
            if (parent) go->transform()->SetParent(parent);
            go->AddComponent<Engine::LineRenderer>()->width = 0.2f;
            go->AddComponent<NeonLine>();
            return go;
        });
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->orthographicSize = 3.6f;  // 100 pixels a unit on the 1280×720 screen; (0, 0) is pixel (640, 360)

        // As a scene builder does: fields set before the controller wakes.
        Engine::BuildScope scope;
        auto* lineTemplate = Engine::Resources::Instantiate(LINE_TEMPLATE);
        lineTemplate->SetActive(false);
        auto* controller = Engine::GameObject::Create("NeonPainting");
        neon = controller->AddComponent<NeonPainting>();
        neon->m_NeonLine = lineTemplate->GetComponent<NeonLine>();
    }
    // A world point as the pointer gives it.
    static Vector2 Screen(Vector2 world) { return {640 + world.x * 100, 360 + world.y * 100}; }
    // The line drawn by calling the steps as the input does.
    void DrawLine(std::vector<Vector2> points) {
        neon->m_IsTouched = true;
        neon->SelectNeonLine();
        neon->UpdateLine(points.front());
        for (size_t i = 1; i < points.size(); ++i) neon->TouchMoved(points[i]);
        neon->Launch();
    }
    int ActiveLines() const {
        int n = 0;
        for (auto* line : neon->m_PoolNeonLines.GetObjects(PlayIC::PoolObjecState::All)) n += line->gameObject()->activeSelf();
        return n;
    }
    Engine::Camera* camera = nullptr;
    NeonPainting* neon = nullptr;
};

TEST_F(Neon, AMoveAddsAPointOnlyWhenLongerThanTheStepAndShorterThanAJump) {
    struct Case {
        float distance;
        bool taken;
    };
    const Case cases[] = {{0.05f, false}, {0.1f, false}, {0.1001f, true}, {5, true}, {9.999f, true}, {10, false}, {12, false}};
    for (const Case& c : cases) {
        neon->m_IsTouched = true;
        neon->SelectNeonLine();
        neon->UpdateLine({0, 0});
        neon->TouchMoved({c.distance, 0});
        EXPECT_EQ(neon->m_TouchPositions.size(), c.taken ? 2u : 1u) << "a move of " << c.distance;
        neon->m_TouchPositions.clear();
        neon->Launch();
    }
    // Distance is measured from the last point taken, not from the last move.
    neon->m_IsTouched = true;
    neon->SelectNeonLine();
    neon->UpdateLine({0, 0});
    neon->TouchMoved({0.06f, 0});
    neon->TouchMoved({0.12f, 0});
    EXPECT_EQ(neon->m_TouchPositions.size(), 2u);
}

TEST(NeonLineCurve, FivePointsMeetTheQuarticBezierAtQuarterSteps) {
    const std::vector<Vector3> p{{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 0}};
    // B(t) = sum over k of C(4, k) (1 - t)^(4 - k) t^k P_k, worked out by hand at t = 1/4, 1/2, 3/4.
    const std::vector<Vector3> expected{{0, 0}, {1.265625f, 1.5234375f}, {2.75f, 1.875f}, {4.265625f, 1.1484375f}, {6, 0}};
    const auto curve = NeonLine::MakeSmoothCurve(p, 0.5f);
    ASSERT_EQ(curve.size(), 5u);
    for (size_t i = 0; i < curve.size(); ++i) {
        EXPECT_NEAR(curve[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(curve[i].y, expected[i].y, 1e-5f) << i;
    }
    // The step counts curve points per control point, rounded with halves to even, at least 1.
    EXPECT_EQ(NeonLine::MakeSmoothCurve(p, 1.5f).size(), 10u);
    EXPECT_EQ(NeonLine::MakeSmoothCurve(p, 2.5f).size(), 10u);
    EXPECT_EQ(NeonLine::MakeSmoothCurve(p, 3.4f).size(), 15u);
    const auto twice = NeonLine::MakeSmoothCurve(p, 2);
    EXPECT_EQ(twice.front(), p.front());
    EXPECT_NEAR(twice.back().x, 6, 1e-5f);
    EXPECT_GT(twice[3].x, expected[1].x);
    EXPECT_LT(twice[3].x, expected[2].x);
    const auto one = NeonLine::MakeSmoothCurve(std::vector<Vector3>{{2, 3}}, 0.5f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], Vector3(2, 3));
    EXPECT_TRUE(NeonLine::MakeSmoothCurve({}, 0.5f).empty());
}

TEST_F(Neon, EveryFifthPointSmoothsTheLastFiveAndFourAreLeftAlone) {
    neon->SelectNeonLine();
    NeonLine* line = neon->m_CurrentLine.Get();
    ASSERT_NE(line, nullptr);
    auto* renderer = line->GetComponent<Engine::LineRenderer>();
    const std::vector<Vector3> p{{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 0}};
    for (int i = 0; i < 4; ++i) line->AddPoint(p[static_cast<size_t>(i)]);
    EXPECT_EQ(renderer->GetPositions(), std::vector<Vector3>(p.begin(), p.begin() + 4)) << "four points: as given";
    line->AddPoint(p[4]);
    const auto curve = NeonLine::MakeSmoothCurve(p, 0.5f);
    EXPECT_EQ(renderer->GetPositions(), curve) << "the fifth bends all five onto the curve";
    // Points six to ten: only they move at the tenth.
    const std::vector<Vector3> q{{7, 1}, {8, 3}, {9, 3}, {10, 1}, {11, 0}};
    for (const Vector3& v : q) line->AddPoint(v);
    const auto& all = renderer->GetPositions();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(std::vector<Vector3>(all.begin(), all.begin() + 5), curve);
    EXPECT_EQ(std::vector<Vector3>(all.begin() + 5, all.end()), NeonLine::MakeSmoothCurve(q, 0.5f));
    // A frequency of 0 switches smoothing off.
    line->m_FrequencySmooth = 0;
    line->SetPositionCount(0);
    for (const Vector3& v : p) line->AddPoint(v);
    EXPECT_EQ(renderer->GetPositions(), p);
}

TEST_F(Neon, ATapLeavesATwoPointDotAndEachLineLiesOverTheOlderOnes) {
    DrawLine({{1, 1}});
    ASSERT_EQ(neon->m_UsedNeonLines.size(), 1u);
    auto* dot = neon->m_UsedNeonLines[0]->GetComponent<Engine::LineRenderer>();
    ASSERT_EQ(dot->positionCount(), 2);
    EXPECT_NEAR(Vector3::Distance(dot->GetPosition(0), dot->GetPosition(1)), 0.01f, 1e-6f);
    EXPECT_EQ(dot->GetPosition(1), Vector3(1.01f, 1, 0));
    DrawLine({{0, 0}, {1, 0}});
    DrawLine({{0, 0}, {0, 1}});
    EXPECT_EQ(neon->m_UsedNeonLines[1]->Order(), 1);
    EXPECT_EQ(neon->m_UsedNeonLines[2]->Order(), 2);
    EXPECT_EQ(neon->m_UsedNeonLines[2]->PositionCount(), 2) << "a line of two points is no dot";
}

TEST_F(Neon, UndoAndClearTakeTheNewestOrEveryLineBackToThePool) {
    enum Step { Draw, Undo, Clear };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t stacked;  // finished lines left
        int order;       // the next line's order
    };
    const Case cases[] = {
        {"undo with no lines does nothing", {Undo}, 0, 0},
        {"undo takes the newest of three", {Draw, Draw, Draw, Undo}, 2, 2},
        {"two undos, then a line", {Draw, Draw, Undo, Undo, Draw}, 1, 1},
        {"clear takes every line", {Draw, Draw, Draw, Clear}, 0, 0},
        {"undo after clear does nothing", {Draw, Draw, Clear, Undo}, 0, 0},
        {"a line after clear starts at the bottom again", {Draw, Draw, Clear, Draw}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        neon->Clear();
        float y = 0;
        for (Step s : c.steps) {
            if (s == Draw) DrawLine({{0, y}, {1, y}, {2, y}});
            if (s == Undo) neon->Cancel();
            if (s == Clear) neon->Clear();
            y += 0.5f;
        }
        EXPECT_EQ(neon->m_UsedNeonLines.size(), c.stacked);
        EXPECT_EQ(neon->m_CurrentOrder, c.order);
        EXPECT_EQ(ActiveLines(), static_cast<int>(c.stacked)) << "the others are back in the pool";
        for (auto* line : neon->m_PoolNeonLines.GetObjects(PlayIC::PoolObjecState::NotActive)) {
            EXPECT_EQ(line->PositionCount(), 0) << "a pooled line is empty";
            EXPECT_EQ(line->Order(), 0);
        }
    }
    // The pool hands out the first free line in creation order: an undone line is used again.
    neon->Clear();
    DrawLine({{0, 0}, {1, 0}});
    NeonLine* first = neon->m_UsedNeonLines.back().Get();
    neon->Cancel();
    DrawLine({{0, 1}, {1, 1}});
    EXPECT_EQ(neon->m_UsedNeonLines.back().Get(), first);
}

TEST_F(Neon, MoreThanAHundredLinesAtOnceGrowThePool) {
    EXPECT_EQ(neon->m_PoolNeonLines.Count(), 100);
    for (int i = 0; i < 103; ++i) DrawLine({{0, 0}, {1, static_cast<float>(i) * 0.01f}});
    EXPECT_EQ(neon->m_PoolNeonLines.Count(), 103);
    EXPECT_EQ(ActiveLines(), 103);
    EXPECT_EQ(neon->m_UsedNeonLines.back()->Order(), 102);
}

TEST_F(Neon, PaletteColoursRingTheBellsInTurnDisableTheChosenButtonAndSlideAway) {
    for (const char* bell : {"bell 1", "bell 2", "bell 3"}) Clip(bell, 0.1f);
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    auto* panelObject = Engine::GameObject::CreateUI("Palette", canvas->transform());
    auto* panel = panelObject->AddComponent<UniversalMovingPanel>();
    panel->m_ShowPosition = {0, 200};
    neon->m_ColorPalette = panel;
    std::vector<PaletteColor*> colours;
    const Engine::Color values[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (Engine::Color c : values) {
        auto* box = ZelqTest::MakeBox("Colour", panelObject->transform(), {0, 0}, {100, 100});
        auto* colour = box->AddComponent<PaletteColor>();
        colour->m_Button = box->AddComponent<Engine::UI::Button>();
        colour->m_Color = c;
        colours.push_back(colour);
    }
    panel->ChangeState();  // shown
    const std::vector<std::pair<size_t, const char*>> taps{{1, "bell 2"}, {2, "bell 3"}, {0, "bell 1"}, {1, "bell 2"}};
    for (const auto& [index, bell] : taps) {
        colours[index]->Click();
        EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsSoundPlaying(bell)) << bell;
        EXPECT_EQ(neon->m_CurrentColor, values[index]);
        for (size_t k = 0; k < colours.size(); ++k)
            EXPECT_EQ(colours[k]->m_Button->interactable(), k != index) << "only the chosen colour is off";
        EXPECT_FALSE(panel->m_IsShowed) << "the palette slides away";
        Step(4);  // the bell ends
        panel->ChangeState();
    }
    // New lines take the chosen colour as their glow.
    DrawLine({{0, 0}, {1, 0}});
    EXPECT_EQ(neon->m_UsedNeonLines.back()->GetComponent<Engine::LineRenderer>()->drawMaterial()->GetColor("_Color"), values[1]);
}

// The finger ends its line on the interface; a touch that stays there does not end it again.
TEST_F(Neon, ALineEndedOnTheInterfaceIsStackedOnceAndKeepsItsPoints) {
    ZelqTest::MakeEventSystem();
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    ZelqTest::MakeBox("Button", canvas->transform(), {1100, 600}, {150, 150})->AddComponent<Engine::UI::Button>();
    const Vector2 button{1100, 600};
    Step();
    // A line drawn and released outside; then a press on the button held for some frames.
    Engine::Input::QueuePointerDown(0, Screen({-2, 0}));
    Step();
    for (int i = 1; i <= 4; ++i) {
        Engine::Input::QueuePointerMove(0, Screen({-2 + 0.5f * static_cast<float>(i), 0}));
        Step();
    }
    Engine::Input::QueuePointerUp(0, Screen({0, 0}));
    Step();
    ASSERT_EQ(neon->m_UsedNeonLines.size(), 1u);
    NeonLine* drawn = neon->m_UsedNeonLines[0].Get();
    const int points = drawn->PositionCount();
    EXPECT_EQ(points, 5);
    EXPECT_EQ(neon->m_CurrentLine.Get(), nullptr) << "the finished line is forgotten";
    Engine::Input::QueuePointerDown(0, button);
    for (int i = 0; i < 5; ++i) Step();
    Engine::Input::QueuePointerUp(0, button);
    Step();
    EXPECT_EQ(neon->m_UsedNeonLines.size(), 1u) << "a touch on the interface stacks no line";
    EXPECT_EQ(drawn->PositionCount(), points) << "and the drawn line is whole";

    // A line whose finger slides onto the button ends there, once, and the finger going on adds nothing.
    Engine::Input::QueuePointerDown(0, Screen({-2, -1}));
    Step();
    Engine::Input::QueuePointerMove(0, Screen({-1, -1}));
    Step();
    Engine::Input::QueuePointerMove(0, button);
    for (int i = 0; i < 4; ++i) Step();
    ASSERT_EQ(neon->m_UsedNeonLines.size(), 2u);
    NeonLine* second = neon->m_UsedNeonLines[1].Get();
    EXPECT_EQ(second->PositionCount(), 2);
    Engine::Input::QueuePointerMove(0, Screen({1, -1}));  // off the button again, still held
    Step();
    Engine::Input::QueuePointerUp(0, Screen({1, -1}));
    Step();
    EXPECT_EQ(neon->m_UsedNeonLines.size(), 2u);
    EXPECT_EQ(second->PositionCount(), 2);
    EXPECT_FALSE(neon->m_IsTouched);
    // Undo takes each line once: two undos leave none, a third does nothing.
    neon->Cancel();
    neon->Cancel();
    neon->Cancel();
    EXPECT_EQ(ActiveLines(), 0);
    EXPECT_EQ(neon->m_CurrentOrder, 0);
}

TEST(NeonBrush, MakesWhiteCellsAndTakesOneColour) {
    auto* brush = Engine::GameObject::Create("Brush")->AddComponent<NeonPaintingGame::Brush>();
    ASSERT_EQ(brush->Colors().size(), 100u * 100u);
    EXPECT_EQ(brush->Colors().front(), Engine::Color::white());
    brush->SetColor({0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(brush->Colors().back(), Engine::Color(0.2f, 0.4f, 0.6f, 1));
    Engine::DestroyImmediate(brush->gameObject());
}
}  // namespace
