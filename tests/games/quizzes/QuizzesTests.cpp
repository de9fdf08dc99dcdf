// The four quiz screens with their buttons made in code: colour naming (right, wrong, and draws
// that end on a palette with too few colours), all of one colour, the named picture, and the
// palette's match in per cent.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/GamesTest.h"
#include "games/quizzes/MiniGame3Controller.h"
#include "games/quizzes/MiniGame4Controller.h"
#include "games/quizzes/MiniGameController.h"
#include "games/quizzes/MiniGamePaletteController.h"
#include "games/quizzes/QuizColours.h"
#include "games/quizzes/SpokenPrompt.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace {
using Engine::Color;
using Quizzes::SameColour;

// WHITE has a second role in the palette tests, where a white result counts as not mixed yet. The
// others are plain palette entries.
const Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1}, YELLOW{1, 0.92f, 0.016f, 1}, WHITE{1, 1, 1, 1};
// Differs from each colour above, so a button still in this grey has not been repainted by the
// controller.
const Color SCENE_GREY{0.5f, 0.5f, 0.5f, 1};

// Shared ground for the quiz screens. SetUp opens a scene holding only a CustomInvoke object, and
// each derived fixture's Make then adds one controller with the buttons, texts and panels it
// points to. Those controllers are built after OpenScene has returned, so a test may make several
// in one scene.
class Quiz : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        OpenScene("Quiz", [] { Engine::GameObject::Create("Invoke")->AddComponent<CustomInvoke>(); });
    }
    // Starts hidden, so a panel found active was shown by the controller under test.
    static Engine::GameObject* Panel(const std::string& name) {
        auto* go = Engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // A button with its image (in the scene's grey) and a text child.
    static Engine::UI::Button* AddButton(const std::string& name, Engine::UI::Text** text = nullptr) {
        // The image sits on the button's own object and the text on a child. GetComponent on the
        // button therefore finds the background, and the text is handed out through the optional
        // pointer.
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::UI::Image>()->SetColor(SCENE_GREY);
        auto* button = go->AddComponent<Engine::UI::Button>();
        auto* t = Engine::GameObject::Create("Text", go->transform())->AddComponent<Engine::UI::Text>();
        if (text) *text = t;
        return button;
    }
    // Every sprite is the same white 2 by 2 square. Tests tell them apart by name or by comparing
    // the shared pointer, never by looks.
    static std::shared_ptr<Engine::Sprite> Sprite(const std::string& name) {
        auto s = Engine::Sprite::Create(Engine::Texture2D::Create(2, 2, {255, 255, 255, 255}), {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
        s->name = name;
        return s;
    }
    // Turns seconds into whole frames. Adding a half before the cut rounds to the nearest frame,
    // so a quotient such as 2.9999 still gives 3. At an eighth of a second a frame, 0.25 s is 2
    // frames and 0.375 s is 3.
    void Wait(float seconds) { Step(static_cast<int>(seconds / ShellTest::FRAME + 0.5f)); }
};

// ---- Colour naming ----

class ColourNaming : public Quiz {
protected:
    // The object stays inactive while its fields are filled and is switched on only when all are
    // set; the Step after that lets the first question come up. `colours` and `names` are parallel
    // lists: entry i of one names entry i of the other, so they must have the same length.
    MiniGameController* Make(std::vector<Color> colours, std::vector<std::string> names, bool randomColours) {
        auto* go = Engine::GameObject::Create("MiniGame");
        go->SetActive(false);
        auto* c = go->AddComponent<MiniGameController>();
        c->QuestionImage = Engine::GameObject::Create("Question")->AddComponent<Engine::UI::Image>();
        c->ImageVariations = {Sprite("ball"), Sprite("car")};
        for (int i = 0; i < 4; ++i) {
            Engine::UI::Text* text = nullptr;
            c->AnswerButtons.emplace_back(AddButton("Answer " + std::to_string(i), &text));
            c->AnswerTexts.emplace_back(text);
        }
        c->Colors = std::move(colours);
        c->ColorNames = std::move(names);
        c->GameOverPanel = Panel("GameOver");
        c->RandomButtonColors = randomColours;
        go->SetActive(true);
        Step();
        return c;
    }
    // Reads the background of the button. The colour of its label is separate and comes from
    // AnswerTexts.
    static Color ButtonColour(MiniGameController* c, int i) {
        return c->AnswerButtons[static_cast<size_t>(i)]->GetComponent<Engine::UI::Image>()->color();
    }
    static std::string ButtonText(MiniGameController* c, int i) { return c->AnswerTexts[static_cast<size_t>(i)]->text(); }
};

// Two indexes are in play: RightAnswerIndex is a position among the four buttons, RightColorIndex
// a position in Colors and ColorNames. With as many colours as buttons, each name must appear
// exactly once.
TEST_F(ColourNaming, ARightAnswerAsksAgainHalfASecondLaterAndAWrongOneShowsGameOver) {
    auto* c = Make({RED, GREEN, BLUE, YELLOW}, {"Red", "Green", "Blue", "Yellow"}, false);
    const int right = c->RightAnswerIndex();
    EXPECT_EQ(ButtonText(c, right), c->ColorNames[static_cast<size_t>(c->RightColorIndex())]);
    EXPECT_TRUE(SameColour(c->QuestionImage->color(), c->Colors[static_cast<size_t>(c->RightColorIndex())]));
    std::set<std::string> names;
    for (int i = 0; i < 4; ++i) {
        names.insert(ButtonText(c, i));
        EXPECT_TRUE(SameColour(ButtonColour(c, i), SCENE_GREY)) << "buttons keep the scene's colours";
    }
    EXPECT_EQ(names.size(), 4u) << "every name once";

    Engine::Random::InitState(7);
    c->Answer(right);
    EXPECT_TRUE(Logs().Contains("Answered right"));
    EXPECT_EQ(c->AnsweredRightInRow(), 1);
    // A new question may by chance ask the same colour at the same button, so comparing indexes
    // could miss it. The number of random draws grows whenever a question is dealt, which makes it
    // the surer sign.
    const uint64_t before = Engine::Random::DrawCount();
    Wait(0.25f);
    EXPECT_EQ(Engine::Random::DrawCount(), before) << "not asked again yet";
    // Together with the wait before, this makes 5 frames or 0.625 s, just past the half second;
    // the first wait ended at 0.25 s, well short of it.
    Wait(0.375f);
    EXPECT_GT(Engine::Random::DrawCount(), before) << "the next question";

    // Read again because the new question has replaced both values, so `right` from above no
    // longer holds.
    const int rightNow = c->RightAnswerIndex(), colourNow = c->RightColorIndex();
    // The next button along, wrapping from 3 to 0, is a wrong one whatever the right index is.
    c->Answer((rightNow + 1) % 4);
    EXPECT_TRUE(Logs().Contains("Answered wrong"));
    EXPECT_TRUE(c->GameOverPanel->activeSelf());
    EXPECT_EQ(c->AnsweredRightInRow(), 0);
    EXPECT_EQ(c->RightColorIndex(), colourNow) << "the question stays";
    // A wrong answer turns all four buttons white, the right one included. They were grey until
    // now, since random button colours are off here.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameColour(ButtonColour(c, i), WHITE));
}

// Covers more colours than buttons, fewer colours than buttons, and a single colour. In the last
// case RED is always asked and the right button may not be RED, so its colour has to come from
// outside the palette. A draw that only retried palette entries would never return.
TEST_F(ColourNaming, RandomButtonColoursNeverGiveTheAnswerAwayAndEndWithTooFewColours) {
    struct Case {
        std::vector<Color> colours;
        std::vector<std::string> names;
    };
    for (const Case& k : {Case{{RED, GREEN, BLUE, YELLOW, WHITE}, {"Red", "Green", "Blue", "Yellow", "White"}},
                          Case{{RED, GREEN}, {"Red", "Green"}}, Case{{RED}, {"Red"}}}) {
        SCOPED_TRACE(k.colours.size());
        auto* c = Make(k.colours, k.names, true);
        // One draw could meet the rules by luck, so each palette is dealt twenty times.
        for (int round = 0; round < 20; ++round) {
            c->NextQuestion();  // returns: no draw runs without end
            const Color asked = c->Colors[static_cast<size_t>(c->RightColorIndex())];
            const int right = c->RightAnswerIndex();
            EXPECT_FALSE(SameColour(ButtonColour(c, right), asked)) << "the right button is not in the asked colour";
            const Color ink = c->AnswerTexts[static_cast<size_t>(right)]->color();
            EXPECT_FALSE(SameColour(ink, ButtonColour(c, right)));
            // Holds for wrong buttons too: a label in its button's own colour would vanish.
            for (int i = 0; i < 4; ++i)
                EXPECT_FALSE(SameColour(c->AnswerTexts[static_cast<size_t>(i)]->color(), ButtonColour(c, i))) << "text readable";
            for (int i = 0; i < 4; ++i) {
                if (i == right) continue;
                // With fewer names than buttons, wrong buttons cannot all have distinct names, but
                // none may carry the right one. For the palette of one, this means a wrong button
                // does not say "Red".
                EXPECT_NE(ButtonText(c, i), k.names[static_cast<size_t>(c->RightColorIndex())]) << "one right name";
            }
        }
        // The next case adds another controller to the same scene, so this one is switched off
        // first.
        c->gameObject()->SetActive(false);
    }
}

// ---- All of one colour ----

class AllOfOneColour : public Quiz {
protected:
    // Here AnswerButtons holds the images, and the Button is fetched from the same object when
    // needed. Names are generated from the index, so colour 1 is called "colour1" and the expected
    // question can be built from RightColor alone.
    MiniGame3Controller* Make(int buttons, std::vector<Color> colours) {
        auto* go = Engine::GameObject::Create("MiniGame3");
        go->SetActive(false);
        auto* c = go->AddComponent<MiniGame3Controller>();
        c->QuestionText = Engine::GameObject::Create("Question")->AddComponent<Engine::UI::Text>();
        for (int i = 0; i < buttons; ++i)
            c->AnswerButtons.emplace_back(AddButton("Answer " + std::to_string(i))->GetComponent<Engine::UI::Image>());
        c->Colors = std::move(colours);
        for (size_t i = 0; i < c->Colors.size(); ++i) c->ColorNames.push_back("colour" + std::to_string(i));
        c->SuccesPanel = Panel("Success");
        c->GameOverPanel = Panel("GameOver");
        go->SetActive(true);
        Step();
        return c;
    }
    // Counts from what is on screen, independently of the controller's own RightButtons list.
    static int Count(MiniGame3Controller* c, Color colour) {
        int n = 0;
        for (auto& b : c->AnswerButtons) n += SameColour(b->color(), colour) ? 1 : 0;
        return n;
    }
};

// With eight buttons and two colours the asked colour usually falls on several buttons. If it were
// on three, the success panel must still be hidden before the first, second and third pick, and
// shown after the third. A picked button is locked, so it cannot be pressed twice.
TEST_F(AllOfOneColour, EveryButtonOfTheColourMustBePickedBeforeSuccess) {
    Engine::Random::InitState(3);
    auto* c = Make(8, {RED, GREEN});
    const Color asked = c->Colors[static_cast<size_t>(c->RightColor())];
    EXPECT_EQ(c->QuestionText->text(), "Выбери фигуры colour" + std::to_string(c->RightColor()) + " цвета:");
    const int wanted = Count(c, asked);
    ASSERT_GE(wanted, 1);
    EXPECT_EQ(static_cast<int>(c->RightButtons().size()), wanted);
    int picked = 0;
    for (int i = 0; i < 8; ++i) {
        if (!SameColour(c->AnswerButtons[static_cast<size_t>(i)]->color(), asked)) continue;
        EXPECT_FALSE(c->SuccesPanel->activeSelf()) << "before the last one";
        c->Pick(i);
        ++picked;
        EXPECT_FALSE(c->AnswerButtons[static_cast<size_t>(i)]->GetComponent<Engine::UI::Button>()->interactable());
    }
    EXPECT_EQ(picked, wanted);
    EXPECT_TRUE(c->SuccesPanel->activeSelf());
    EXPECT_FALSE(c->GameOverPanel->activeSelf());

    c->SuccesPanel->SetActive(false);
    c->NextQuestion();
    // One button of another colour is enough to lose, hence the break. This needs at least one
    // such button in the second deal; the seed set at the top keeps that deal repeatable.
    for (int i = 0; i < 8; ++i)
        if (!SameColour(c->AnswerButtons[static_cast<size_t>(i)]->color(), c->Colors[static_cast<size_t>(c->RightColor())])) {
            c->Pick(i);
            break;
        }
    EXPECT_TRUE(c->GameOverPanel->activeSelf());
}

// With 200 colours and one button, a blind draw hits the asked colour about once in 200 tries. The
// controller must still end with that colour on the button in every round.
TEST_F(AllOfOneColour, TheRedrawEndsWhenTheColourIsUnlikelyToComeUp) {
    std::vector<Color> many;
    for (int i = 0; i < 200; ++i) many.push_back({static_cast<float>(i) / 200, 0.3f, 0.6f, 1});
    auto* c = Make(1, many);
    for (int round = 0; round < 10; ++round) {
        c->NextQuestion();
        EXPECT_EQ(Count(c, c->Colors[static_cast<size_t>(c->RightColor())]), 1);
        // Stays at one round after round, so the list is rebuilt for each question and does not
        // grow.
        EXPECT_EQ(c->RightButtons().size(), 1u);
    }
}

// ---- The named picture ----

class NamedPicture : public Quiz {
protected:
    // Buttons and pictures are counted separately so that a test can ask for more buttons than
    // there are pictures. Sprites and names run in parallel: "picture2" is called "name2".
    MiniGame4Controller* Make(int buttons, int sprites) {
        auto* go = Engine::GameObject::Create("MiniGame4");
        go->SetActive(false);
        auto* c = go->AddComponent<MiniGame4Controller>();
        c->QuestionText = Engine::GameObject::Create("Question")->AddComponent<Engine::UI::Text>();
        for (int i = 0; i < buttons; ++i)
            c->AnswerButtons.emplace_back(AddButton("Answer " + std::to_string(i))->GetComponent<Engine::UI::Image>());
        for (int i = 0; i < sprites; ++i) {
            c->Sprites.push_back(Sprite("picture" + std::to_string(i)));
            c->SpriteNames.push_back("name" + std::to_string(i));
        }
        c->SuccesPanel = Panel("Success");
        c->GameOverPanel = Panel("GameOver");
        go->SetActive(true);
        Step();
        return c;
    }
};

TEST_F(NamedPicture, DealsEachPictureOnceAndKnowsTheRightOne) {
    auto* c = Make(4, 4);
    std::set<std::string> shown;
    // Stays -1 if no button shows the asked sprite; the assertion below then stops the test before
    // -1 could be used as an index.
    int right = -1;
    for (int i = 0; i < 4; ++i) {
        const auto& s = c->AnswerButtons[static_cast<size_t>(i)]->sprite();
        shown.insert(s->name);
        if (s == c->Sprites[static_cast<size_t>(c->RightSprite())]) right = i;
    }
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(c->QuestionText->text(), "Выбери name" + std::to_string(c->RightSprite()) + ":");
    ASSERT_GE(right, 0);
    // A wrong pick shows game over but does not close the question: the right pick after it still
    // brings up the success panel.
    c->Pick((right + 1) % 4);
    EXPECT_TRUE(c->GameOverPanel->activeSelf());
    c->Pick(right);
    EXPECT_TRUE(c->SuccesPanel->activeSelf());
}

TEST_F(NamedPicture, MoreButtonsThanPicturesLogsAnEmptyListAndKeepsTheRest) {
    auto* c = Make(3, 2);
    EXPECT_TRUE(Logs().Contains("Empty list"));
    // AddButton gives its image no sprite, so null means the deal left this button alone.
    EXPECT_EQ(c->AnswerButtons[2]->sprite(), nullptr) << "the last button keeps what it had";
}

// ---- Colour mixing ----

class Palette : public Quiz {
protected:
    // `mixes` is how many times the sample is blended after its first colour. With 0 the sample is
    // a plain palette entry, which the tests below use to know which button matches it.
    MiniGamePaletteController* Make(std::vector<Color> colours, int mixes) {
        auto* go = Engine::GameObject::Create("Palette");
        go->SetActive(false);
        auto* c = go->AddComponent<MiniGamePaletteController>();
        c->TemplateImage = Engine::GameObject::Create("Template")->AddComponent<Engine::UI::Image>();
        c->ResultImage = Engine::GameObject::Create("Result")->AddComponent<Engine::UI::Image>();
        c->Percentage = Engine::GameObject::Create("Percentage")->AddComponent<Engine::UI::Text>();
        c->Colors = std::move(colours);
        c->MixCount = mixes;
        c->SuccesPanel = Panel("Success");
        go->SetActive(true);
        Step();
        return c;
    }
};

// Both expected values fit 100 * (1 - d / 1.73), where d is the distance between the colours and
// 1.73 is close to the root of three, the distance from black to white. Only red differs here, so
// d is the red value: 0.26 / 1.73 = 0.15029 gives 84.971, and 0.25 / 1.73 = 0.14451 gives 85.549.
// The first shows as "85%" yet fails, because the limit is applied to the unrounded match.
TEST_F(Palette, TheMatchPassesAboveEightyFivePerCent) {
    auto* c = Make({RED}, 0);
    struct Case {
        float red;
        double match;
        const char* text;
        bool success;
    };
    for (Case k : {Case{0.26f, 84.971, "85%", false}, Case{0.25f, 85.549, "86%", true}}) {
        c->SuccesPanel->SetActive(false);
        // The colours go straight into the images without MixColor, so the check has to read the
        // images.
        c->TemplateImage->SetColor({k.red, 0, 0, 1});
        c->ResultImage->SetColor({0, 0, 0, 1});
        c->CheckColorsForMatch();
        EXPECT_NEAR(c->LastMatch(), k.match, 0.001) << k.red;
        EXPECT_EQ(c->Percentage->text(), k.text);
        EXPECT_EQ(c->SuccesPanel->activeSelf(), k.success) << k.red;
    }
}

TEST_F(Palette, TheFirstPressTakesTheColourAndAPerfectMixShowsAHundred) {
    auto* c = Make({RED, BLUE}, 0);
    EXPECT_EQ(c->Percentage->text(), "");
    EXPECT_TRUE(SameColour(c->ResultImage->color(), WHITE));
    const Color sample = c->TemplateImage->color();
    // With no mixing the sample is either RED or BLUE, so this is the palette index that matches
    // it and 1 - same is the other.
    const int same = SameColour(sample, RED) ? 0 : 1;
    c->MixColor(1 - same);
    EXPECT_TRUE(SameColour(c->CurrentColor(), c->Colors[static_cast<size_t>(1 - same)])) << "white counts as empty";
    EXPECT_FALSE(c->SuccesPanel->activeSelf());
    c->MixColor(same);
    // Red and blue averaged give (0.5, 0, 0.5) in either order. Had the white start been blended
    // in on the first press, green would not be 0.
    EXPECT_TRUE(SameColour(c->CurrentColor(), {0.5f, 0, 0.5f, 1})) << "the average";
    c->NextQuestion();
    EXPECT_TRUE(SameColour(c->CurrentColor(), WHITE));
    // The new question may have drawn the other sample, so the matching index is worked out
    // afresh. MixColor updates the percentage and the panel itself; no separate check is called.
    c->MixColor(SameColour(c->TemplateImage->color(), RED) ? 0 : 1);
    EXPECT_EQ(c->Percentage->text(), "100%");
    EXPECT_TRUE(c->SuccesPanel->activeSelf());
}

// For example RED, then GREEN, BLUE and RED: (1/2, 1/2, 0), then (1/4, 1/4, 1/2), then (5/8, 1/8,
// 1/4). Eighths are exact in binary floating point, so rounding does not blur the test.
TEST_F(Palette, TheSampleIsThePaletteMixedMixCountTimes) {
    Engine::Random::InitState(11);
    auto* c = Make({RED, GREEN, BLUE}, 3);
    for (int round = 0; round < 10; ++round) {
        c->NextQuestion();
        const Color s = c->TemplateImage->color();
        EXPECT_FLOAT_EQ(s.a, 1);
        // Three halvings after the first colour: eighths that add up to one.
        for (float v : {s.r, s.g, s.b}) EXPECT_FLOAT_EQ(v * 8, std::round(v * 8));
        // Each palette colour's channels add up to one, and averaging keeps that sum.
        EXPECT_FLOAT_EQ(s.r + s.g + s.b, 1);
    }
}

// ---- The prompt said aloud ----

TEST_F(Quiz, APromptIsSpokenWhenItChangesToAListedText) {
    // The component compares the text frame by frame, so each change is followed by a Step. No
    // clips are registered here; the test goes by LastSpoken, which keeps the last match when a
    // text is not in the list.
    auto* text = Engine::GameObject::Create("Prompt")->AddComponent<Engine::UI::Text>();
    auto* voice = text->gameObject()->AddComponent<Quizzes::SpokenPrompt>();
    voice->m_Text = text;
    voice->m_Voices = {{"Pick the cat:", "quiz_pick_cat"}, {"Pick the dog:", "quiz_pick_dog"}};
    text->SetText("Pick the dog:");
    Step();
    EXPECT_EQ(voice->LastSpoken(), "quiz_pick_dog");
    text->SetText("Something else");
    Step();
    EXPECT_EQ(voice->LastSpoken(), "quiz_pick_dog") << "an unlisted text says nothing";
    text->SetText("Pick the cat:");
    Step();
    EXPECT_EQ(voice->LastSpoken(), "quiz_pick_cat");
}

}  // namespace
