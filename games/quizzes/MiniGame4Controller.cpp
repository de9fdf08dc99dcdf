/*
 * Asks for one picture by name and judges a single pick. NextQuestion draws an index shared by
 * Sprites and SpriteNames and writes the prompt, then SetAnswerButtons deals pictures from a
 * working copy of the list. Pick compares the picture on the pressed button with the asked one and
 * shows one of the two panels.
 */
#include "games/quizzes/MiniGame4Controller.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MiniGame4Controller::OnEnable() { NextQuestion(); }
void MiniGame4Controller::Start() { NextQuestion(); }

void MiniGame4Controller::NextQuestion() {
    for (auto& ref : AnswerButtons)
        if (auto* b = ref ? ref->gameObject()->GetComponentInParent<Engine::UI::Button>() : nullptr) b->SetInteractable(true);
    if (Sprites.empty()) {
        Engine::Log::Warning("Picture quiz: no pictures to ask");
        return;
    }
    _rightSprite = Engine::Random::Range(0, static_cast<int>(Sprites.size()));
    const std::string name =
        _rightSprite < static_cast<int>(SpriteNames.size()) ? SpriteNames[static_cast<size_t>(_rightSprite)] : "";
    if (auto* text = QuestionText.Get()) text->SetText(QuestionStart + name + QuestionEnd);
    SetAnswerButtons();
}

void MiniGame4Controller::SetAnswerButtons() {
    // Dealt pictures are erased from this copy; Sprites has to stay whole because Pick looks up
    // _rightSprite in it.
    SpriteList = Sprites;
    for (auto& ref : AnswerButtons) {
        // Reached when there are fewer pictures than buttons; the remaining buttons keep the
        // picture they had.
        if (SpriteList.empty()) {
            Engine::Log::Error("Empty list");
            return;
        }
        const auto k = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(SpriteList.size())));
        if (auto* image = ref.Get()) image->SetSprite(SpriteList[k]);
        Engine::Log::Message(SpriteList[k] ? SpriteList[k]->name : std::string());
        // Taking the dealt picture out prevents repeats: with four pictures and k = 2 the third
        // goes, and the next button draws from the other three. A missing image uses up a picture
        // too.
        SpriteList.erase(SpriteList.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

void MiniGame4Controller::Pick(int ind) {
    Engine::Log::Message(std::to_string(_rightSprite));
    // With no pictures _rightSprite keeps its old value, so the lookup below would run past the
    // end of the empty list.
    if (ind < 0 || ind >= static_cast<int>(AnswerButtons.size()) || Sprites.empty()) return;
    auto* image = AnswerButtons[static_cast<size_t>(ind)].Get();
    const bool right = image && image->sprite() == Sprites[static_cast<size_t>(_rightSprite)];
    if (auto* panel = (right ? SuccesPanel : GameOverPanel).Get()) panel->SetActive(true);
}
