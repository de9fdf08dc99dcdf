// The toy phone's modes on a stepped clock (frames of 1/8 s) with clips of known lengths: the dial
// mode's calls as a table of paths under a seeded random source, its edge cases, the digit row,
// the number mode's display and its keyboard-switch mend, and the animal mode's call, its stored
// mark and its pending-reset mend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/game/AudioController.h"
#include "audio/support/AudioTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "music/phone/FlexibleImageContainer.h"
#include "music/phone/KeyboardPanel.h"
#include "music/phone/PhoneButtons.h"
#include "music/phone/PhoneIcon.h"
#include "music/phone/PhoneModes.h"
#include "music/phone/SkeletonAnimationForPhone.h"

namespace {
using namespace PhoneGames;
using Zelq::Audio::AudioControllerBase;

// Builds the phone's dial, keyboards, number mode and animal mode in code and steps them through
// calls, with clips and animations of known length. The helpers create sprites and icons and
// choose random seeds, and the Phone fixture registers the clips and assembles a dial. Tests press
// buttons through the modes' own methods, step frames and then read icons, sounds and flags.
// Frames last 1/8 s, so a wait in seconds is eight times as many steps.
std::shared_ptr<Engine::Sprite> Dot() {
    return Engine::Sprite::Create(Engine::Texture2D::Create(4, 4, {255, 255, 255, 255}), {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
}

// The given seconds are the length of the icon's animation. For the hang-up icon that is 0.5 s,
// for the others 1 s.
PhoneIcon* MakeIcon(Engine::Transform* parent, const std::string& name, float seconds) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    go->AddComponent<Engine::UI::Image>();
    return AddPhoneIcon(go, seconds, false);
}

// Asks the animator for its state instead of looking at the object's active flag.
bool Shown(const PhoneIcon* icon) { return icon->m_Animator->IsInState(PhoneIconLook::SHOWN_STATE); }

// A seed whose first draw answers a call (or, with `answers` false, finds the line busy).
uint32_t SeedWhere(bool answers) {
    // Tries seeds from 1 upwards until the first draw falls on the wanted side of the limit. The
    // search uses up that draw, so a caller has to pass the returned seed to InitState again.
    for (uint32_t seed = 1;; ++seed) {
        Engine::Random::InitState(seed);
        if ((Engine::Random::value() > Call::ANSWER_ABOVE) == answers) return seed;
    }
}

class Phone : public ZelqTest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        UseScenes({"Phone"});
        // The lengths are whole numbers of 1/8 s frames: 0.5 s is four, 0.375 s three and 0.25 s
        // two. Sounds thus end on a frame, and the step counts in the tests can be exact.
        for (auto [name, seconds] : std::vector<std::pair<const char*, float>>{
                 {"beeps", 0.5f}, {"hangup", 0.25f}, {"hello 1", 0.375f}, {"hello 2", 0.375f}, {"ring", 0.5f}, {"moo", 0.5f}})
            Clip(name, seconds);
        for (const char* voice : {"one", "two", "kb0", "kb1", "kb2"}) Clip(voice, 0.25f, true);
    }

    // A dial mode with its number row and three icons (the hang-up icon's animation lasts 0.5 s).
    struct Dial {
        // The same parts that the call is wired to, kept as plain pointers so that tests can look
        // at them.
        Call* call;
        FlexibleImageContainer* row;
        Engine::UI::GridLayoutGroup* grid;
        Engine::UI::CanvasGroup* group;
        PhoneIcon *ringing, *talking, *hungUp;
    };
    static Dial MakeDial(Engine::Transform* parent = nullptr) {
        Engine::BuildScope scope;  // the parts wake once their fields are set
        auto* root = Engine::GameObject::CreateUI("Dial", parent);
        auto* rowObject = Engine::GameObject::CreateUI("Number", root->transform());
        rowObject->rectTransform()->SetSizeDelta({440, 270});
        auto* group = rowObject->AddComponent<Engine::UI::CanvasGroup>();
        auto* grid = rowObject->AddComponent<Engine::UI::GridLayoutGroup>();
        grid->cellSize = {270, 270};
        grid->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        auto* first = Engine::GameObject::CreateUI("Digit", rowObject->transform())->AddComponent<Engine::UI::Image>();
        // The row starts with one hidden cell and makes more when digits need them.
        first->gameObject()->SetActive(false);
        auto* row = rowObject->AddComponent<FlexibleImageContainer>();
        row->m_Images = {first};
        row->m_Grid = grid;
        auto* call = root->AddComponent<Call>();
        call->m_Beeps = "beeps";
        call->m_EndCallSound = "hangup";
        // One of the two is heard when a call is answered, so tests accept either.
        call->m_ReactionForCall = {"hello 1", "hello 2"};
        call->m_Container = row;
        call->m_NumberCroup = group;
        call->m_CallingIcon = MakeIcon(root->transform(), "Ringing", 1.0f);
        call->m_CallIcon = MakeIcon(root->transform(), "Talking", 1.0f);
        call->m_EndCallIcon = MakeIcon(root->transform(), "Hung up", 0.5f);
        // The digit is the index into this list, so the ten sprites stand for 0 to 9.
        for (int d = 0; d <= 9; ++d) call->m_NumberSprites.push_back(Dot());
        // The values are matched to Dial's fields by position, so both orders have to change
        // together.
        return {call, row, grid, group, call->m_CallingIcon.Get(), call->m_CallIcon.Get(), call->m_EndCallIcon.Get()};
    }
    static std::string Phase(const Dial& d) {
        // Asked first, so a hang-up counts as ending whichever icon is still on the screen.
        // Ringing is what remains when the call is neither ending, idle nor talking.
        if (d.call->IsCanceled()) return "ending";
        if (d.call->m_CanClick) return "idle";
        return Shown(d.talking) ? "talking" : "ringing";
    }
    static bool Playing(const char* clip) { return AudioControllerBase::IsSoundPlaying(clip); }
};

// ---- Dial mode ----

TEST_F(Phone, DialCallsFollowTheirPathFromRingingBackToIdle) {
    struct Case {
        const char* name;
        bool answers;          // the seeded draw
        const char* cancelIn;  // the phase in which cancel is pressed; empty: never
        const char* path;      // the phases the call goes through, each once
    };
    const Case cases[] = {
        {"answered", true, "", "ringing talking ending idle"},
        {"busy", false, "", "ringing ending idle"},
        {"cancelled while ringing", true, "ringing", "ringing ending idle"},
        {"hung up while talking", true, "talking", "ringing talking ending idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dial for each case, so that nothing from the previous call carries over.
        Dial d = MakeDial();
        Step();
        for (int digit : {1, 2, 3}) d.call->ClickNumberButton(digit);
        ASSERT_EQ(d.call->Number(), "123");
        // Seeded right before the call, after the digits have been entered. A draw made in between
        // would take the value meant for the answer.
        Engine::Random::InitState(SeedWhere(c.answers));
        d.call->CallClick();
        EXPECT_FALSE(d.call->m_CanClick);
        EXPECT_FLOAT_EQ(d.group->alpha(), 0.5f);
        EXPECT_TRUE(Playing("beeps"));

        std::string path, last;
        bool cancelled = false, hangUpHeard = false, hangUpShown = false, reactionHeard = false;
        // 40 frames are 5 s, a limit that keeps a call that hangs from blocking the test.
        for (int frame = 0; frame < 40 && !(last == "idle" && !path.empty()); ++frame) {
            Step();
            const std::string phase = Phase(d);
            // A phase is added only when it differs from the one before, so its length in frames
            // does not matter, but coming back to a phase would show.
            if (phase != last) path += (path.empty() ? "" : " ") + phase;
            last = phase;
            // Collected over the frames, because the sound lasts only three of them and is over by
            // the time the path is compared.
            reactionHeard = reactionHeard || Playing("hello 1") || Playing("hello 2");
            if (phase == "ending") {
                hangUpHeard = hangUpHeard || Playing("hangup");
                hangUpShown = hangUpShown || Shown(d.hungUp);
                EXPECT_FALSE(Playing("beeps"));
            }
            // Pressed once, in the first frame in which the phase is seen.
            if (!cancelled && phase == c.cancelIn) {
                d.call->CancellButtonClick();
                cancelled = true;
                EXPECT_TRUE(d.call->IsCanceled());
                EXPECT_FALSE(Playing("beeps"));
            }
        }
        EXPECT_EQ(path, c.path);
        EXPECT_TRUE(hangUpHeard);
        EXPECT_TRUE(hangUpShown);
        // The greeting belongs to an answered call. Busy and cancelled calls have to stay without
        // it.
        EXPECT_EQ(reactionHeard, std::string(c.path).find("talking") != std::string::npos);
        // Idle again: the number gone, the display bright, nothing shown.
        EXPECT_EQ(d.call->Number(), "");
        EXPECT_TRUE(d.row->IsEmpty());
        EXPECT_FLOAT_EQ(d.group->alpha(), 1.0f);
        // The icons are looked at one frame later than the number and the display.
        Step();
        EXPECT_FALSE(Shown(d.ringing) || Shown(d.talking) || Shown(d.hungUp));
        // The finished dial is switched off before the next case builds its own.
        d.call->gameObject()->SetActive(false);
    }
}

TEST_F(Phone, DialKeysTakeEightDigitsAndCallAndCancelKeepToTheirState) {
    Dial d = MakeDial();
    Step();
    // A call with no digits does nothing.
    d.call->CallClick();
    EXPECT_TRUE(d.call->m_CanClick);
    EXPECT_FALSE(Playing("beeps"));
    // Eight digits go in, the ninth is ignored.
    for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9}) d.call->ClickNumberButton(digit);
    EXPECT_EQ(d.call->Number(), "12345678");
    int shown = 0;
    // A cell counts only when it is active and carries a sprite, since cells stay in the row after
    // a reset.
    for (auto& image : d.row->Images()) shown += image->gameObject()->activeSelf() && image->sprite() ? 1 : 0;
    EXPECT_EQ(shown, 8);
    // Cancel before calling clears the number.
    d.call->CancellButtonClick();
    // With no call running, cancel acts as a clear button.
    EXPECT_EQ(d.call->Number(), "");
    EXPECT_TRUE(d.row->IsEmpty());
    // During the hang-up a second cancel changes nothing.
    d.call->ClickNumberButton(5);
    Engine::Random::InitState(SeedWhere(true));
    d.call->CallClick();
    Step();
    d.call->CancellButtonClick();
    EXPECT_TRUE(d.call->IsCanceled());
    Step();
    // The number of sounds is noted one frame into the hang-up, when its own sound has already
    // been started.
    const size_t before = AudioControllerBase::GetGroup(0)->GetAllPlaying().size();
    d.call->CancellButtonClick();
    EXPECT_TRUE(d.call->IsCanceled());
    EXPECT_EQ(AudioControllerBase::GetGroup(0)->GetAllPlaying().size(), before) << "no second hang-up sound";
    // Keys are dead until the hang-up is over.
    d.call->ClickNumberButton(7);
    // The 5 is still there because the number is cleared only when the call is idle again, and the
    // 7 was not added to it.
    EXPECT_EQ(d.call->Number(), "5");
}

TEST_F(Phone, AMissingBeepSoundLetsTheCallGoOnOneFrameLaterUnlessItWasCancelled) {
    Dial d = MakeDial();
    // No clip has this name, so there is no sound whose end could carry the call on.
    d.call->m_Beeps = "no such beeps";
    Step();
    d.call->ClickNumberButton(4);
    Engine::Random::InitState(SeedWhere(true));
    d.call->CallClick();
    Step();
    // One frame has passed since CallClick, compared with the four frames of the real beeps.
    EXPECT_TRUE(Shown(d.talking));
    EXPECT_TRUE(Playing("hello 1") || Playing("hello 2"));
    StepUntil([&] { return Phase(d) == "idle"; }, 40, ZelqTest::FRAME);

    // Cancelled in the same frame: the late end of the missing beeps answers nobody.
    d.call->ClickNumberButton(4);
    // The first call used up the seeded draw, so the second needs the seed again. An answering
    // seed is chosen because only then could a wrong answer be noticed.
    Engine::Random::InitState(SeedWhere(true));
    d.call->CallClick();
    // No frame lies between the call and the cancel, so the end of the missing beeps arrives after
    // the cancel.
    d.call->CancellButtonClick();
    Step();
    EXPECT_FALSE(Shown(d.talking));
    EXPECT_FALSE(Playing("hello 1") || Playing("hello 2"));
    EXPECT_EQ(Phase(d), "ending");
}

TEST_F(Phone, TheDigitRowShrinksItsCellsAsItFillsAndStartsAgainWhole) {
    Dial d = MakeDial();
    std::vector<float> sizes;
    for (int digit = 0; digit < 6; ++digit) {
        d.row->AddImage(Dot());
        sizes.push_back(d.grid->cellSize.x);
    }
    // 100 / index off at indexes 1 to 3 (four columns), then the size holds.
    EXPECT_EQ(sizes, (std::vector<float>{270, 170, 120, 87, 87, 87}));
    // One cell was there from the start and five were made.
    EXPECT_EQ(d.row->Images().size(), 6u);
    d.row->ResetImages();
    EXPECT_FLOAT_EQ(d.grid->cellSize.x, 270);
    EXPECT_TRUE(d.row->IsEmpty());
    for (auto& image : d.row->Images()) EXPECT_FALSE(image->gameObject()->activeSelf());
    d.row->AddImage(Dot());
    EXPECT_FLOAT_EQ(d.grid->cellSize.x, 270);
    // The digit after the reset went into an existing cell, so the row still has six.
    EXPECT_EQ(d.row->Images().size(), 6u) << "cells are reused";
}

// ---- Keyboards ----

TEST_F(Phone, AKeyboardSwitchWhileRingingStopsTheBeepsClearsTheNumberSaysTheKeyboardAndSlidesTheTabs) {
    std::vector<Engine::GameObject*> keyboards;
    KeyboardPanel* panel = nullptr;
    ModeButtonPanel* tabs = nullptr;
    Engine::GameObject* body = nullptr;
    {
        // Ends before the dial is built, so the panel and the tabs wake here with their lists
        // complete.
        Engine::BuildScope scope;
        body = Engine::GameObject::CreateUI("Phone");
        panel = body->AddComponent<KeyboardPanel>();
        panel->m_KeyboardVoices = {"kb0", "kb1", "kb2"};
        for (int i = 0; i < 3; ++i) {
            keyboards.push_back(Engine::GameObject::CreateUI("Keyboard " + std::to_string(i), body->transform()));
            panel->m_Keyboards.emplace_back(keyboards.back()->rectTransform());
        }
        // Only the first keyboard is showing, which matches the starting index of 0 and the first
        // tab being out.
        keyboards[1]->SetActive(false);
        keyboards[2]->SetActive(false);
        tabs = body->AddComponent<ModeButtonPanel>();
        for (int i = 0; i < 3; ++i) {
            auto* tab = Engine::GameObject::CreateUI("Tab " + std::to_string(i), body->transform())->rectTransform();
            // The chosen tab stands out at x = -46 and the others rest at -37. Heights of 0, 100
            // and 200 make a tab that moved vertically easy to spot.
            tab->SetAnchoredPosition({i == 0 ? -46.0f : -37.0f, 100.0f * static_cast<float>(i)});
            tabs->m_ModeButtons.emplace_back(tab);
        }
    }
    // The modes stay enabled whichever keyboard shows, so every switch resets them all.
    Dial d = MakeDial(body->transform());
    Step();
    d.call->ClickNumberButton(9);
    // No seed is set because the switch comes before an answer could show.
    d.call->CallClick();
    Step();
    ASSERT_EQ(Phase(d), "ringing");
    panel->SelectKeyboard(1);
    // No frame is stepped after the switch: sound, number and keys have to be reset inside the
    // call.
    EXPECT_FALSE(Playing("beeps"));
    EXPECT_EQ(d.call->Number(), "");
    EXPECT_TRUE(d.call->m_CanClick);
    EXPECT_FALSE(keyboards[0]->activeSelf());
    EXPECT_TRUE(keyboards[1]->activeSelf());
    EXPECT_TRUE(Playing("kb1"));
    // The same keyboard again, or one that is not there, changes nothing.
    panel->SelectKeyboard(1);
    // The valid indexes are 0 to 2, so 3 is refused and the current one stays at 1.
    panel->SelectKeyboard(3);
    EXPECT_EQ(panel->CurrentIndex(), 1);
    // One second is twice the length of the beeps, so an answer still pending would have appeared,
    // and the tabs have had time to finish sliding.
    Step(8);
    EXPECT_EQ(Phase(d), "idle") << "the stopped beeps lead to no answer";
    // The chosen tab has slid out and the last one back, each keeping its height.
    const Engine::Vector2 expected[] = {{-37, 0}, {-46, 100}, {-37, 200}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs->m_ModeButtons[static_cast<size_t>(i)]->anchoredPosition(), expected[i]) << i;
}

// ---- Number mode ----

TEST_F(Phone, ANumberShowsForASecondAndAKeyboardSwitchThatCutsItShortReopensTheKeys) {
    KeyboardPanel* panel = nullptr;
    LearnNumber* mode = nullptr;
    Engine::UI::Image* digit = nullptr;
    PhoneButtonNumbers *keyOne = nullptr, *keyTwo = nullptr;
    // Two separate sprites, so that comparing pointers tells which digit is on display.
    const auto one = Dot(), two = Dot();
    {
        Engine::BuildScope scope;
        auto* body = Engine::GameObject::CreateUI("Phone");
        panel = body->AddComponent<KeyboardPanel>();
        panel->m_KeyboardVoices = {"kb0", "kb1"};
        auto* numbersBoard = Engine::GameObject::CreateUI("Numbers", body->transform());
        auto* otherBoard = Engine::GameObject::CreateUI("Other", body->transform());
        panel->m_Keyboards = {numbersBoard->rectTransform(), otherBoard->rectTransform()};
        otherBoard->SetActive(false);
        digit = Engine::GameObject::CreateUI("Digit", body->transform())->AddComponent<Engine::UI::Image>();
        digit->gameObject()->SetActive(false);
        // The mode sits on the phone's body, not on a keyboard. Hiding a keyboard does not disable
        // it, so its reset has to come from the switch.
        mode = body->AddComponent<LearnNumber>();
        mode->m_NumberImage = digit;
        // The key's number is the index, so the entry for 0 is needed even though no test shows
        // it.
        mode->m_NumberSprites = {Dot(), one, two};
        keyOne = Engine::GameObject::Create("1")->AddComponent<PhoneButtonNumbers>();
        keyOne->m_Number = 1;
        keyOne->m_VoiceComment = "one";
        keyTwo = Engine::GameObject::Create("2")->AddComponent<PhoneButtonNumbers>();
        keyTwo->m_Number = 2;
        keyTwo->m_VoiceComment = "two";
    }
    Step();

    mode->ButtonClicked(keyOne);
    EXPECT_TRUE(Playing("one"));
    EXPECT_TRUE(digit->gameObject()->activeSelf());
    EXPECT_EQ(digit->sprite(), one);
    // The first digit holds the keys closed for its full second, counted from its own press.
    mode->ButtonClicked(keyTwo);  // ignored while the digit shows
    EXPECT_EQ(digit->sprite(), one);
    Step(8);  // one second
    EXPECT_FALSE(digit->gameObject()->activeSelf());
    EXPECT_EQ(digit->sprite(), nullptr);
    EXPECT_TRUE(mode->m_CanClick);

    // Cut short by a keyboard switch: the keys are open again at once, and the old second does
    // not cut the next digit short.
    mode->ButtonClicked(keyOne);
    // Half of the digit's second has passed when the keyboard is switched.
    Step(4);
    panel->SelectKeyboard(1);
    // Switching back shows the first keyboard again. The digit has to stay hidden and the keys
    // open all the same.
    panel->SelectKeyboard(0);
    EXPECT_TRUE(mode->m_CanClick);
    EXPECT_FALSE(digit->gameObject()->activeSelf());
    mode->ButtonClicked(keyTwo);
    EXPECT_EQ(digit->sprite(), two);
    // This is 0.75 s after the second press but 1.25 s after the first, whose second would have
    // run out at 1.0 s.
    Step(6);  // past where the first press's second would have ended
    EXPECT_TRUE(digit->gameObject()->activeSelf());
    EXPECT_FALSE(mode->m_CanClick);
    // Completes the second digit's own 8 frames, so it is shown for a full second.
    Step(2);
    EXPECT_FALSE(digit->gameObject()->activeSelf());
    EXPECT_TRUE(mode->m_CanClick);
}

// ---- Animal mode ----

class AnimalPhone : public Phone {
protected:
    // The clips are registered before the board is built, and one frame is stepped so the parts
    // have started when a test begins.
    void SetUp() override {
        Phone::SetUp();
        Build();
        Step();
    }
    void Build() {
        // The key and the mode wake only at the end of Build, when the fields set below are in
        // place.
        Engine::BuildScope scope;
        auto* board = Engine::GameObject::CreateUI("Animals");
        mode = board->AddComponent<EnimalCall>();
        mode->m_Beeps = "ring";
        mode->m_EndCallSound = "hangup";
        mode->m_IconAnimalCall = MakeIcon(board->transform(), "Ringing", 1.0f);
        endScreen = Engine::GameObject::CreateUI("Call over", board->transform());
        endScreen->SetActive(false);
        mode->m_EndCallEnimalScreen = endScreen;

        auto data = std::make_shared<Engine::SkeletonData>();
        data->slots = {{.name = "body"}};
        data->animations = {{.name = "Hello", .duration = 0.5f}, {.name = "Dance", .duration = 0.5f}};
        animal = Engine::GameObject::Create("Cow");
        auto* skeleton = animal->AddComponent<Engine::SkeletonAnimation>();
        skeleton->skeletonDataAsset = data;
        auto* moves = animal->AddComponent<SkeletonAnimationForPhone>();
        moves->m_SkeletonGraphic = skeleton;
        // The second value is the playing speed: 0.5 s at speed 2 takes 0.25 s, which makes 0.75
        // s, or six frames, for both.
        moves->m_Animations = {{"Hello", 1.0f}, {"Dance", 2.0f}};  // 0.5 s, then 0.25 s
        // The animal stays hidden until the ring is over, and the call shows it.
        animal->SetActive(false);
        screen = Engine::GameObject::CreateUI("Calling cow", board->transform());
        screen->SetActive(false);
        auto* keyObject = Engine::GameObject::CreateUI("Cow key", board->transform());
        picture = keyObject->AddComponent<Engine::UI::Image>();
        // The key carries what belongs to one animal: its figure, its calling screen, its sound
        // and the name of its stored mark. The mode takes these from the key passed to StartCall.
        key = keyObject->AddComponent<PhoneButtonAnimals>();
        key->m_Content = animal;
        key->m_CallScreen = screen;
        key->m_Audio = "moo";
        key->m_Key = "cow";
        key->m_AnimalSpriteRenderer = picture;
    }
    EnimalCall* mode = nullptr;
    PhoneButtonAnimals* key = nullptr;
    Engine::UI::Image* picture = nullptr;
    Engine::GameObject *animal = nullptr, *screen = nullptr, *endScreen = nullptr;
};

TEST_F(AnimalPhone, ACallRingsShowsTheAnimalWithItsSoundThenEndsAndIsMarkedForGood) {
    EXPECT_EQ(picture->color(), (Engine::Color{0, 0, 0, 1})) << "not called yet";
    // The default of -1 comes back, so nothing has been stored under this name. The name is made
    // of "Phone" and the key's own "cow".
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Phonecow", -1), -1);
    mode->StartCall(key);
    // The mark is written when the call starts, so the animal counts as called even before the
    // ring is over.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Phonecow"), EnimalCall::UN_LOCKED_ENIMAL);
    EXPECT_EQ(picture->color(), (Engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(Playing("ring"));
    // The ring takes four frames, and the fifth leaves room for the change to the animal.
    Step(5);  // the ring is over
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(animal->activeSelf());
    EXPECT_TRUE(Playing("moo"));
    EXPECT_FALSE(mode->m_CanClick);
    Step(6);  // both animations played
    EXPECT_FALSE(animal->activeSelf());
    EXPECT_TRUE(mode->m_CanClick) << "keys open before the 2 s reset";
    // Unlike the dial, this mode opens its keys while the call still counts as cancelled. A new
    // call can therefore start before the reset, which the next test uses.
    EXPECT_TRUE(mode->IsCanceled());
    EXPECT_TRUE(endScreen->activeSelf());
    EXPECT_TRUE(Playing("hangup"));
    // 16 frames are the 2 s after which the end screen goes away and the cancelled state is
    // cleared.
    Step(16);
    EXPECT_FALSE(endScreen->activeSelf());
    EXPECT_FALSE(mode->IsCanceled());
    // A later call changes neither the mark nor the colour.
    mode->StartCall(key);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Phonecow"), EnimalCall::UN_LOCKED_ENIMAL);
    EXPECT_EQ(picture->color(), (Engine::Color{1, 1, 1, 1}));
}

TEST_F(AnimalPhone, ANewCallBeforeTheLastOnesResetIsNotCutOffByIt) {
    mode->StartCall(key);
    // Five frames for the ring and six for the two animations, as in the test above.
    Step(11);  // rung and danced: ending, the reset 2 s away
    ASSERT_TRUE(mode->m_CanClick && mode->IsCanceled());
    Step(8);  // one second of the two
    mode->StartCall(key);
    // The new call clears the ending itself, within StartCall, and does not wait for the old
    // reset.
    EXPECT_FALSE(endScreen->activeSelf());
    EXPECT_FALSE(mode->IsCanceled());
    EXPECT_TRUE(Playing("ring"));
    Step(5);
    // Nine frames into the new call and 17 after the old one ended, so the old reset at 16 has
    // passed. The new animal is still moving, since ring and animations need about eleven frames.
    Step(4);  // past where the old reset was due
    EXPECT_TRUE(animal->activeSelf()) << "the new call goes on";
    EXPECT_EQ(mode->CurrentAnimal(), animal);
    EXPECT_FALSE(mode->IsCanceled());
}

TEST_F(AnimalPhone, CancelWhileRingingHangsUpAndComesBackToIdle) {
    mode->StartCall(key);
    // Two of the ring's four frames have been played.
    Step(2);
    mode->CancellCall();
    EXPECT_FALSE(Playing("ring"));
    EXPECT_TRUE(endScreen->activeSelf());
    // Goes past the moment at which the ring would have ended and brought up the animal.
    Step(6);
    EXPECT_FALSE(animal->activeSelf()) << "no animal after a cancelled ring";
    // Together with the six frames before, 18 have passed since the cancel, more than the 16
    // needed for the reset.
    Step(12);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(endScreen->activeSelf());
    EXPECT_TRUE(mode->m_CanClick);
    EXPECT_FALSE(mode->IsCanceled());
}

}  // namespace
