/*
 * Builds four quiz scenes in code and registers their builders by scene name. A builder makes the
 * camera and canvas, creates the quiz's controller on an inactive object, fills the controller's
 * fields with widgets and lists, and activates the object at the end. The lists run in parallel,
 * and a button passes its loop index to the controller, so the order in which things are pushed is
 * part of the contract. The language is read while a scene is being built, so its texts keep that
 * language until it is built again.
 */
#include "content/scenes/Quizzes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/PauseControls.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShapeArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Languages.h"
#include "games/quizzes/MiniGame3Controller.h"
#include "games/quizzes/MiniGame4Controller.h"
#include "games/quizzes/MiniGameController.h"
#include "games/quizzes/MiniGamePaletteController.h"
#include "games/quizzes/SpokenPrompt.h"

namespace Content::Scenes {
namespace {
using Engine::Color;
using Engine::Vector2;

bool InRussian() { return Languages::GetLanguage() == Languages::Language::Russian; }

struct NamedColour {
    Color colour;
    const char* voice;  // "Pick all the ... shapes!"; empty when there is none
    const char* english;
    const char* russian;          // as the answer shows it
    const char* russianGenitive;  // as "... цвета" needs it
};

// BuildColourQuiz walks the whole table, but BuildColourPickQuiz takes entries by position, so
// inserting or moving a row here also means changing the indices there.
const std::array<NamedColour, 8>& QuizColours() {
    static const std::array<NamedColour, 8> colours{{
        {Palette::Red, "quiz_pick_red", "Red", "Красный", "красного"},
        {Palette::Orange, "", "Orange", "Оранжевый", "оранжевого"},
        {Palette::Yellow, "quiz_pick_yellow", "Yellow", "Жёлтый", "жёлтого"},
        {Palette::Green, "quiz_pick_green", "Green", "Зелёный", "зелёного"},
        {Palette::Blue, "quiz_pick_blue", "Blue", "Синий", "синего"},
        {Palette::Violet, "", "Purple", "Фиолетовый", "фиолетового"},
        {Palette::Pink, "quiz_pick_pink", "Pink", "Розовый", "розового"},
        {Palette::Brown, "", "Brown", "Коричневый", "коричневого"},
    }};
    return colours;
}

struct NamedPicture {
    const char* picture;
    const char* english;
    const char* russianAccusative;  // as "Выбери ..." needs it
    const char* voice;              // "Pick the ...!"
};

const std::array<NamedPicture, 6>& QuizPictures() {
    static const std::array<NamedPicture, 6> pictures{{
        {"cat", "cat", "кошку", "quiz_pick_cat"},
        {"dog", "dog", "собаку", "quiz_pick_dog"},
        {"cow", "cow", "корову", "quiz_pick_cow"},
        {"pig", "pig", "свинью", "quiz_pick_pig"},
        {"horse", "horse", "лошадь", "quiz_pick_horse"},
        {"rabbit", "rabbit", "кролика", "quiz_pick_rabbit"},
    }};
    return pictures;
}

// The label starts empty. BuildColourQuiz sets its text once, while the two pick quizzes hand it
// to their controller as QuestionText.
Engine::UI::Text* AddPrompt(Engine::RectTransform* canvas, Vector2 at = {0, 330}) {
    auto* card = Kit::AddPanel(canvas, "PromptCard", at, {1100, 150});
    return SceneKit::AddLabel(card, "", {0, 0}, {1040, 120}, 64, Palette::Outline)->GetComponent<Engine::UI::Text>();
}

// The prompt said aloud as it changes.
Quizzes::SpokenPrompt* AddVoice(Engine::GameObject* on, Engine::UI::Text* text) {
    auto* voice = on->AddComponent<Quizzes::SpokenPrompt>();
    voice->m_Text = text;
    return voice;
}

// A panel over the screen with a big picture and one button that closes it; `then` also runs.
Engine::GameObject* AddResultPanel(Engine::RectTransform* canvas, const std::string& name, Kit::Icon picture, Color colour,
                                   Kit::Icon buttonIcon, std::function<void()> then) {
    // The dim image is the root of the panel, so switching it off takes the card, the picture and
    // the button with it.
    auto* dim = SceneKit::AddImage(canvas, name, {0, 0}, {4000, 3000}, nullptr, {0, 0, 0, 0.35f});
    auto* card = Kit::AddPanel(dim->rectTransform(), "Card", {0, 40}, {620, 560}, Palette::White, colour);
    Kit::AddPicture(card, "Picture", {0, 90}, {280, 280}, Kit::IconSprite(picture, 280, colour));
    auto* go = dim->gameObject();
    auto* button = Kit::AddIconButton(card, "Close", {0, -170}, 170, buttonIcon, colour);
    // The listener keeps a Ref instead of the bare pointer, so a click that comes after the panel
    // is destroyed finds null and skips the hiding.
    Engine::Ref<Engine::GameObject> panel = go;
    button->onClick.AddListener(Engine::Action([panel, then = std::move(then)] {
        // Hiding comes before `then`. The other way round, an action that opened this panel again
        // would see it closed straight away.
        if (auto* p = panel.Get()) p->SetActive(false);
        // Two callers pass {} for a button that merely closes, and calling an empty std::function
        // throws, hence the test.
        if (then) then();
    }));
    go->SetActive(false);
    return go;
}

Engine::RectTransform* StartScene(uint32_t seed) {
    SceneKit::MakeCamera(Palette::Cream);
    auto* canvas = Kit::MakeCanvas("Canvas");
    Kit::AddBackground(canvas, {.clouds = 3, .seed = seed});
    return canvas;
}

// The quiz's controller, on an object kept inactive until the scene is whole (EndQuiz).
template <class Quiz>
Quiz* BeginQuiz(const char* name) {
    // The object is switched off before the component is added. In the opposite order the
    // controller would join an active object while its buttons, texts and lists were still empty.
    auto* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<Quiz>();
}

// Call this after the last field of the controller is filled, since activation is what lets the
// controller start working with them.
void EndQuiz(Engine::Component* quiz, Engine::RectTransform* canvas) {
    quiz->gameObject()->SetActive(true);
    AddGameCorners(canvas, Palette::Blue);
}

// A button's action on the quiz, which does nothing once the quiz is gone.
template <class Quiz, class Fn>
std::function<void()> OnQuiz(Quiz* quiz, Fn fn) {
    // The returned function holds copies of the reference and of `fn`, so it can outlive the
    // builder. `fn` receives the controller itself, which is why callers can write [i](auto& q).
    Engine::Ref<Quiz> ref = quiz;
    return [ref, fn] {
        if (auto* q = ref.Get()) fn(*q);
    };
}

void BuildColourQuiz() {
    auto* canvas = StartScene(61);
    auto* quiz = BeginQuiz<MiniGameController>("MiniGame");
    auto* card = Kit::AddPanel(canvas, "PictureCard", {0, 40}, {420, 400});
    auto* image = SceneKit::AddImage(card, "Question", {0, 0}, {320, 320}, nullptr, Palette::White, false);
    image->preserveAspect = true;
    quiz->QuestionImage = image;
    for (ShapeArt s : {ShapeArt::Star, ShapeArt::Heart, ShapeArt::Circle, ShapeArt::Triangle})
        quiz->ImageVariations.push_back(ShapeSprite(s, 320));
    const bool ru = InRussian();
    auto* prompt = AddPrompt(canvas, {0, 380});
    prompt->SetText(ru ? "Какого это цвета?" : "What colour is it?");
    // The key is read back from the label after SetText, so the pair holds exactly the text on
    // screen in whichever language was chosen.
    AddVoice(quiz->gameObject(), prompt)->m_Voices = {{prompt->text(), "quiz_which_colour"}};
    // Colours and names are pushed together, so one index means the same colour in both lists: 2
    // is Palette::Yellow and "Yellow".
    for (const NamedColour& c : QuizColours()) {
        quiz->Colors.push_back(c.colour);
        quiz->ColorNames.push_back(ru ? c.russian : c.english);
    }
    for (int i = 0; i < 4; ++i) {
        // Centres fall at -630, -210, 210 and 630. With buttons 380 wide that leaves a gap of 40
        // between neighbours.
        auto* button = Kit::AddButton(canvas, "Answer " + std::to_string(i), {-630 + 420 * static_cast<float>(i), -330},
                                      {380, 160}, {.colour = Palette::White});
        auto* text = SceneKit::AddLabel(button->gameObject()->rectTransform(), "", {0, 0}, {340, 120}, 52, Palette::Outline);
        quiz->AnswerButtons.emplace_back(button);
        quiz->AnswerTexts.emplace_back(text->GetComponent<Engine::UI::Text>());
        button->onClick.AddListener(OnQuiz(quiz, [i](auto& q) { q.Answer(i); }));
    }
    // The empty action means that Retry just closes the panel here; no new question is requested
    // from this side.
    quiz->GameOverPanel = AddResultPanel(canvas, "GameOverPanel", Kit::Icon::Cross, Palette::Orange, Kit::Icon::Retry, {});
    EndQuiz(quiz, canvas);
}

void BuildColourPickQuiz() {
    auto* canvas = StartScene(62);
    auto* quiz = BeginQuiz<MiniGame3Controller>("MiniGame3");
    auto* go = quiz->gameObject();
    quiz->QuestionText = AddPrompt(canvas);
    const bool ru = InRussian();
    // In Russian the controller keeps its own QuestionStart and QuestionEnd. The choice has to be
    // made before the voice keys below are joined from these two fields.
    if (!ru) {
        quiz->QuestionStart = "Pick all the ";
        quiz->QuestionEnd = " shapes:";
    }
    std::vector<std::string> pickVoices;
    // These are the positions in QuizColours that have a voice: red 0, yellow 2, green 3, blue 4
    // and pink 6. The other three have an empty voice name and are left out.
    for (size_t k : {0u, 2u, 3u, 4u, 6u}) {
        const NamedColour& c = QuizColours()[k];
        pickVoices.emplace_back(c.voice);
        quiz->Colors.push_back(c.colour);
        std::string name = ru ? c.russianGenitive : c.english;
        // Lowers the first letter for use inside a sentence: 'R' - 'A' + 'a' gives 'r', so "Red"
        // becomes "red". The arithmetic holds for ASCII capitals; the Russian names are already
        // lower case and are several bytes a letter.
        if (!ru) name[0] = static_cast<char>(name[0] - 'A' + 'a');
        quiz->ColorNames.push_back(name);
    }
    auto* voice = AddVoice(go, quiz->QuestionText.Get());
    // The key is joined from the controller's own pieces, giving "Pick all the red shapes:" paired
    // with "quiz_pick_red" in English.
    for (size_t k = 0; k < quiz->ColorNames.size(); ++k)
        voice->m_Voices.emplace_back(quiz->QuestionStart + quiz->ColorNames[k] + quiz->QuestionEnd, pickVoices[k]);
    const std::array<ShapeArt, 4> shapes{ShapeArt::Circle, ShapeArt::Square, ShapeArt::Triangle, ShapeArt::Star};
    for (int i = 0; i < 8; ++i) {
        // Two rows of four: for i = 5 the column is 1, so x is -210, and the row is the lower one
        // at -310.
        const Vector2 at{-630 + 420 * static_cast<float>(i % 4), i < 4 ? 20.0f : -310.0f};
        auto* button = Kit::AddButton(canvas, "Answer " + std::to_string(i), at, {250, 250},
                                      {.colour = Palette::Cream, .form = Kit::Form::Round});
        auto* shape = Kit::AddPicture(button->gameObject()->rectTransform(), "Shape", {0, 0}, {190, 190},
                                      ShapeSprite(shapes[static_cast<size_t>(i % 4)], 190));
        // AnswerButtons takes the shape picture inside the button here, unlike BuildColourQuiz,
        // which stores the button. The click is still wired to the button around it.
        quiz->AnswerButtons.emplace_back(shape);
        button->onClick.AddListener(OnQuiz(quiz, [i](auto& q) { q.Pick(i); }));
    }
    quiz->SuccesPanel = AddResultPanel(canvas, "SuccesPanel", Kit::Icon::Star, Palette::Yellow, Kit::Icon::Next,
                                       OnQuiz(quiz, [](auto& q) { q.NextQuestion(); }));
    // Losing leads to NextQuestion as winning does, so both panels move this quiz on.
    quiz->GameOverPanel = AddResultPanel(canvas, "GameOverPanel", Kit::Icon::Cross, Palette::Orange, Kit::Icon::Retry,
                                         OnQuiz(quiz, [](auto& q) { q.NextQuestion(); }));
    EndQuiz(quiz, canvas);
}

void BuildPictureQuiz() {
    auto* canvas = StartScene(63);
    auto* quiz = BeginQuiz<MiniGame4Controller>("MiniGame4");
    auto* go = quiz->gameObject();
    quiz->QuestionText = AddPrompt(canvas);
    const bool ru = InRussian();
    if (!ru) {
        quiz->QuestionStart = "Pick the ";
        quiz->QuestionEnd = ":";
    }
    std::vector<std::pair<std::string, std::string>> pictureVoices;
    for (const NamedPicture& p : QuizPictures()) {
        // A picture that yields no sprite is left out of all three lists at once, which keeps them
        // aligned. Were "cow" missing, "pig" would be entry 2 in each instead of 3.
        if (auto sprite = Kit::Picture(p.picture, 200)) {
            quiz->Sprites.push_back(sprite);
            quiz->SpriteNames.push_back(ru ? p.russianAccusative : p.english);
            pictureVoices.emplace_back(quiz->QuestionStart + quiz->SpriteNames.back() + quiz->QuestionEnd, p.voice);
        }
    }
    AddVoice(go, quiz->QuestionText.Get())->m_Voices = pictureVoices;
    const std::array<Color, 6> faces{Palette::Sky,      Palette::Lime, Palette::Peach,
                                     Palette::Lavender, Palette::Mint, Palette::Yellow};
    for (int i = 0; i < 6; ++i) {
        // Two rows of three: i = 4 gives column 1 and the lower row, so the centre is (0, -320).
        const Vector2 at{-560 + 560 * static_cast<float>(i % 3), i < 3 ? 20.0f : -320.0f};
        auto* button =
            Kit::AddButton(canvas, "Answer " + std::to_string(i), at, {300, 290}, {.colour = faces[static_cast<size_t>(i)]});
        // Created without a sprite, as the controller is given both this image and the list of
        // sprites to choose from.
        auto* picture = Kit::AddPicture(button->gameObject()->rectTransform(), "Picture", {0, 0}, {210, 210}, nullptr);
        quiz->AnswerButtons.emplace_back(picture);
        button->onClick.AddListener(OnQuiz(quiz, [i](auto& q) { q.Pick(i); }));
    }
    quiz->SuccesPanel = AddResultPanel(canvas, "SuccesPanel", Kit::Icon::Star, Palette::Yellow, Kit::Icon::Next,
                                       OnQuiz(quiz, [](auto& q) { q.NextQuestion(); }));
    // Unlike the win panel, this one only closes, so NextQuestion is not called from here after a
    // wrong pick.
    quiz->GameOverPanel = AddResultPanel(canvas, "GameOverPanel", Kit::Icon::Cross, Palette::Orange, Kit::Icon::Retry, {});
    EndQuiz(quiz, canvas);
}

void BuildPaletteQuiz() {
    auto* canvas = StartScene(64);
    auto* quiz = BeginQuiz<MiniGamePaletteController>("MiniGamePalette");
    // The sample on the left, the child's mix on the right, the match between them.
    auto* left = Kit::AddPanel(canvas, "SampleCard", {-420, 160}, {460, 460});
    quiz->TemplateImage =
        SceneKit::AddImage(left, "Template", {0, 0}, {360, 360}, ShapeSprite(ShapeArt::Circle, 360), Palette::White, false);
    auto* right = Kit::AddPanel(canvas, "MixCard", {420, 160}, {460, 460});
    quiz->ResultImage =
        SceneKit::AddImage(right, "Result", {0, 0}, {360, 360}, ShapeSprite(ShapeArt::Circle, 360), Palette::White, false);
    quiz->Percentage =
        SceneKit::AddLabel(canvas, "", {0, 160}, {300, 140}, 80, Palette::Outline)->GetComponent<Engine::UI::Text>();
    const std::array<Color, 5> paints{Palette::Red, Palette::Yellow, Palette::Blue, Palette::White, Palette::Outline};
    for (int i = 0; i < static_cast<int>(paints.size()); ++i) {
        // Colors and the buttons share the index i, so MixColor(1) refers to the yellow paint.
        quiz->Colors.push_back(paints[static_cast<size_t>(i)]);
        // Centres run from -640 to 440 in steps of 270. The last paint ends at 550, which leaves
        // room for the Again button centred at 760.
        auto* button = Kit::AddButton(canvas, "Paint " + std::to_string(i), {-640 + 270 * static_cast<float>(i), -300},
                                      {220, 220}, {.colour = paints[static_cast<size_t>(i)], .form = Kit::Form::Round});
        button->onClick.AddListener(OnQuiz(quiz, [i](auto& q) { q.MixColor(i); }));
    }
    // A fresh sample, and the mix emptied, when the child wants to start again.
    auto* again = Kit::AddIconButton(canvas, "Again", {760, -300}, 170, Kit::Icon::Retry, Palette::Violet);
    again->onClick.AddListener(Engine::Action(OnQuiz(quiz, [](auto& q) { q.NextQuestion(); })));
    quiz->SuccesPanel = AddResultPanel(canvas, "SuccesPanel", Kit::Icon::Star, Palette::Yellow, Kit::Icon::Next,
                                       OnQuiz(quiz, [](auto& q) { q.NextQuestion(); }));
    EndQuiz(quiz, canvas);
}

}  // namespace

void RegisterQuizzes() {
    Engine::SceneManager::Register("ColourQuiz", BuildColourQuiz);
    Engine::SceneManager::Register("ColourPickQuiz", BuildColourPickQuiz);
    Engine::SceneManager::Register("PictureQuiz", BuildPictureQuiz);
    Engine::SceneManager::Register("PaletteQuiz", BuildPaletteQuiz);
}

}  // namespace Content::Scenes
