#pragma once
// The named picture: buttons with pictures dealt from the list without repeats and a prompt
// naming one of them; the right button shows the success panel, any other the game-over panel.
// The prompt is QuestionStart + the picture's name + QuestionEnd.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class Sprite;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

class MiniGame4Controller : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> QuestionText;
    std::vector<Engine::Ref<Engine::UI::Image>> AnswerButtons;  // each on an object with a button
    std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
    std::vector<std::string> SpriteNames;  // parallel to Sprites
    Engine::Ref<Engine::GameObject> SuccesPanel;
    Engine::Ref<Engine::GameObject> GameOverPanel;
    std::string QuestionStart = "Выбери ";
    std::string QuestionEnd = ":";

    [[nodiscard]] int RightSprite() const { return _rightSprite; }

    void NextQuestion();
    void SetAnswerButtons();
    void Pick(int ind);

    void OnEnable() override;
    void Start() override;

private:
    std::vector<std::shared_ptr<Engine::Sprite>> SpriteList;
    int _rightSprite = 0;
};
