#include "games/quizzes/MiniGameController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/quizzes/QuizColours.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace {
constexpr float NEXT_DELAY = 0.5f;  // seconds from a right answer to the next question
constexpr int ANSWERS = 4;          // the right answer is one of the first four buttons
const Engine::Color WHITE{1, 1, 1, 1};
const Engine::Color INK{0, 0, 0, 1};  // a text colour when the palette has none to spare

// The button's picture: on its own object, or the first below it (a face under the button).
Engine::UI::Image* ImageOf(Engine::UI::Button* b) {
    return b ? b->gameObject()->GetComponentInChildren<Engine::UI::Image>() : nullptr;
}
}  // namespace

void MiniGameController::Start() { NextQuestion(); }

void MiniGameController::NextQuestion() {
    if (Colors.empty()) {
        Engine::Log::Warning("Colour quiz: no colours to ask");
        return;
    }
    auto* image = QuestionImage.Get();
    if (image && !ImageVariations.empty())
        image->SetSprite(
            ImageVariations[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(ImageVariations.size())))]);
    _rightColorIndex = Engine::Random::Range(0, static_cast<int>(Colors.size()));
    if (image) {
        image->gameObject()->SetActive(true);
        image->SetColor(Colors[static_cast<size_t>(_rightColorIndex)]);
    }
    SetAnswers();
}

void MiniGameController::SetAnswers() {
    const int buttons = static_cast<int>(AnswerButtons.size());
    _rightAnswerIndex = Engine::Random::Range(0, std::max(1, std::min(ANSWERS, buttons)));
    const Engine::Color asked = Colors[static_cast<size_t>(_rightColorIndex)];
    std::vector<Engine::Color> backgrounds = Colors, texts = Colors;
    std::vector<std::string> wrongNames;
    for (size_t k = 0; k < ColorNames.size(); ++k)
        if (static_cast<int>(k) != _rightColorIndex) wrongNames.push_back(ColorNames[k]);

    for (int i = 0; i < buttons; ++i) {
        auto* text = i < static_cast<int>(AnswerTexts.size()) ? AnswerTexts[static_cast<size_t>(i)].Get() : nullptr;
        std::vector<Engine::Color> avoidForBackground;
        if (i == _rightAnswerIndex) {
            if (text && _rightColorIndex < static_cast<int>(ColorNames.size()))
                text->SetText(ColorNames[static_cast<size_t>(_rightColorIndex)]);
            // The right button never wears the asked colour: that would give the answer away.
            avoidForBackground.push_back(asked);
        } else {
            std::string name;
            if (!wrongNames.empty()) {
                const auto k = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(wrongNames.size())));
                name = wrongNames[k];
                wrongNames.erase(wrongNames.begin() + static_cast<std::ptrdiff_t>(k));
            }
            if (text) text->SetText(name);  // too few names for the buttons: the rest stay blank
        }
        if (!RandomButtonColors) continue;
        // Too few distinct colours left: white buttons and dark text rather than a draw without end.
        const Engine::Color background = Quizzes::DrawColourUnlike(backgrounds, avoidForBackground).value_or(WHITE);
        std::vector<Engine::Color> avoidForText{background};
        if (i == _rightAnswerIndex) avoidForText.push_back(asked);
        const Engine::Color ink =
            Quizzes::DrawColourUnlike(texts, avoidForText).value_or(Quizzes::SameColour(background, INK) ? WHITE : INK);
        if (text) text->SetColor(ink);
        if (auto* img = ImageOf(AnswerButtons[static_cast<size_t>(i)].Get())) img->SetColor(background);
        Quizzes::RemoveColour(backgrounds, background);
    }
}

void MiniGameController::Answer(int ind) {
    if (ind == _rightAnswerIndex) {
        Engine::Log::Message("Answered right");
        ++_answeredRightInRow;
        Engine::Ref<MiniGameController> self(this);
        CustomInvoke::Invoke(
            [self] {
                if (auto* c = self.Get()) c->NextQuestion();
            },
            NEXT_DELAY);
        return;
    }
    Engine::Log::Message("Answered wrong");
    if (auto* panel = GameOverPanel.Get()) panel->SetActive(true);
    _answeredRightInRow = 0;
    for (auto& b : AnswerButtons)
        if (auto* img = ImageOf(b.Get())) img->SetColor(WHITE);
}

void MiniGameController::DelayedResetImageColor() {
    if (auto* image = QuestionImage.Get()) image->SetColor(WHITE);
}
