// The parental gate's template: a shaded background that closes the gate, a card that wobbles on
// a wrong answer with the sum question, a close button, and one big number button for each sum
// from 2 to 9. The question is for the grown-up, so it is the one text on the card.
#include <string>

#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/ShellTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/gate/ParentalGate.h"

namespace Content::Templates {
namespace {

constexpr int FIRST_SUM = 2, LAST_SUM = 9;
constexpr float ANSWER_SIDE = 120, ANSWER_GAP = 20;
constexpr Engine::Vector2 CARD{1240, 640};

Engine::GameObject* BuildParentGate(Engine::Transform* parent) {
    auto* root = Engine::GameObject::CreateUI("ParentCheckPopup", parent);
    root->rectTransform()->Stretch();
    auto* popup = root->AddComponent<ParentCheckPopup>();

    auto* shadow = SceneKit::AddImage(root->rectTransform(), "Shadow", {0, 0}, {0, 0}, nullptr, Palette::Outline.WithAlpha(0.6f));
    shadow->rectTransform()->Stretch();
    auto* shadowButton = shadow->gameObject()->AddComponent<Engine::UI::Button>();
    shadowButton->transition = Engine::UI::Selectable::Transition::None;
    popup->ShadowButton = shadowButton;

    auto* cardRect = Kit::AddPanel(root->rectTransform(), "Card", {0, 0}, CARD, Palette::Cream, Palette::Sky);
    // The card takes the touches that miss its buttons, so they do not close the gate.
    cardRect->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Palette::White.WithAlpha(0));
    auto* shake = cardRect->gameObject()->AddComponent<Shake>();
    shake->Target = cardRect;
    shake->ShakeAutomaticly = false;  // only a wrong answer wobbles it
    shake->RotateAngle = 6;
    shake->RotateTime = 0.2f;
    shake->RotateDelay = 1;
    popup->ShakeTarget = shake;

    auto* question =
        SceneKit::AddLabel(cardRect, "", {0, 0}, {900, 180}, 120, Palette::Outline)->GetComponent<Engine::UI::Text>();
    question->rectTransform()->SetAnchoredPosition({0, 130});
    popup->QuestionText = question;

    popup->CloseButton =
        Kit::AddIconButton(cardRect, "Close", {CARD.x / 2 - 90, CARD.y / 2 - 90}, 130, Kit::Icon::Cross, Palette::Red);

    const Engine::Color colors[] = {Palette::Red,  Palette::Orange, Palette::Green,  Palette::Teal,
                                    Palette::Blue, Palette::Indigo, Palette::Violet, Palette::Magenta};
    const int count = LAST_SUM - FIRST_SUM + 1;
    const float row = static_cast<float>(count) * ANSWER_SIDE + static_cast<float>(count - 1) * ANSWER_GAP;
    for (int value = FIRST_SUM; value <= LAST_SUM; ++value) {
        const int i = value - FIRST_SUM;
        const float x = -row / 2 + ANSWER_SIDE / 2 + static_cast<float>(i) * (ANSWER_SIDE + ANSWER_GAP);
        auto* button = Kit::AddButton(cardRect, "Answer " + std::to_string(value), {x, -150}, {ANSWER_SIDE, ANSWER_SIDE},
                                      {.colour = colors[i]});
        auto* answer = button->gameObject()->AddComponent<ParentAnswer>();
        answer->Button = button;
        answer->AnswerText = SceneKit::AddLabel(button->gameObject()->rectTransform(), std::to_string(value), {0, 4},
                                                {ANSWER_SIDE, ANSWER_SIDE}, 80, Palette::White)
                                 ->GetComponent<Engine::UI::Text>();
        answer->Value = value;
        answer->Popup = popup;
        popup->Answers.emplace_back(answer);
    }
    return root;
}

}  // namespace

void RegisterParentGate() { Engine::Resources::RegisterTemplate(PARENT_GATE_TEMPLATE, BuildParentGate); }

}  // namespace Content::Templates
