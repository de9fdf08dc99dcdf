// The parental gate's template: a shaded background that closes the gate, a card that wobbles on
// a wrong answer with the sum question, a close button, and one big number button for each sum
// from 2 to 9. The question is for the grown-up, so it is the one text on the card.
#include <string>

#include "content/Palette.h"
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
constexpr float ANSWER_SIDE = 120, ANSWER_GAP = 18;

Engine::GameObject* BuildParentGate(Engine::Transform* parent) {
    auto* root = Engine::GameObject::CreateUI("ParentCheckPopup", parent);
    root->rectTransform()->Stretch();
    auto* popup = root->AddComponent<ParentCheckPopup>();

    Engine::Color shade = Palette::Outline;
    shade.a = 0.6f;
    auto* shadow = SceneKit::AddImage(root->rectTransform(), "Shadow", {0, 0}, {0, 0}, nullptr, shade);
    shadow->rectTransform()->Stretch();
    auto* shadowButton = shadow->gameObject()->AddComponent<Engine::UI::Button>();
    shadowButton->transition = Engine::UI::Selectable::Transition::None;
    popup->ShadowButton = shadowButton;

    auto* card = SceneKit::AddImage(root->rectTransform(), "Card", {0, 0}, {1240, 640}, RoundedRectSprite(), Palette::Cream);
    auto* cardRect = card->rectTransform();
    auto* shake = card->gameObject()->AddComponent<Shake>();
    shake->Target = cardRect;
    shake->ShakeAutomaticly = false;  // only a wrong answer wobbles it
    shake->RotateAngle = 6;
    shake->RotateTime = 0.2f;
    shake->RotateDelay = 1;
    popup->ShakeTarget = shake;

    auto* question =
        SceneKit::AddLabel(cardRect, "", {0, 0}, {900, 180}, 120, Palette::Outline)->GetComponent<Engine::UI::Text>();
    question->rectTransform()->SetAnchoredPosition({0, 140});
    popup->QuestionText = question;

    auto* close = SceneKit::AddImage(cardRect, "Close", {560, 260}, {130, 130}, DiscSprite(), Palette::Red);
    auto* closeButton = close->gameObject()->AddComponent<Engine::UI::Button>();
    closeButton->SetTargetGraphic(close);
    SceneKit::AddImage(close->rectTransform(), "Icon", {0, 0}, {70, 70}, CrossSprite(), Palette::White)->raycastTarget = false;
    popup->CloseButton = closeButton;

    const Engine::Color colors[] = {Palette::Red,  Palette::Orange, Palette::Green,  Palette::Teal,
                                    Palette::Blue, Palette::Indigo, Palette::Violet, Palette::Magenta};
    const int count = LAST_SUM - FIRST_SUM + 1;
    const float row = static_cast<float>(count) * ANSWER_SIDE + static_cast<float>(count - 1) * ANSWER_GAP;
    for (int value = FIRST_SUM; value <= LAST_SUM; ++value) {
        const int i = value - FIRST_SUM;
        const float x = -row / 2 + ANSWER_SIDE / 2 + static_cast<float>(i) * (ANSWER_SIDE + ANSWER_GAP);
        auto* face = SceneKit::AddImage(cardRect, "Answer " + std::to_string(value), {x, -150}, {ANSWER_SIDE, ANSWER_SIDE},
                                        RoundedRectSprite(), colors[i]);
        auto* button = face->gameObject()->AddComponent<Engine::UI::Button>();
        button->SetTargetGraphic(face);
        auto* answer = face->gameObject()->AddComponent<ParentAnswer>();
        answer->Button = button;
        answer->AnswerText = SceneKit::AddLabel(face->rectTransform(), std::to_string(value), {0, 0}, {ANSWER_SIDE, ANSWER_SIDE},
                                                80, Palette::White)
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
