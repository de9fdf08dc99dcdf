#pragma once
// All of one colour: buttons in palette colours and a prompt naming one colour; the child picks
// every button of that colour. A wrong button shows the game-over panel; the last right one the
// success panel. The prompt is QuestionStart + the colour's name + QuestionEnd.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

class MiniGame3Controller : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> QuestionText;
    std::vector<Engine::Ref<Engine::UI::Image>> AnswerButtons;  // each on an object with a button
    std::vector<Engine::Color> Colors;
    std::vector<std::string> ColorNames;  // parallel to Colors, in the form the prompt needs
    Engine::Ref<Engine::GameObject> SuccesPanel;
    Engine::Ref<Engine::GameObject> GameOverPanel;
    std::string QuestionStart = "Выбери фигуры ";
    std::string QuestionEnd = " цвета:";

    [[nodiscard]] const std::vector<Engine::Ref<Engine::UI::Image>>& RightButtons() const { return m_RightButtons; }
    [[nodiscard]] int RightColor() const { return _rightColor; }

    void NextQuestion();
    void SetAnswerButtons();
    void Pick(int ind);
    void CheckForVictory();

    void Start() override;

private:
    std::vector<Engine::Ref<Engine::UI::Image>> m_RightButtons;
    int _rightColor = 0;
};
