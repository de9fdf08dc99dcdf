/*
 * Runs an endless game of finding figures: a task names a shape or a colour, the child presses the
 * figures that fit, and a new task follows when they are all hidden. GenerateTask draws the task
 * and deals shape and colour pairs over m_Figures. A press travels from the container to its
 * Figure, then through the class-wide click event to FigureClicked, which judges it against
 * m_Task.
 */
#include "games/shapesandcolors/ShapesAndColors.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "framework/utils/Utils.h"
#include "shell/extensions/Extensions.h"

namespace ShapesAndColors {

namespace {
constexpr std::array<Shape, 5> SHAPES{Shape::Circle, Shape::Rectangle, Shape::Square, Shape::Hex, Shape::Triangle};
constexpr std::array<Color, 4> COLORS{Color::Green, Color::Yellow, Color::Blue, Color::Red};
constexpr std::array<TaskType, 2> TASK_TYPES{TaskType::Shape, TaskType::Color};
}  // namespace

const char* Name(Shape s) {
    // The names are indexed by the enum's value, so they must stay in the enum's order.
    static constexpr const char* names[] = {"Circle", "Rectangle", "Square", "Hex", "Triangle"};
    return names[static_cast<int>(s)];
}

const char* Name(Color c) {
    static constexpr const char* names[] = {"Green", "Yellow", "Blue", "Red"};
    return names[static_cast<int>(c)];
}

// ---- FigureColor -------------------------------------------------------------------------------

const std::vector<FigureColor>& FigureColor::m_Colors() {
    static const std::vector<FigureColor> table{
        {{0, 1, 0, 1}, Color::Green},
        {{1, 0.92156863f, 0.015686275f, 1}, Color::Yellow},
        {{0, 0, 1, 1}, Color::Blue},
        {{1, 0, 0, 1}, Color::Red},
    };
    return table;
}

Engine::Color FigureColor::GetColor(Color taskColor) {
    for (const FigureColor& c : m_Colors())
        if (c.m_TaskColor == taskColor) return c.m_Color;
    // A colour missing from the table shows as white.
    return {1, 1, 1, 1};
}

// ---- FigureContainer ---------------------------------------------------------------------------

Engine::Color FigureContainer::GetColor() const {
    auto* sr = m_SpriteRenderer.Get();
    return sr ? sr->color : Engine::Color{1, 1, 1, 1};
}

void FigureContainer::SetColor(Engine::Color c) {
    if (auto* sr = m_SpriteRenderer.Get()) sr->color = c;
}

// ---- Figure ------------------------------------------------------------------------------------

Engine::Event<Figure*>& Figure::OnFigureClick() {
    // One event serves all figures, so a listener subscribes once and learns from the argument
    // which figure was pressed.
    static Engine::ClassWide<Engine::Event<Figure*>> e([](auto& e) { e.RemoveAllListeners(); });
    return *e;
}

void Figure::SetShape(Shape shape) {
    for (auto& ref : m_FigureContainers)
        if (auto* c = ref.Get()) c->gameObject()->SetActive(c->GetShape() == shape);
    m_Shape = shape;
}

void Figure::SetColor(Color color) {
    // Hidden containers are coloured too, so the colour holds whichever shape is shown and
    // SetShape and SetColor may come in either order.
    for (auto& ref : m_FigureContainers)
        if (auto* c = ref.Get()) c->SetColor(FigureColor::GetColor(color));
    m_Color = color;
}

void Figure::OnEnable() {
    for (auto& ref : m_FigureContainers)
        if (auto* c = ref.Get()) c->OnFigureContainerPress.AddListener(Engine::Action::Bind(this, &Figure::ContainerPressed));
}

void Figure::OnDisable() {
    // The same object and method must be bound as in OnEnable for the listener to be found and
    // removed.
    for (auto& ref : m_FigureContainers)
        if (auto* c = ref.Get()) c->OnFigureContainerPress.RemoveListener(Engine::Action::Bind(this, &Figure::ContainerPressed));
}

void Figure::ContainerPressed() { OnFigureClick().Invoke(this); }

// ---- Task --------------------------------------------------------------------------------------

std::string Task::Text() const { return taskType == TaskType::Shape ? Name(shape) : Name(color); }

// Both a shape and a colour are drawn, but only the one taskType points to is read afterwards.
void Task::GenerateRandomTask() {
    taskType = Utils::GetRandomEnumValue(TASK_TYPES);
    shape = Utils::GetRandomEnumValue(SHAPES);
    color = Utils::GetRandomEnumValue(COLORS);
}

// Exactly numberForTask pairs fit the task, provided elementNumbers is not smaller. For a Hex task
// with 3 of 9, three pairs are Hex in random colours and six are other shapes in random colours.
std::vector<std::pair<Shape, Color>> Task::CreateTask(int numberForTask, int elementNumbers) const {
    std::vector<std::pair<Shape, Color>> list;
    const Shape taskShape = shape;
    const Color taskColor = color;
    if (taskType == TaskType::Shape) {
        for (int i = 0; i < numberForTask; ++i) list.emplace_back(taskShape, Utils::GetRandomEnumValue(COLORS));
        // The task's own shape is left out of the rest, since a chance extra match would upset the
        // count that ends the round in FigureClicked.
        for (int i = 0; i < elementNumbers - numberForTask; ++i)
            list.emplace_back(Utils::GetRandomEnumValue<Shape>(SHAPES, [taskShape](Shape s) { return s != taskShape; }),
                              Utils::GetRandomEnumValue(COLORS));
    } else {
        for (int i = 0; i < numberForTask; ++i) list.emplace_back(Utils::GetRandomEnumValue(SHAPES), taskColor);
        for (int i = 0; i < elementNumbers - numberForTask; ++i)
            list.emplace_back(Utils::GetRandomEnumValue(SHAPES),
                              Utils::GetRandomEnumValue<Color>(COLORS, [taskColor](Color c) { return c != taskColor; }));
    }
    // The fitting pairs were added first, so without the shuffle they would always land on the
    // first figures.
    Zelq::Utils::ShuffleThis(list);
    return list;
}

// ---- ShapesAndColorsController -----------------------------------------------------------------

void ShapesAndColorsController::Start() { GenerateTask(); }

void ShapesAndColorsController::OnEnable() {
    Figure::OnFigureClick().AddListener(Engine::Delegate<Figure*>::Bind(this, &ShapesAndColorsController::FigureClicked));
}

void ShapesAndColorsController::OnDisable() {
    Figure::OnFigureClick().RemoveListener(Engine::Delegate<Figure*>::Bind(this, &ShapesAndColorsController::FigureClicked));
}

void ShapesAndColorsController::GenerateTask() {
    m_Task.GenerateRandomTask();
    const auto pairs = m_Task.CreateTask(m_NumberForTask, static_cast<int>(m_Figures.size()));
    for (size_t i = 0; i < m_Figures.size() && i < pairs.size(); ++i)
        if (auto* f = m_Figures[i].Get()) {
            // Figures hidden as right answers in the last round come back here.
            f->gameObject()->SetActive(true);
            f->SetShape(pairs[i].first);
            f->SetColor(pairs[i].second);
        }
    if (auto* text = m_Text.Get()) text->SetText(m_Task.Text());
}

void ShapesAndColorsController::FigureClicked(Figure* figure) {
    if (!figure) return;
    const bool match =
        m_Task.taskType == TaskType::Shape ? figure->GetShape() == m_Task.shape : figure->GetColor() == m_Task.color;
    // A right figure disappears; a wrong one stays and nothing else changes.
    figure->gameObject()->SetActive(!match);
    int active = 0;
    for (auto& ref : m_Figures)
        if (auto* f = ref.Get(); f && f->gameObject()->activeSelf()) ++active;
    // With 9 figures and 3 in the task, the third right press leaves 6 active, which equals 9 - 3,
    // and the next task starts. Counting is enough because only fitting figures are ever hidden
    // here.
    if (active == static_cast<int>(m_Figures.size()) - m_NumberForTask) GenerateTask();
}

}  // namespace ShapesAndColors
