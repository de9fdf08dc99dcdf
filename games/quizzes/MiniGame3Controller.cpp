/*
 * Runs a round of finding every button in the asked colour. NextQuestion draws a palette index and
 * writes the prompt, then SetAnswerButtons paints the buttons and gathers the matching ones in
 * m_RightButtons. Pick takes right buttons out of that list one by one, and CheckForVictory shows
 * the success panel once it is empty. The list has to be cleared before each dealing, because
 * SetAnswerButtons paints only while it is empty.
 */
#include "games/quizzes/MiniGame3Controller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/quizzes/QuizColours.h"

namespace {
constexpr int REDRAWS = 32;  // whole redraws before one button is given the asked colour outright

// The image may be null and the button may sit on a parent of the image's object; when either is
// missing nothing happens.
void SetInteractable(Engine::UI::Image* image, bool on) {
    if (auto* b = image ? image->gameObject()->GetComponentInParent<Engine::UI::Button>() : nullptr) b->SetInteractable(on);
}
}  // namespace

void MiniGame3Controller::Start() { NextQuestion(); }

void MiniGame3Controller::NextQuestion() {
    m_RightButtons.clear();
    // Undoes the switching off that Pick did to the right buttons of the last question.
    for (auto& image : AnswerButtons) SetInteractable(image.Get(), true);
    if (Colors.empty()) {
        Engine::Log::Warning("Colour quiz: no colours to ask");
        return;
    }
    _rightColor = Engine::Random::Range(0, static_cast<int>(Colors.size()));
    // A colour beyond the end of ColorNames gets a blank name: with five colours and three names,
    // index 4 leaves only the start and end of the prompt.
    const std::string name =
        _rightColor < static_cast<int>(ColorNames.size()) ? ColorNames[static_cast<size_t>(_rightColor)] : "";
    if (auto* text = QuestionText.Get()) text->SetText(QuestionStart + name + QuestionEnd);
    SetAnswerButtons();
}

void MiniGame3Controller::SetAnswerButtons() {
    if (Colors.empty() || AnswerButtons.empty()) return;
    const Engine::Color asked = Colors[static_cast<size_t>(_rightColor)];
    // Each pass repaints all the buttons, and a single match ends the loop. With two distinct
    // colours and four buttons a pass misses one time in 16.
    for (int round = 0; m_RightButtons.empty(); ++round) {
        for (auto& ref : AnswerButtons) {
            auto* image = ref.Get();
            if (!image) continue;
            image->SetColor(Colors[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Colors.size())))]);
            // Compares colours, not palette indices, so if entries 0 and 2 are the same colour and
            // 0 is asked, a button that drew 2 is right as well.
            if (Quizzes::SameColour(image->color(), asked)) m_RightButtons.push_back(ref);
        }
        // Drawing again until one button has it could go on for ever with many buttons missing.
        if (m_RightButtons.empty() && round + 1 >= REDRAWS) {
            auto& ref = AnswerButtons[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(AnswerButtons.size())))];
            if (auto* image = ref.Get()) {
                image->SetColor(asked);
                m_RightButtons.push_back(ref);
            } else {
                return;
            }
        }
    }
}

void MiniGame3Controller::Pick(int ind) {
    if (ind < 0 || ind >= static_cast<int>(AnswerButtons.size())) return;
    auto* image = AnswerButtons[static_cast<size_t>(ind)].Get();
    auto it = std::find_if(m_RightButtons.begin(), m_RightButtons.end(), [image](auto& r) { return r.Get() == image; });
    // A missing image counts as a wrong pick, as does a button no longer in the list.
    if (!image || it == m_RightButtons.end()) {
        if (auto* panel = GameOverPanel.Get()) panel->SetActive(true);
        return;
    }
    m_RightButtons.erase(it);
    // The button has just left the list, so picking it again would bring up the game-over panel;
    // hence it is switched off here.
    SetInteractable(image, false);
    CheckForVictory();
}

void MiniGame3Controller::CheckForVictory() {
    if (m_RightButtons.empty())
        if (auto* panel = SuccesPanel.Get()) panel->SetActive(true);
}
