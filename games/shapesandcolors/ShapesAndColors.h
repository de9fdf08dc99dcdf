#pragma once
// The shapes-and-colours game: a row of figures in random shapes and colours, and a task naming a
// shape or a colour; every matching figure the child taps goes away, and when all of them are
// gone a new task is drawn. There is no end and no score.
//
//   Figure            one slot of the row: one drawing per shape, the one of its shape shown
//   FigureContainer   one drawing; a tap on it (released where pressed) is the figure's tap
//   Task              the task: a shape or a colour, and the figures that make it
//   ShapesAndColorsController   deals tasks and answers taps
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"

namespace Engine {
class SpriteRenderer;
namespace UI {
class Text;
}
}  // namespace Engine

namespace ShapesAndColors {

enum class Shape { Circle = 0, Rectangle = 1, Square = 2, Hex = 3, Triangle = 4 };
enum class Color { Green = 0, Yellow = 1, Blue = 2, Red = 3 };
enum class TaskType { Shape = 0, Color = 1 };

[[nodiscard]] const char* Name(Shape s);
[[nodiscard]] const char* Name(Color c);

struct FigureColor {
    Engine::Color m_Color;
    Color m_TaskColor;
    static const std::vector<FigureColor>& m_Colors();
    // The colour of the table's first row for `taskColor`.
    static Engine::Color GetColor(Color taskColor);
};

class FigureContainer : public Engine::Component, public Engine::IMouseUpAsButton {
public:
    Shape m_Shape = Shape::Circle;
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;
    Engine::Event<> OnFigureContainerPress;

    [[nodiscard]] Shape GetShape() const { return m_Shape; }
    [[nodiscard]] Engine::Color GetColor() const;
    void SetColor(Engine::Color c);

    void OnMouseUpAsButton() override { OnFigureContainerPress.Invoke(); }
};

class Figure : public Engine::Component {
public:
    std::vector<Engine::Ref<FigureContainer>> m_FigureContainers;

    [[nodiscard]] Shape GetShape() const { return m_Shape; }
    [[nodiscard]] Color GetColor() const { return m_Color; }
    // Shows the drawing of that shape only.
    void SetShape(Shape shape);
    // Tints every drawing.
    void SetColor(Color color);

    static Engine::Event<Figure*>& OnFigureClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ContainerPressed();
    Shape m_Shape = Shape::Circle;
    Color m_Color = Color::Green;
};

struct Task {
    TaskType taskType = TaskType::Shape;
    Shape shape = Shape::Circle;
    Color color = Color::Green;

    // The plain name of the asked shape or colour ("Hex", "Yellow").
    [[nodiscard]] std::string Text() const;
    void GenerateRandomTask();
    // `numberForTask` matching pairs, then fillers that do not match, all shuffled.
    [[nodiscard]] std::vector<std::pair<Shape, Color>> CreateTask(int numberForTask, int elementNumbers) const;
    [[nodiscard]] static bool IsComplete(int numberForTask, int remainingElementsNumnber, int elementNumbers) {
        return elementNumbers - numberForTask == remainingElementsNumnber;
    }
};

class ShapesAndColorsController : public Engine::Component {
public:
    std::vector<Engine::Ref<Figure>> m_Figures;
    int m_NumberForTask = 3;  // matching figures per task; at most the figures there are
    Engine::Ref<Engine::UI::Text> m_Text;

    [[nodiscard]] const Task& CurrentTask() const { return m_Task; }
    void GenerateTask();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FigureClicked(Figure* figure);
    Task m_Task;
};

}  // namespace ShapesAndColors
