// The shapes-and-colours game: what a task deals, the colour table and the task's text, and the
// controller on five figures: wrong taps change nothing, the third right tap brings a new task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "games/GamesTest.h"
#include "games/shapesandcolors/ShapesAndColors.h"

namespace {
using namespace ShapesAndColors;

// Checks the dealing rules on bare Task values over many random seeds, then plays the controller
// in a small scene built by Open. There a tap goes to the shown drawing's handler, the controller
// judges it against its current task, and the tests read the outcome from which figures are still
// switched on. Matches asks the controller for the task at each call, so after a new deal it
// judges by the new task. The random generator is seeded before each deal, which makes a failing
// seed repeatable.
TEST(ShapesAndColorsTask, DealsTheMatchesAndFillersThatNeverMatch) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Engine::Random::InitState(seed);
        Task task;
        task.GenerateRandomTask();
        // Asks for three matches among five pairs, so two of them are fillers.
        const auto pairs = task.CreateTask(3, 5);
        ASSERT_EQ(pairs.size(), 5u);
        int matches = 0;
        // Compares just the attribute the task asks for. For a shape task, a filler that happens
        // to have the task's colour is no match and must not be counted.
        for (auto [shape, colour] : pairs)
            matches += (task.taskType == TaskType::Shape ? shape == task.shape : colour == task.color) ? 1 : 0;
        EXPECT_EQ(matches, 3) << "seed " << seed << ": fillers never carry the asked " << task.Text();
    }
}

TEST(ShapesAndColorsTask, ShapeFillersMayShareTheColourAndColourFillersTheShape) {
    // One deal may well hold no such filler, so both flags gather over all the seeds and are
    // checked once at the end.
    bool sharedColour = false, sharedShape = false;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Engine::Random::InitState(seed);
        Task shapeTask{TaskType::Shape, Shape::Hex, Color::Red};
        // The first half of the condition leaves out the matches; without it a red hexagon dealt
        // as a match would set the flag by itself.
        for (auto [shape, colour] : shapeTask.CreateTask(3, 5)) sharedColour |= shape != Shape::Hex && colour == Color::Red;
        Task colourTask{TaskType::Color, Shape::Hex, Color::Red};
        for (auto [shape, colour] : colourTask.CreateTask(3, 5)) sharedShape |= colour != Color::Red && shape == Shape::Hex;
    }
    EXPECT_TRUE(sharedColour);
    EXPECT_TRUE(sharedShape);
}

TEST(ShapesAndColorsTask, TheTextIsThePlainNameAndTheColoursComeFromTheTable) {
    const std::vector<std::pair<Shape, std::string>> shapes{{Shape::Circle, "Circle"},
                                                            {Shape::Rectangle, "Rectangle"},
                                                            {Shape::Square, "Square"},
                                                            {Shape::Hex, "Hex"},
                                                            {Shape::Triangle, "Triangle"}};
    // The colour given here has no effect on the expected text, as a shape task is named by its
    // shape alone. The colour loop below does the same with a fixed shape.
    for (auto& [s, name] : shapes) EXPECT_EQ((Task{TaskType::Shape, s, Color::Blue}.Text()), name);
    const std::vector<std::pair<Color, std::string>> colours{
        {Color::Green, "Green"}, {Color::Yellow, "Yellow"}, {Color::Blue, "Blue"}, {Color::Red, "Red"}};
    for (auto& [c, name] : colours) EXPECT_EQ((Task{TaskType::Color, Shape::Hex, c}.Text()), name);
    const Engine::Color yellow = FigureColor::GetColor(Color::Yellow);
    // The channels are fractions of 255 and are compared with float tolerance; green's zeros and
    // ones are exact, so it can be compared as a whole.
    EXPECT_FLOAT_EQ(yellow.g, 235.0f / 255);
    EXPECT_FLOAT_EQ(yellow.b, 4.0f / 255);
    EXPECT_EQ(FigureColor::GetColor(Color::Green), (Engine::Color{0, 1, 0, 1}));
    // The numbers fit three matches, figures still shown and figures in all: 5 - 2 = 3 have gone,
    // which completes the task, while 5 - 3 = 2 are too few.
    EXPECT_TRUE(Task::IsComplete(3, 2, 5));
    EXPECT_FALSE(Task::IsComplete(3, 3, 5));
}

class ShapesAndColorsGame : public GamesTest::Fixture {
protected:
    void Open() {
        OpenScene("ShapesAndColors", [this] {
            auto* go = Engine::GameObject::Create("Controller");
            // The controller stays off until its text and all five figures are wired, so it cannot
            // start dealing on half-filled lists.
            go->SetActive(false);
            auto* c = go->AddComponent<ShapesAndColorsController>();
            c->m_Text = Engine::GameObject::Create("Text")->AddComponent<Engine::UI::Text>();
            for (int i = 0; i < 5; ++i) {
                auto* f = Engine::GameObject::Create("Figure " + std::to_string(i));
                auto* figure = f->AddComponent<Figure>();
                for (int s = 0; s < 5; ++s) {
                    auto* d = Engine::GameObject::Create("Drawing", f->transform());
                    auto* container = d->AddComponent<FigureContainer>();
                    // The drawings are added in the order of the Shape values, so a drawing's
                    // index equals its shape. The game test relies on this when it looks up the
                    // shown drawing by GetShape.
                    container->m_Shape = static_cast<Shape>(s);
                    container->m_SpriteRenderer = d->AddComponent<Engine::SpriteRenderer>();
                    figure->m_FigureContainers.emplace_back(container);
                }
                c->m_Figures.emplace_back(figure);
            }
            go->SetActive(true);
            controller = c;
        });
        Step();
    }
    static void Tap(Figure* f) {
        // Calls the handler directly, so the test depends on no pointer position, camera or
        // collider. Drawings that are switched off get no call.
        for (auto& c : f->m_FigureContainers)
            if (c->gameObject()->activeSelf()) c->OnMouseUpAsButton();
    }
    bool Matches(Figure* f) const {
        const Task& t = controller->CurrentTask();
        return t.taskType == TaskType::Shape ? f->GetShape() == t.shape : f->GetColor() == t.color;
    }
    // Set while the scene is being built and replaced by the next Open, so pointers taken from an
    // earlier scene must not be used after it.
    ShapesAndColorsController* controller = nullptr;
};

TEST_F(ShapesAndColorsGame, WrongTapsChangeNothingAndTheThirdRightTapDealsANewTask) {
    for (uint32_t seed : {3u, 4u, 5u}) {
        // Seeding has to come before Open, because the first task is dealt while the scene opens.
        Engine::Random::InitState(seed);
        Open();
        EXPECT_EQ(controller->m_Text->text(), controller->CurrentTask().Text());
        // The figures are split by the first task, before any tap. The same figure objects serve
        // the next deal, but these two lists no longer describe it.
        std::vector<Figure*> right, wrong;
        for (auto& f : controller->m_Figures) {
            int shown = 0;
            for (auto& c : f->m_FigureContainers) shown += c->gameObject()->activeSelf() ? 1 : 0;
            EXPECT_EQ(shown, 1) << "one drawing a figure";
            // Ties what is drawn to what the figure reports: the drawing of its shape must carry
            // the table's colour for its colour.
            EXPECT_EQ(f->m_FigureContainers[static_cast<size_t>(f->GetShape())]->GetColor(),
                      FigureColor::GetColor(f->GetColor()));
            (Matches(f.Get()) ? right : wrong).push_back(f.Get());
        }
        // Must stop the test on failure: with three right ones out of five, two are left over, so
        // wrong[0] and right[2] below exist.
        ASSERT_EQ(right.size(), 3u);
        Tap(wrong[0]);
        EXPECT_TRUE(wrong[0]->gameObject()->activeSelf());
        // Right ones in another order than the row's.
        Tap(right[2]);
        Tap(right[0]);
        EXPECT_FALSE(right[2]->gameObject()->activeSelf());
        EXPECT_FALSE(right[0]->gameObject()->activeSelf());
        // Until this tap two right figures were hidden and no deal had followed; this one
        // completes the task and brings all five back.
        Tap(right[1]);
        for (auto& f : controller->m_Figures) EXPECT_TRUE(f->gameObject()->activeSelf()) << "a new task shows every figure";
        int matching = 0;
        // Counts against the task dealt by the last tap, so it proves that the figures were dealt
        // again to fit it and not merely shown again.
        for (auto& f : controller->m_Figures) matching += Matches(f.Get()) ? 1 : 0;
        EXPECT_EQ(matching, 3);
    }
}

}  // namespace
