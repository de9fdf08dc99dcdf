// The guitar on a stepped clock: a string pulled by a finger within its radius and springing back,
// the automatic pluck, the equalizer's ten steps, the rainbows' head and tail, the skins and the
// acoustic guitar's slide.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "music/MusicTestKit.h"
#include "music/banks/InstrumentSoundSetter.h"
#include "music/banks/MusicInstrument.h"
#include "music/guitar/AcousticGuitarSlideEffect.h"
#include "music/guitar/GuitarEqualizer.h"
#include "music/guitar/GuitarRainbow.h"
#include "music/guitar/GuitarSkin.h"
#include "music/guitar/GuitarStringInputView.h"
#include "shell/playkit/curves/Path.h"

namespace {
using namespace MusicalInstruments;
using Engine::Vector2;

// Fifty frames make a second, so the frame counts below divide by 50 to give seconds.
constexpr float FRAME = 0.02f;

// ---- Strings ----

class GuitarString : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        key = MakeKey(MusicalInstruments::Tone(Note::E, 2), 0);
        // Switched off while the view gets its body and the key gets its view, so that neither
        // starts with an empty field.
        key->gameObject()->SetActive(false);
        auto* point = Engine::GameObject::Create("Pluck Point", key->transform());
        body = point->AddComponent<Engine::SpringJoint2D>();
        // The rest point is the world's origin, so the length of the body's position is its
        // distance from rest.
        body->connectedAnchor = {0, 0};
        body->frequency = 5;
        // Below 1 the spring is underdamped: it overshoots its rest point before settling, which
        // the release test relies on.
        body->dampingRatio = 0.3f;
        view = key->gameObject()->AddComponent<GuitarStringInputView>();
        view->m_Rigidbody2D = body;
        key->m_NoteInputView = view;
        key->gameObject()->SetActive(true);
        StepFrames(1, FRAME);
    }
    Vector2 BodyAt() const {
        const auto p = body->transform()->position();
        return {p.x, p.y};
    }
    NoteInput* key = nullptr;
    Engine::SpringJoint2D* body = nullptr;
    GuitarStringInputView* view = nullptr;
};

TEST_F(GuitarString, FollowsTheFingerWithinItsRadiusAndSpringsBackWhenLetGo) {
    // 1920 pixels show 10 * 16 / 9 world units: 108 pixels a unit.
    Engine::Input::QueuePointerDown(0, ScreenOf(Engine::Vector3{0, 0, 0}));
    // Queued pointer events take effect when a frame is stepped, so each one is followed by at
    // least one step before anything is checked.
    StepFrames(1, FRAME);
    EXPECT_TRUE(view->IsMouseDown);
    EXPECT_FALSE(body->enabled()) << "the spring rests while the string is held";
    // This point is 0.5 from the origin, inside the radius of 1, so the body should sit right at
    // the finger.
    Engine::Input::QueuePointerMove(0, ScreenOf(Engine::Vector3{0.3f, 0.4f, 0}));
    StepFrames(2, FRAME);
    EXPECT_NEAR(BodyAt().x, 0.3f, 0.02f);
    EXPECT_NEAR(BodyAt().y, 0.4f, 0.02f);
    // Pulled far up and right, still over the key: held at the radius, in the finger's direction.
    Engine::Input::QueuePointerMove(0, ScreenOf(Engine::Vector3{0.45f, 1.8f, 0}));
    StepFrames(3, FRAME);
    EXPECT_TRUE(view->IsMouseDown);
    // The finger is about 1.86 from the origin, so the body is held back at 1, near (0.24, 0.97).
    // The ratio below, 1.8 / 0.45 = 4, shows that the direction was kept and the axes were not
    // clamped one by one.
    EXPECT_NEAR(BodyAt().Magnitude(), 1, 1e-3f);
    EXPECT_NEAR(BodyAt().y / BodyAt().x, 4, 0.05f);

    Engine::Input::QueuePointerUp(0, ScreenOf(Engine::Vector3{0.45f, 1.8f, 0}));
    StepFrames(1, FRAME);
    EXPECT_FALSE(view->IsMouseDown);
    EXPECT_TRUE(body->enabled());
    // The string is let go above its rest point, so y can only become negative if it swings
    // through.
    float lowest = 0;
    // Three seconds, sampled at each frame because the swing below the rest point is brief.
    for (int i = 0; i < 150; ++i) {
        StepFrames(1, FRAME);
        lowest = std::min(lowest, BodyAt().y);
    }
    EXPECT_LT(lowest, -0.05f) << "it swings through its rest point";
    EXPECT_LT(BodyAt().Magnitude(), 0.02f) << "and settles there";
}

TEST_F(GuitarString, APluckByCodeFlicksItToTheRadiusCornerAndLetsTheSpringTakeIt) {
    // No pointer is involved, so the string does not count as held and its spring stays free to
    // pull it back. The position is checked without stepping a frame, so the press itself has to
    // move the body.
    key->Press(false);
    EXPECT_FALSE(view->IsMouseDown);
    // Both axes go to the full radius, which puts the body about 1.41 from rest, farther than a
    // finger can pull it.
    EXPECT_NEAR(BodyAt().x, 1, 1e-5f);
    EXPECT_NEAR(BodyAt().y, 1, 1e-5f);
    StepFrames(150, FRAME);
    EXPECT_LT(BodyAt().Magnitude(), 0.02f);
}

TEST_F(GuitarString, ShowsItsHighlightForTheLesson) {
    auto* glow = Engine::GameObject::Create("Highlight", key->transform())->AddComponent<Engine::SpriteRenderer>();
    view->m_HighlightSprite = glow;
    view->SetHighlight(true);
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    view->SetHighlight(false);
    EXPECT_FALSE(glow->gameObject()->activeSelf());
}

// ---- Equalizer ----

class Equalizer : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        auto* go = Engine::GameObject::Create("Equalizer");
        go->SetActive(false);
        equalizer = go->AddComponent<GuitarEqualizer>();
        for (int c = 0; c < 3; ++c) {
            auto* bar = Engine::GameObject::Create("Bar", go->transform());
            bars.push_back(bar->transform());
            GuitarEqualizer::EqualizerControl control{.Control = bar->transform()};
            // State k of bar c is the point (c, k), so a bar's height is the number of its state.
            // State() depends on this.
            for (int k = 0; k < 5; ++k) control.States.push_back({static_cast<float>(c), static_cast<float>(k)});
            equalizer->m_Controls.push_back(control);
        }
        // Rising, falling and flat, so each bar's walk tells which curve it was given.
        equalizer->m_Curves = {Engine::AnimationCurve::Linear(0, 0, 1, 1), Engine::AnimationCurve::Linear(0, 1, 1, 0),
                               Engine::AnimationCurve::Linear(0, 0.5f, 1, 0.5f)};
        go->SetActive(true);
        StepFrames(1, FRAME);
    }
    // Rounded rather than cut off, so a height a hair below a whole number still gives the right
    // state.
    int State(int c) const { return static_cast<int>(std::lround(bars[static_cast<size_t>(c)]->localPosition().y)); }
    GuitarEqualizer* equalizer = nullptr;
    std::vector<Engine::Transform*> bars;
};

TEST_F(Equalizer, StartsAtTheFirstStatesAndWalksTenStepsInASecond) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(State(c), 0);
    // A fixed seed makes the dealing of curves to bars the same on each run.
    Engine::Random::InitState(5);
    equalizer->Play();
    // The bars' states at each tenth of a second, against the curve each bar was dealt.
    std::vector<std::vector<int>> seen;
    for (int step = 0; step < 10; ++step) {
        // The first sample is taken after one frame and the others five frames, or 0.1 s, apart.
        // They fall at frames 1, 6, 11 and so on, just after a step is due rather than just before
        // it.
        StepFrames(step == 0 ? 1 : 5, FRAME);
        std::vector<int> now;
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(State(c), equalizer->StateAt(c, step)) << "bar " << c << " step " << step;
            now.push_back(State(c));
        }
        seen.push_back(now);
    }
    // Step i reads the curve at i / 10: the rising curve walks 0, 0, 0, 1, 1, 2, 2, 2, 3, 3 (v = i * 4 / 10).
    std::vector<int> rising;
    // The bar with the rising curve is found by its ends: state 0 at step 0 and state 3 at step 9,
    // as 0.9 * 4 = 3.6 is cut to 3. The falling curve starts at 4 and the flat one at 2, so one
    // bar matches and ten values are collected.
    for (int step = 0; step < 10; ++step)
        for (int c = 0; c < 3; ++c)
            if (equalizer->StateAt(c, 9) == 3 && equalizer->StateAt(c, 0) == 0) rising.push_back(seen[step][c]);
    EXPECT_EQ(rising, (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 2, 3, 3}));
    const std::vector<int> last = seen.back();
    // Another full second, to show that the walk neither wraps round nor goes on.
    StepFrames(50, FRAME);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(State(c), last[static_cast<size_t>(c)]) << "the bars stay at the last step";
}

TEST_F(Equalizer, RestartsOnEveryPluckWithTheCurvesShuffledAndKeepsBadCurvesInRange) {
    equalizer->Play();
    // At 0.4 s the walk is well under way, so being back at step 0 below has to come from the
    // restart.
    StepFrames(20, FRAME);
    equalizer->Play();  // the running walk is dropped: step 0 again
    StepFrames(1, FRAME);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(State(c), equalizer->StateAt(c, 0));
    // Over a few plucks, the first bar is dealt more than one curve.
    std::set<int> firstStates;
    // At step 0 the three curves give states 0, 4 and 2, so the first bar's state tells which
    // curve it was dealt. It is read straight after Play, with no frame between, so the dealing
    // happens in that call.
    for (int i = 0; i < 12; ++i) {
        equalizer->Play();
        firstStates.insert(equalizer->StateAt(0, 0));
    }
    EXPECT_GT(firstStates.size(), 1u);

    // Values outside 0 to 1 would give states such as 3 * 4 = 12 or -2 * 4 = -8, yet the five
    // states are numbered 0 to 4. There are also just two curves for three bars, and the states
    // are read before a new Play deals them.
    equalizer->m_Curves = {Engine::AnimationCurve::Linear(0, 3, 1, 3), Engine::AnimationCurve::Linear(0, -2, 1, -2)};
    for (int c = 0; c < 3; ++c)
        for (int step = 0; step < 10; ++step) {
            const int s = equalizer->StateAt(c, step);
            EXPECT_GE(s, 0);
            EXPECT_LE(s, 4);
        }
    equalizer->Play();
    // 1.2 s, so the whole walk runs on these curves, its last step included.
    StepFrames(60, FRAME);  // and nothing reads past the states
}

// ---- Rainbows ----

class Rainbows : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        go = Engine::GameObject::Create("Rainbows");
        go->SetActive(false);
        rainbow = go->AddComponent<GuitarRainbow>();
        for (int i = 0; i < 2; ++i) {
            // The paths and lines are objects of their own, not children of the rainbow's object,
            // so a line is not switched off along with it.
            auto* creator = Engine::GameObject::Create("Path")->AddComponent<CurveEditor::PathCreator>();
            const float y = static_cast<float>(i);
            // A straight run from x = 0 to x = 4 at height i, so the x of a line's point shows how
            // far along the path it lies.
            creator->path.points = {{0, y}, {1, y}, {3, y}, {4, y}};  // 41 points
            GuitarRainbow::Rainbow r;
            r.m_PathCreator = creator;
            r.m_LineRenderer = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
            rainbow->m_Rainbows.push_back(std::move(r));
        }
        go->SetActive(true);
        StepFrames(1, FRAME);
    }
    // Read from the rainbow's own list, so the tests look at the same line that the effect draws.
    Engine::LineRenderer* Line(int i) const { return rainbow->m_Rainbows[static_cast<size_t>(i)].LineRenderer(); }
    Engine::GameObject* go = nullptr;
    GuitarRainbow* rainbow = nullptr;
};

TEST_F(Rainbows, EachHeadRunsItsPathThenItsTailFollowsAndAPluckMeanwhileChangesNothing) {
    rainbow->Play();
    EXPECT_TRUE(rainbow->IsPlaying());
    StepFrames(50, FRAME);  // 1 s
    // Half of the path's 41 points after one second: the head needs about two seconds for the
    // whole path. The margin allows for a point or so of rounding.
    EXPECT_NEAR(static_cast<float>(Line(0)->positionCount()), 20.5f, 1.5f);
    // The tail has not moved yet, so the line still begins at the path's start.
    EXPECT_NEAR(Line(0)->GetPosition(0).x, 0, 1e-3f);
    EXPECT_LT(Line(1)->positionCount(), Line(0)->positionCount()) << "the second starts 0.2 s later";
    // Had this started the rainbows again, the head would be only about halfway at the next check
    // instead of at the end.
    rainbow->Play();        // a pluck while they flow
    StepFrames(55, FRAME);  // 2.1 s: the head is at the end, the tail has set off
    EXPECT_GT(Line(0)->GetPosition(0).x, 0.05f) << "the tail shortens from the start";
    EXPECT_GT(Line(0)->GetPositions().back().x, 3.85f) << "the head stays at the path's end";
    StepFrames(100, FRAME);  // 4.1 s: the first has gone
    // The tail needs about two seconds as well, so a line that set off at once is empty soon after
    // 4 s.
    EXPECT_EQ(Line(0)->positionCount(), 0);
    EXPECT_TRUE(rainbow->IsPlaying()) << "until the last one ends";
    // 4.4 s in all: the second line, 0.2 s behind the first, has ended too.
    StepFrames(15, FRAME);
    EXPECT_FALSE(rainbow->IsPlaying());
    EXPECT_EQ(Line(1)->positionCount(), 0);
    rainbow->Play();
    EXPECT_TRUE(rainbow->IsPlaying()) << "a pluck now starts them again";
}

TEST_F(Rainbows, DisablingClearsEveryLineAndAnInactiveRainbowIgnoresPlucks) {
    rainbow->Play();
    // 0.6 s in, with the head under way, so there is something to clear.
    StepFrames(30, FRAME);
    ASSERT_GT(Line(0)->positionCount(), 0);
    rainbow->SetEnabled(false);
    EXPECT_FALSE(rainbow->IsPlaying());
    EXPECT_EQ(Line(0)->positionCount(), 0);
    // The progress has to go back with the line, or the next pluck would carry on from the middle
    // of the path.
    EXPECT_EQ(rainbow->m_Rainbows[0].Index, 0);
    // While disabled, a pluck is dropped and not kept for later: the rainbow is still not playing
    // after this call.
    rainbow->Play();
    EXPECT_FALSE(rainbow->IsPlaying());
    rainbow->SetEnabled(true);
    rainbow->Play();
    // After 0.2 s the head has moved on but the tail has not, so a line beginning at x = 0 means a
    // run from the start.
    StepFrames(10, FRAME);
    EXPECT_NEAR(Line(0)->GetPosition(0).x, 0, 1e-3f) << "started afresh";
}

// ---- Skins and the slide ----

class Skins : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        strings = MakeKeys(3);
        auto* host = Engine::GameObject::Create("Skins");
        host->SetActive(false);
        setter = host->AddComponent<InstrumentSoundSetter>();
        // The setter works on the very strings the tests press, so a skin's bank can be checked by
        // looking at a string's clip.
        setter->m_NoteInputs = Refs(strings);
        slide = host->AddComponent<AcousticGuitarSlideEffect>();
        skin = host->AddComponent<GuitarSkin>();
        skin->m_InstrumentSoundSetter = setter;
        for (int i = 0; i < 2; ++i) {
            auto bank = std::make_shared<MusicBubbleGame::MusicInstrument>();
            // Each bank has a clip for every string, with the bank's number in its name, so the
            // two banks never share a clip.
            for (auto* s : strings)
                bank->m_Notes.push_back({s->Tone(), MusicTest::NoteClip(s->Tone().Name() + std::to_string(i)), {}});
            banks.push_back(bank);
            parts.push_back(Engine::GameObject::Create("Parts " + std::to_string(i)));
            skin->m_Skins.push_back({.Index = i, .Sound = bank, .GuitarParts = parts.back()});
        }
        slideClip = MusicTest::NoteClip("slide");
        // Skin 1 stands for the acoustic guitar and the last string is the one that slides; the
        // tests below count on both choices.
        slide->m_AcousticGuitarIndex = 1;
        slide->m_NoteInput = strings[2];
        slide->m_GuitarSkin = skin;
        slide->m_SlideAudioClip = slideClip;
        host->SetActive(true);
        StepFrames(1, FRAME);
    }
    // The clip the string currently holds, which is how the tests tell a slide from an ordinary
    // note without listening to any sound.
    std::shared_ptr<Engine::AudioClip> ClipOf(int s) const { return strings[static_cast<size_t>(s)]->LongHelper()->AudioClip; }
    // Presses the sliding string and counts how often it was given the slide clip. The clip is
    // read after the release, so the count relies on the string keeping it until then.
    int Slides(int presses) {
        int slides = 0;
        for (int i = 0; i < presses; ++i) {
            strings[2]->Press(true);
            strings[2]->Cancel(true);
            slides += ClipOf(2) == slideClip ? 1 : 0;
        }
        return slides;
    }
    std::vector<NoteInput*> strings;
    InstrumentSoundSetter* setter = nullptr;
    AcousticGuitarSlideEffect* slide = nullptr;
    GuitarSkin* skin = nullptr;
    std::vector<std::shared_ptr<MusicBubbleGame::MusicInstrument>> banks;
    std::vector<Engine::GameObject*> parts;
    std::shared_ptr<Engine::AudioClip> slideClip;
};

TEST_F(Skins, EachSkinShowsItsPartsAndGivesTheStringsItsBank) {
    struct Case {
        int id;
        bool shows0, shows1;
        int bank;  // whose clips the strings have after it; -1: as they were
    };
    int changes = 0;
    // Subscribed after the first skin was applied in SetUp, so that one is not counted.
    auto counting = skin->OnSkinChange.Subscribe([&] { ++changes; });
    EXPECT_EQ(ClipOf(0), banks[0]->m_Notes[0].LongToneAudio()) << "the first skin applies when it first runs";
    // Follows the bank in use, starting from the first skin's, for the case that changes none.
    int previous = 0;
    // Id 7 belongs to no skin: it becomes the selected one and hides both sets of parts, but the
    // strings keep bank 0 from the case before it. The last case shows that a real skin still
    // applies afterwards.
    for (const Case c : {Case{1, false, true, 1}, Case{0, true, false, 0}, Case{7, false, false, -1}, Case{1, false, true, 1}}) {
        skin->SetSkin(c.id);
        EXPECT_EQ(skin->SelectedSkin(), c.id);
        EXPECT_EQ(parts[0]->activeSelf(), c.shows0) << c.id;
        EXPECT_EQ(parts[1]->activeSelf(), c.shows1) << c.id;
        const int bank = c.bank < 0 ? previous : c.bank;
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(ClipOf(s), banks[static_cast<size_t>(bank)]->m_Notes[static_cast<size_t>(s)].LongToneAudio()) << c.id;
        previous = bank;
    }
    // One for each SetSkin call, the unknown id included.
    EXPECT_EQ(changes, 4);
}

TEST_F(Skins, OnlyTheAcousticGuitarsStringSlidesAboutOnceInThreePlucks) {
    Engine::Random::InitState(11);
    // The first skin is still on, so the slide has to stay out whatever the random draw.
    EXPECT_EQ(Slides(60), 0) << "never on the classical guitar";
    skin->SetSkin(1);
    const int slides = Slides(300);
    // One in three of 300 is 100. The limits lie 30 either way, more than three standard
    // deviations of about 8, so they catch a wrong chance without depending on the exact draws.
    EXPECT_GT(slides, 70);
    EXPECT_LT(slides, 130);
    strings[0]->Press(true);
    EXPECT_EQ(ClipOf(0), banks[1]->m_Notes[0].LongToneAudio()) << "the other strings never slide";
    // Otherwise the string plays the acoustic bank's own clip.
    int own = 0;
    // About 20 of the 30 should be the bank's clip. Slides have come before these presses, so this
    // also shows that the slide clip is replaced again and does not stick.
    for (int i = 0; i < 30; ++i) {
        strings[2]->Press(true);
        own += ClipOf(2) == banks[1]->m_Notes[2].LongToneAudio() ? 1 : 0;
    }
    EXPECT_GT(own, 10);
}

TEST_F(Skins, SwitchedOffAndOnAgainTheSlideListensToEachEventOnce) {
    // Taken while the slide is listening, so each count includes its own subscription.
    const int presses = NoteInput::OnNotePress().Count(), changes = skin->OnSkinChange.Count();
    // If switching off left a subscription behind, four rounds would raise the counts by four.
    for (int i = 0; i < 4; ++i) {
        slide->SetEnabled(false);
        slide->SetEnabled(true);
    }
    EXPECT_EQ(NoteInput::OnNotePress().Count(), presses);
    EXPECT_EQ(skin->OnSkinChange.Count(), changes);
    slide->SetEnabled(false);
    // One fewer on each event: the slide had a single subscription to each, and switching it off
    // gives both up.
    EXPECT_EQ(NoteInput::OnNotePress().Count(), presses - 1);
    EXPECT_EQ(skin->OnSkinChange.Count(), changes - 1);
    // The acoustic skin is put on while the slide is off, so the zero below comes from the switch
    // and not from the wrong guitar.
    skin->SetSkin(1);
    Engine::Random::InitState(3);
    EXPECT_EQ(Slides(30), 0) << "switched off, it never slides";
}

}  // namespace
