// The French horn's keys and bell on a stepped clock: the glowing line filling while a key is held
// and taken back when it is let go, the bell's puffs and its "Play" state, and the tube as a key.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "music/MusicTestKit.h"
#include "music/horn/FrenchHornNoteInputView.h"
#include "music/horn/FrenchHornTubeInputView.h"
#include "music/horn/FrenchHornTubeView.h"
#include "shell/playkit/curves/Path.h"

namespace {
using namespace MusicalInstruments;

// Twenty frames make a second, so the two-second fill moves by 0.05 / 2 = 0.025 of the line a
// frame; the tolerance of 0.03 on drawn fractions is a little over one such step.
constexpr float FRAME = 0.05f;

// SetUp() wires one key to a line view and that view to the bell, so a test presses the key and
// reads the result at the other end: the line's position count, the animator's bool and the key's
// scale. Time moves when frames are stepped, so a check right after Press() or Cancel() sees what
// the call itself did.
class FrenchHorn : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        auto* bell = Engine::GameObject::Create("Bell");
        // The bell stays inactive until its animator and particle system are assigned, so whatever
        // its components do on being enabled finds those references set; the key below is wired
        // the same way.
        bell->SetActive(false);
        auto graph = std::make_shared<Engine::AnimatorController>("Bell");
        graph->AddParameter({.name = FrenchHornTubeView::PLAY_BOOL, .type = Engine::AnimatorParameterType::Bool});
        graph->AddState({.name = "Idle"});
        animator = bell->AddComponent<Engine::Animator>();
        animator->SetController(graph);
        // The pool copies its particle system from a template, as the scene's is.
        Engine::Resources::RegisterTemplate("Test/Puff", [](Engine::Transform* parent) {
            auto* go = Engine::GameObject::Create("Puff", parent);
            go->AddComponent<Engine::ParticleSystem>()->main = {.burstCount = 3, .duration = 0.5f, .startLifetime = 1};
            return go;
        });
        auto* puff = Engine::Resources::Instantiate("Test/Puff", bell->transform());
        tube = bell->AddComponent<FrenchHornTubeView>();
        tube->m_Animator = animator;
        tube->m_ParticleSystem = puff->GetComponent<Engine::ParticleSystem>();
        bell->SetActive(true);

        key = MakeKey(MusicalInstruments::Tone(Note::C, 4), 0);
        auto* go = key->gameObject();
        go->SetActive(false);
        // A straight stretch of tubing 10 units long: 101 points 0.1 apart.
        auto* creator = Engine::GameObject::Create("Tubing")->AddComponent<CurveEditor::PathCreator>();
        creator->path.points = {{-5, 2}, {-2, 2}, {2, 2}, {5, 2}};
        line = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
        view = go->AddComponent<FrenchHornNoteInputView>();
        view->m_PathCreator = creator;
        view->m_LineRenderer = line;
        view->m_ButtonScaleTransform = go->transform();
        view->m_TargetScale = {1.2f, 1.2f, 1};
        view->m_TubeView = tube;
        key->m_NoteInputView = view;
        go->SetActive(true);
        StepFrames(1, FRAME);
    }
    // Holds the key for `seconds` (pressed at the start of a frame, as a touch is).
    void Hold(float seconds) { StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    // From 0 for no line to 1 for a full one. Both counts are cast first, as whole-number division
    // would give 0 until the line is full.
    float Drawn() const { return static_cast<float>(view->Index()) / static_cast<float>(view->PointCount()); }
    bool Playing() const { return animator->GetBool(FrenchHornTubeView::PLAY_BOOL); }

    NoteInput* key = nullptr;
    FrenchHornNoteInputView* view = nullptr;
    FrenchHornTubeView* tube = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::LineRenderer* line = nullptr;
};

TEST_F(FrenchHorn, AHeldKeyDrawsItsLineOverTwoSecondsAndTheBellStopsOnceItIsFull) {
    ASSERT_GT(view->PointCount(), 95);
    key->Press(true);
    EXPECT_GT(line->positionCount(), 0) << "the line starts in the press";
    EXPECT_TRUE(Playing());
    EXPECT_EQ(tube->PlayingCount(), 1);
    Hold(0.5f);
    // Ten frames are 0.5 s, a quarter of the two seconds, and the press has already drawn one
    // step: 0.25 + 0.025 = 0.275. The same extra step gives the 0.525 expected after a full
    // second.
    EXPECT_NEAR(Drawn(), 0.275f, 0.03f);
    Hold(0.5f);
    EXPECT_NEAR(Drawn(), 0.525f, 0.03f);
    EXPECT_EQ(line->positionCount(), view->Index());
    EXPECT_TRUE(Playing()) << "the bell sounds while the line fills";
    Hold(1.2f);
    EXPECT_EQ(view->Index(), view->PointCount()) << "the whole line after 2 s";
    EXPECT_FALSE(Playing()) << "the bell stops once the line is full";
    // The points follow the tubing from its start, one spacing apart.
    EXPECT_NEAR(line->GetPosition(0).x, -5, 1e-3f);
    EXPECT_NEAR(line->GetPosition(10).x, -4, 0.02f);
    // The line has long been full when this ends; the index must stay at PointCount(), since there
    // is no further point to draw.
    Hold(3);
    EXPECT_EQ(line->positionCount(), view->PointCount()) << "held longer, the full line stays";
    EXPECT_NEAR(key->transform()->localScale().x, 1.2f, 1e-4f) << "the key stays swollen";
}

TEST_F(FrenchHorn, AReleasedKeyTakesItsLineBackAtTheSamePaceFromWhereItStood) {
    key->Press(true);
    Hold(0.5f);
    const int drawn = view->Index();
    EXPECT_GT(drawn, 20);
    key->Cancel(true);
    EXPECT_FALSE(Playing());
    Hold(0.25f);
    // Five frames take back about 0.25 / 2 = 0.125 of the line, near 13 of 101 points; the margin
    // of three points covers one frame's step and rounding.
    EXPECT_NEAR(static_cast<float>(drawn - view->Index()), 0.135f * static_cast<float>(view->PointCount()), 3.0f);
    Hold(0.5f);
    EXPECT_EQ(view->Index(), 0);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_LE(view->T(), 0);
    EXPECT_NEAR(key->transform()->localScale().x, 1, 1e-4f) << "the key is back to its size";

    // Pressed again, the line grows from its first point.
    key->Press(true);
    Hold(0.3f);
    EXPECT_GT(line->positionCount(), 0);
    EXPECT_NEAR(line->GetPosition(0).x, -5, 1e-3f);
}

TEST_F(FrenchHorn, TakingBackAnEmptyLineStopsAtItsFirstPointWhateverTheCurve) {
    // A curve that starts below zero: a quick tap moves the clock but draws nothing.
    view->m_AnimationCurve = Engine::AnimationCurve::Linear(0, -0.2f, 1, 1);
    key->Press(true);
    // The curve is -0.2 + 1.2 * t, below zero until t = 1/6, so after this one frame the clock has
    // moved but there is still no point to draw.
    StepFrames(1, FRAME);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_GT(view->T(), 0);
    key->Cancel(true);
    // The line is already empty when the release runs; an index carried below zero would make the
    // next press start at a wrong point, which the second half checks.
    Hold(0.5f);
    EXPECT_EQ(view->Index(), 0) << "never below the empty line";
    EXPECT_EQ(line->positionCount(), 0);

    key->Press(true);
    Hold(1);
    ASSERT_GT(line->positionCount(), 0);
    EXPECT_EQ(line->positionCount(), view->Index());
    EXPECT_NEAR(line->GetPosition(0).x, -5, 1e-3f) << "the next line starts at the first point";
}

TEST_F(FrenchHorn, TheBellPuffsFromTwoParticleSystemsAndAFurtherPressStillSounds) {
    tube->OnPress(2);
    tube->OnPress(-1);
    EXPECT_EQ(tube->PlayingCount(), 2);
    // Clears the "Play" state so that the last check proves the third press set it again. No frame
    // passes, so both particle systems are still busy when that press comes.
    tube->OnCancel();
    EXPECT_FALSE(Playing());
    tube->OnPress(1);
    EXPECT_EQ(tube->PlayingCount(), 2) << "no third puff";
    EXPECT_TRUE(Playing());
}

TEST_F(FrenchHorn, TheTubeAsAKeySoundsTheBellForASecondAtMost) {
    auto* tubeKey = MakeKey(MusicalInstruments::Tone(Note::G, 3), 3);
    tubeKey->gameObject()->SetActive(false);
    auto* tubeView = tubeKey->gameObject()->AddComponent<FrenchHornTubeInputView>();
    tubeView->m_ButtonScaleTransform = tubeKey->transform();
    tubeView->m_TargetScale = {1.1f, 1.1f, 1};
    tubeView->m_TubeView = tube;
    tubeKey->m_NoteInputView = tubeView;
    tubeKey->gameObject()->SetActive(true);

    tubeKey->Press(true);
    EXPECT_TRUE(Playing());
    // The second press comes at 0.9 s without a release. The bell still sounding 1.8 s after the
    // first press shows that the count was restarted, and 0.2 s more takes it to 1.1 s after the
    // second.
    Hold(0.9f);
    EXPECT_TRUE(Playing());
    tubeKey->Press(true);  // pressed again: the second counts from now
    Hold(0.9f);
    EXPECT_TRUE(Playing());
    Hold(0.2f);
    EXPECT_FALSE(Playing()) << "a second after the last press";

    tubeKey->Press(true);
    tubeKey->Cancel(true);
    EXPECT_FALSE(Playing());
    // The swell goes no further than 1.1, so the wide margin accepts a key still shrinking; after
    // 0.3 s it must have settled at 1.
    EXPECT_NEAR(tubeKey->transform()->localScale().x, 1, 0.2f);
    Hold(0.3f);
    EXPECT_NEAR(tubeKey->transform()->localScale().x, 1, 1e-4f);
}

}  // namespace
