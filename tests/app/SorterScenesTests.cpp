// The sorter and its neighbours in the real program, headless, with pointer input only: the
// sorter from the games menu to the congratulation overlay, every picture dragged onto its shadow
// by a finger.
//
// ZELQ_SAVE_SHOTS=<folder> keeps pictures of the way for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/quizzes/MiniGame3Controller.h"
#include "games/quizzes/MiniGame4Controller.h"
#include "games/quizzes/MiniGameController.h"
#include "games/quizzes/MiniGamePaletteController.h"
#include "games/quizzes/QuizColours.h"
#include "games/quizzes/SpokenPrompt.h"
#include "games/shapesandcolors/ShapesAndColors.h"
#include "games/sorter/SorterItem.h"
#include "games/sorterwalk/Character.h"
#include "games/sorterwalk/SorterWalk.h"
#include "games/sorter/SorterMainController.h"
#include "games/sorter/SorterPattern.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/menu/MainMenu.h"
#include "support/ProgramTest.h"

namespace {
using Engine::Vector2;
using Engine::Vector3;

// Drives several small games in the running program and reads the right answers from the live
// controllers, so whatever the game has dealt can be solved. Open makes the window, starts a scene
// and waits until loading and the fade are over, because input sent earlier could meet the cover
// instead of the game. World objects are reached through OnScreen and the main camera, interface
// buttons through TapNamed and their corners. Frames advance only when a helper steps them, so a
// check right after a tap sees the state two frames after the press was queued.
constexpr float FRAME = 1.0f / 20;  // seconds

class SorterScenes : public ZelqTest::ProgramTest {
protected:
    bool Open(const std::string& scene, int width, int height) {
        OpenWindow(width, height);
        App::StartContent(scene);
        return WaitFor(scene);
    }
    // Three waits in order: the scene becomes active (45 seconds at most), the loader finishes,
    // the fade cover goes (15 seconds each). Only the first decides the result.
    bool WaitFor(const std::string& scene) {
        const bool opened = StepUntil([&] { return Engine::SceneManager::GetActiveScene().name() == scene; }, 900, FRAME);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300, FRAME);
        StepUntil([] { return !CoveredByFade(); }, 300, FRAME);
        return opened;
    }
    // Probes the pixel (1, 1) near a corner of the window, which a full-screen cover takes in.
    // What counts is whether the cover is still hit by pointer rays, not how opaque it looks.
    static bool CoveredByFade() {
        for (const auto& hit : Engine::UI::EventSystem::RaycastAll({1, 1}))
            if (hit.gameObject && hit.gameObject->name() == "FadeScreen") return true;
        return false;
    }
    void Keep(const std::string& name) { AppTest::Keep(*m_Backend, name); }
    // Rounded to the nearest frame: 3.5 s is 70 frames, and anything under 0.025 s steps none.
    void Wait(float seconds) { StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    static Vector2 OnScreen(Vector3 world) {
        const Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press and release are stepped separately, so the game has a frame with the finger down
    // before it goes up.
    void Tap(Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1, FRAME);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(1, FRAME);
    }
    void ShowFourPairs(int w, int h) {
        ASSERT_TRUE(Open("Sorter", w, h));
        auto* game = AppTest::One<Sorter::SorterMainController>();
        ASSERT_NE(game, nullptr);
        Wait(3.5f);
        auto* pattern = game->CurrentPattern();
        ASSERT_NE(pattern, nullptr);
        // Deals four pairs at once, in place of playing up to the pattern that has them.
        pattern->GeneratePattern(4);
        Wait(0.2f);
        ASSERT_EQ(pattern->TaskItems().size(), 4u);
        for (auto& ref : pattern->TaskItems())
            for (float side : {-1.1f, 1.1f}) {
                const Vector2 s = OnScreen(ref->transform()->position() + Vector3{side, 0, 0});
                EXPECT_GT(s.x, 0);
                EXPECT_LT(s.x, static_cast<float>(w));
            }
        Keep("sorter_four_pairs_" + std::to_string(w) + "x" + std::to_string(h));
    }
    // Corners 0 and 2 are diagonal, so their midpoint is the centre wherever the pivot lies. They
    // are taken as screen pixels with no camera in between, unlike OnScreen.
    static Vector2 CentreOf(Engine::RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Taps the interface object of that name in the active scene.
    void TapNamed(const std::string& name) {
        // The first active button of that name gets a real tap. Inactive ones are passed over, so
        // a button of the same name in a hidden panel cannot be chosen.
        for (auto* b : AppTest::All<Engine::UI::Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) {
                Tap(CentreOf(b->gameObject()->rectTransform()));
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    static Engine::UI::Button* ButtonOf(Engine::Component* c) {
        return c->gameObject()->GetComponentInParent<Engine::UI::Button>();
    }
    // The straight way from `a` to `b` passes `c` at more than a picture's width.
    static bool ClearOf(Vector3 a, Vector3 b, Vector3 c) {
        // Finds the point of the segment nearest to `c` by projection, with t clamped so that it
        // stays between the ends. From (0, 0) to (10, 0) with `c` at (5, 2), t is 0.5 and the
        // distance 2, which is too close; at (5, 3) it is 3, which is clear. The two ends must
        // differ in x or y, or the division is by zero.
        const Vector3 ab = b - a;
        const float t =
            std::clamp(Vector2::Dot({c.x - a.x, c.y - a.y}, {ab.x, ab.y}) / Vector2::Dot({ab.x, ab.y}, {ab.x, ab.y}), 0.0f, 1.0f);
        return (a + ab * t - c).Magnitude() > 2.5f;
    }
    // A finger takes the item and slides it to `to`, then lets go.
    void Drag(Vector3 from, Vector3 to, bool keep = false, const std::string& shot = {}) {
        const Vector2 a = OnScreen(from), b = OnScreen(to);
        Engine::Input::QueuePointerDown(0, a);
        Wait(0.6f);  // the item glides under the finger
        // Twelve even steps, the last exactly on `b`. The item passes over what lies between,
        // which is why the wrong-shadow drag chooses its way with ClearOf.
        for (int k = 1; k <= 12; ++k) {
            Engine::Input::QueuePointerMove(0, a + (b - a) * (static_cast<float>(k) / 12));
            StepFrames(1, FRAME);
        }
        // Taken before the release, so the picture shows the item still held.
        if (keep) Keep(shot);
        Engine::Input::QueuePointerUp(0, b);
        StepFrames(1, FRAME);
    }
};

TEST_F(SorterScenes, TheSorterFromTheGamesMenuToTheOverlay) {
    ASSERT_TRUE(Open("FunGamesMenu", 960, 540));
    Wait(2);
    MainMenu::FunGameButton* tile = nullptr;
    for (auto* b : AppTest::All<MainMenu::FunGameButton>())
        if (b->safeTarget == "Sorter") tile = b;
    ASSERT_NE(tile, nullptr) << "the games menu has a sorter tile";
    tile->gameObject()->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    ASSERT_TRUE(WaitFor("Sorter"));
    auto* game = AppTest::One<Sorter::SorterMainController>();
    ASSERT_NE(game, nullptr);
    // Four patterns are played in a row, and the controller is asked for the current one each time
    // because it deals the next by itself.
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        Wait(3.5f);  // the rows fly in
        if (p == 0) Keep("sorter_start_960x540");
        auto* pattern = game->CurrentPattern();
        ASSERT_NE(pattern, nullptr);
        const auto items = pattern->TaskItems();
        // Two pairs at first, then one more per pattern up to four: 2, 3, 4, 4.
        ASSERT_EQ(items.size(), std::min<size_t>(4, static_cast<size_t>(p + 2)));
        // A wrong shadow first, by a way that keeps clear of the picture's own shadow: the
        // picture goes back home.
        Sorter::SorterItem* first = nullptr;
        Sorter::SorterItem* other = nullptr;
        // Keeps the first pair of different items whose straight way stays clear of the dragged
        // item's own shadow. Passing over that shadow could sort the item and spoil the check that
        // it goes home.
        for (auto& a : items)
            for (auto& b : items)
                if (a.Get() != b.Get() && !first &&
                    ClearOf(a->transform()->position(), b->m_Target->position(), a->m_Target->position())) {
                    first = a.Get();
                    other = b.Get();
                }
        ASSERT_NE(first, nullptr);
        // Noted before the drag, to compare with where the item ends up.
        const Vector3 home = first->DefaultPosition();
        Drag(first->transform()->position(), other->m_Target->position());
        Wait(1);
        EXPECT_FALSE(first->IsSorted);
        EXPECT_LT((first->transform()->position() - home).Magnitude(), 0.01f) << "back home";
        for (auto& ref : items) {
            auto* item = ref.Get();
            Drag(item->transform()->position(), item->m_Target->position(), p == 2 && item == first, "sorter_dragging_960x540");
            Wait(0.8f);
        }
        for (auto& ref : items) EXPECT_TRUE(ref->IsSorted || game->SorterCounter() == p + 1);
        // The counter goes up once per finished pattern, not per item, and the wrong drop must not
        // have changed that.
        EXPECT_EQ(game->SorterCounter(), p + 1);
        if (p == 1) Keep("sorter_sorted_960x540");
    }
    ASSERT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 60, FRAME)) << "well done after four patterns";
    Wait(1.5f);
    Keep("sorter_well_done_960x540");
}

// The widest row, four pairs, stands inside the window at 16:9 and at 4:3.
TEST_F(SorterScenes, TheWidestRowStaysInViewAtSixteenByNine) { ShowFourPairs(1920, 1080); }
TEST_F(SorterScenes, TheWidestRowStaysInViewAtFourByThree) { ShowFourPairs(1024, 768); }

// ---- The quizzes, each opened by its name ----

TEST_F(SorterScenes, TheColourQuizTakesAWrongAndThenARightName) {
    ASSERT_TRUE(Open("ColourQuiz", 1920, 1080));
    auto* quiz = AppTest::One<MiniGameController>();
    ASSERT_NE(quiz, nullptr);
    Wait(0.5f);
    Keep("colour_quiz_1920x1080");
    EXPECT_EQ(AppTest::One<Quizzes::SpokenPrompt>()->LastSpoken(), "quiz_which_colour");
    const int right = quiz->RightAnswerIndex();
    // The button at the right index must carry the name of the right colour, which ties the answer
    // order to the colour list.
    EXPECT_EQ(quiz->AnswerTexts[static_cast<size_t>(right)]->text(),
              quiz->ColorNames[static_cast<size_t>(quiz->RightColorIndex())]);
    // One further round the four answers is a wrong one whatever the right index is: 3 wraps to 0.
    TapNamed("Answer " + std::to_string((right + 1) % 4));
    EXPECT_TRUE(quiz->GameOverPanel->activeSelf());
    Wait(0.5f);
    Keep("colour_quiz_wrong_1920x1080");
    // The panel is closed by its own button before the next answer is tapped.
    TapNamed("Close");
    EXPECT_FALSE(quiz->GameOverPanel->activeSelf());
    TapNamed("Answer " + std::to_string(right));
    // The streak is 1 after a wrong and then a right answer.
    EXPECT_EQ(quiz->AnsweredRightInRow(), 1);
}

TEST_F(SorterScenes, TheColourPickQuizIsWonByEveryShapeOfTheColour) {
    ASSERT_TRUE(Open("ColourPickQuiz", 1024, 768));
    auto* quiz = AppTest::One<MiniGame3Controller>();
    ASSERT_NE(quiz, nullptr);
    Wait(0.5f);
    Keep("colour_pick_quiz_1024x768");
    // The position in AnswerButtons is also the number in the button's name, so the index found by
    // colour can be tapped by name.
    for (int i = 0; i < static_cast<int>(quiz->AnswerButtons.size()); ++i)
        if (Quizzes::SameColour(quiz->AnswerButtons[static_cast<size_t>(i)]->color(),
                                quiz->Colors[static_cast<size_t>(quiz->RightColor())]))
            TapNamed("Answer " + std::to_string(i));
    EXPECT_TRUE(quiz->SuccesPanel->activeSelf());
    EXPECT_FALSE(quiz->GameOverPanel->activeSelf());
    Wait(0.5f);
    Keep("colour_pick_quiz_won_1024x768");
}

TEST_F(SorterScenes, ThePictureQuizIsWonByTheNamedAnimal) {
    ASSERT_TRUE(Open("PictureQuiz", 1920, 1080));
    auto* quiz = AppTest::One<MiniGame4Controller>();
    ASSERT_NE(quiz, nullptr);
    Wait(0.5f);
    Keep("picture_quiz_1920x1080");
    int right = -1;
    // Compares sprites to find which button shows the animal asked for; -1 stays if none does.
    for (int i = 0; i < static_cast<int>(quiz->AnswerButtons.size()); ++i)
        if (quiz->AnswerButtons[static_cast<size_t>(i)]->sprite() == quiz->Sprites[static_cast<size_t>(quiz->RightSprite())])
            right = i;
    ASSERT_GE(right, 0) << "the named animal is on a button";
    TapNamed("Answer " + std::to_string(right));
    EXPECT_TRUE(quiz->SuccesPanel->activeSelf());
    TapNamed("Close");
    EXPECT_FALSE(quiz->SuccesPanel->activeSelf());
}

TEST_F(SorterScenes, ThePaletteQuizIsWonByMixingTheSampleAgain) {
    ASSERT_TRUE(Open("PaletteQuiz", 1920, 1080));
    auto* quiz = AppTest::One<MiniGamePaletteController>();
    ASSERT_NE(quiz, nullptr);
    Wait(0.5f);
    // The sample is a first paint and three more mixed in: find them, and press them in turn.
    const int n = static_cast<int>(quiz->Colors.size());
    const Engine::Color sample = quiz->TemplateImage->color();
    std::vector<int> presses;
    // Counts through every order of four paints out of n, n to the fourth codes in all, and stops
    // at the first whose mix matches. Another order than the one the quiz used is fine if it gives
    // the same colour.
    for (int code = 0; code < n * n * n * n && presses.empty(); ++code) {
        // The code is read as four digits in base n, lowest first. With n = 5, code 38 gives 3, 2,
        // 1, 0.
        std::vector<int> order{code % n, code / n % n, code / (n * n) % n, code / (n * n * n)};
        Engine::Color mix{1, 1, 1, 1};
        // Each paint is mixed into the result so far, starting from white, so the order of the
        // presses matters and must be kept when tapping.
        for (int paint : order) mix = quiz->Mix(paint, mix);
        if (Quizzes::SameColour(mix, sample)) presses = order;
    }
    ASSERT_FALSE(presses.empty());
    // The first paint is pressed apart from the rest to check that a percentage appears after a
    // single press.
    TapNamed("Paint " + std::to_string(presses[0]));
    EXPECT_FALSE(quiz->Percentage->text().empty());
    Keep("palette_quiz_1920x1080");
    // Close enough is good enough: the success panel may come before the last press.
    for (size_t k = 1; k < presses.size() && !quiz->SuccesPanel->activeSelf(); ++k)
        TapNamed("Paint " + std::to_string(presses[k]));
    EXPECT_TRUE(quiz->SuccesPanel->activeSelf());
    EXPECT_GT(quiz->LastMatch(), 85);
    Wait(0.5f);
    Keep("palette_quiz_won_1920x1080");
}

// ---- Shapes and colours, opened by its name ----

TEST_F(SorterScenes, ShapesAndColorsTakesTheNamedFiguresAwayAndDealsAgain) {
    using namespace ShapesAndColors;
    ASSERT_TRUE(Open("ShapesAndColors", 1920, 1080));
    auto* game = AppTest::One<ShapesAndColorsController>();
    ASSERT_NE(game, nullptr);
    Wait(0.5f);
    Keep("shapes_and_colours_1920x1080");
    // Clearing one task deals the next, so the three rounds also test the new deal.
    for (int task = 0; task < 3; ++task) {
        SCOPED_TRACE(task);
        const Task asked = game->CurrentTask();
        EXPECT_EQ(game->m_Text->text(), asked.Text());
        std::string said = asked.Text();
        // The cast to unsigned char is needed because tolower is undefined for negative values. A
        // task text of "Red" would be expected as "shapes_red".
        for (auto& ch : said) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(AppTest::One<Quizzes::SpokenPrompt>()->LastSpoken(), "shapes_" + said) << "the task is said aloud";
        std::vector<Figure*> right, wrong;
        // Sorts the figures by the one property the task names. The other is ignored, so a figure
        // of the right shape counts whatever its colour.
        for (auto& f : game->m_Figures)
            ((asked.taskType == TaskType::Shape ? f->GetShape() == asked.shape : f->GetColor() == asked.color) ? right : wrong)
                .push_back(f.Get());
        ASSERT_EQ(right.size(), 3u);
        // The wrong figure is tapped while all the others are still there, so its staying cannot
        // be put down to a new deal.
        Tap(OnScreen(wrong[0]->transform()->position()));
        EXPECT_TRUE(wrong[0]->gameObject()->activeSelf()) << "a wrong figure stays";
        Tap(OnScreen(right[0]->transform()->position()));
        EXPECT_FALSE(right[0]->gameObject()->activeSelf());
        if (task == 0) Keep("shapes_and_colours_one_gone_1920x1080");
        // The third right tap finishes the task, and the same figure objects must then all be
        // active again.
        Tap(OnScreen(right[1]->transform()->position()));
        Tap(OnScreen(right[2]->transform()->position()));
        for (auto& f : game->m_Figures) EXPECT_TRUE(f->gameObject()->activeSelf()) << "a new task";
    }
}

TEST_F(SorterScenes, ShapesAndColorsFitsAFourByThreeScreen) {
    ASSERT_TRUE(Open("ShapesAndColors", 1024, 768));
    auto* game = AppTest::One<ShapesAndColors::ShapesAndColorsController>();
    ASSERT_NE(game, nullptr);
    Wait(0.5f);
    for (auto& f : game->m_Figures) {
        // Tests 1.3 world units to each side of the centre, so that a figure cut off at the edge
        // fails.
        const Vector2 left = OnScreen(f->transform()->position() - Vector3{1.3f, 0, 0});
        const Vector2 right = OnScreen(f->transform()->position() + Vector3{1.3f, 0, 0});
        EXPECT_GT(left.x, 0);
        EXPECT_LT(right.x, 1024);
    }
    Keep("shapes_and_colours_1024x768");
}

// ---- Walk-and-sort, opened by its name ----

TEST_F(SorterScenes, WalkAndSortGoesOnAfterEachRightShape) {
    using SorterWalk::Figures;
    ASSERT_TRUE(Open("SorterWalk", 1920, 1080));
    auto* sorter = AppTest::One<SorterWalk::SorterController>();
    auto* bunny = AppTest::One<Character>();
    ASSERT_TRUE(sorter && bunny);
    float lastX = bunny->transform()->position().x;
    for (int sign = 0; sign < 4; ++sign) {
        SCOPED_TRACE(sign);
        // Both conditions are needed: standing still alone could also hold before a sign shows its
        // shape. Ten seconds are allowed for the walk.
        ASSERT_TRUE(StepUntil([&] { return !bunny->IsMoving() && sorter->SearchTarget() != Figures::None; }, 200, FRAME))
            << "the bunny stops at a sign that shows a shape";
        // Measured from the last stop, or from the starting place for the first sign, so a bunny
        // that has not really moved on fails.
        EXPECT_GT(bunny->transform()->position().x, lastX + 5) << "a stretch further on";
        lastX = bunny->transform()->position().x;
        Wait(0.3f);
        if (sign == 1) Keep("walk_and_sort_sign_1920x1080");
        // The value of the shape doubles as the number of its button. With three buttons, the next
        // one round is wrong in each case: 2 wraps to 0.
        const int right = static_cast<int>(sorter->SearchTarget());
        TapNamed("Button " + std::to_string((right + 1) % 3));
        Wait(0.3f);
        EXPECT_FALSE(bunny->IsMoving()) << "a wrong shape keeps it waiting";
        TapNamed("Button " + std::to_string(right));
        Wait(0.3f);
        EXPECT_TRUE(bunny->IsMoving());
        // The target is cleared when the walk starts. Without that, the wait at the top of the
        // next round could not tell a new sign from the old one.
        EXPECT_EQ(sorter->SearchTarget(), Figures::None);
        TapNamed("Button " + std::to_string(right));  // while it walks: nothing
        EXPECT_TRUE(bunny->IsMoving());
    }
}

TEST_F(SorterScenes, WalkAndSortFitsAFourByThreeScreen) {
    ASSERT_TRUE(Open("SorterWalk", 1024, 768));
    auto* sorter = AppTest::One<SorterWalk::SorterController>();
    ASSERT_NE(sorter, nullptr);
    // Waits for the sign's shape and for the bunny to stand still, so the picture shows a stop and
    // not the walk.
    ASSERT_TRUE(
        StepUntil([&] { return sorter->SearchTarget() != SorterWalk::Figures::None && !AppTest::One<Character>()->IsMoving(); },
                  200, FRAME));
    Wait(0.3f);
    Keep("walk_and_sort_1024x768");
}

}  // namespace
