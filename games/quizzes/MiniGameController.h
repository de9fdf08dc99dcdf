#pragma once
// Colour naming: a picture tinted in one colour and four buttons with colour names; the child taps
// the right name. A right answer brings the next question half a second later; a wrong one shows
// the game-over panel and whitens the buttons. With RandomButtonColors the buttons and their
// texts take colours of the palette too, the right button never in the asked colour.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class Sprite;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

class MiniGameController : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> QuestionImage;
    std::vector<std::shared_ptr<Engine::Sprite>> ImageVariations;
    std::vector<Engine::Ref<Engine::UI::Button>> AnswerButtons;
    std::vector<Engine::Ref<Engine::UI::Text>> AnswerTexts;  // one a button
    std::vector<Engine::Color> Colors;
    std::vector<std::string> ColorNames;  // parallel to Colors
    Engine::Ref<Engine::GameObject> GameOverPanel;
    bool RandomButtonColors = false;

    [[nodiscard]] int RightColorIndex() const { return _rightColorIndex; }
    [[nodiscard]] int RightAnswerIndex() const { return _rightAnswerIndex; }
    [[nodiscard]] int AnsweredRightInRow() const { return _answeredRightInRow; }

    void NextQuestion();
    void Answer(int ind);
    void DelayedResetImageColor();

    void Start() override;

private:
    void SetAnswers();

    int _rightColorIndex = 0;
    int _rightAnswerIndex = 0;
    int _answeredRightInRow = 0;
};
