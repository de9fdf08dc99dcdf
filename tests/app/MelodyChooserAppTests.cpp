// The piano lesson's melody chooser in the whole program: opened by its button, sliding in on the
// first visit only, and a tapped melody becoming the lesson's melody with every button off again.
#include <gtest/gtest.h>

#include "app/InstrumentApp.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/ScrollRect.h"
#include "music/chooser/MelodySelectButton.h"
#include "music/chooser/MelodySelectPanel.h"
#include "music/chooser/ScrollIndicationController.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/lesson/PianoMelodyTask.h"
#include "music/notes/NoteSheet.h"

namespace {
using AppTest::InstrumentApp;
using MusicalInstruments::MelodySelect::MelodySelectButton;
using MusicalInstruments::MelodySelect::MelodySelectPanel;

class MelodyChooserApp : public InstrumentApp {
protected:
    static Engine::GameObject* Panel() { return One<MelodySelectPanel>()->m_Panel.Get(); }
    static Engine::RectTransform* Row() { return One<Engine::UI::ScrollRect>()->content(); }
};

TEST_F(MelodyChooserApp, ATappedMelodyBecomesTheLessonAndTheRowSlidesInOnTheFirstVisitOnly) {
    ASSERT_TRUE(Open("PianoPlayMelody"));
    auto* chooser = One<MelodySelectPanel>();
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_FALSE(chooser->m_CloseButton->activeSelf());

    Tap(CentreOf("Melodies"));
    ASSERT_TRUE(Panel()->activeSelf());
    EXPECT_TRUE(chooser->m_CloseButton->activeSelf());
    EXPECT_LT(Row()->anchoredPosition().x, -1000) << "the row slides in on the first visit";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("PianoPlayMelodyFirstLaunch"), 1);
    StepFrames(60 * 4 + 10);
    EXPECT_NEAR(Row()->anchoredPosition().x, 0, 1);
    Keep("lesson_melodies");

    // The row scrolls by dragging, and its dots follow.
    const Engine::Vector2 from = CentreOf("Melody cow");
    Engine::Input::QueuePointerDown(0, from);
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        Engine::Input::QueuePointerMove(0, from - Engine::Vector2{20.0f * static_cast<float>(i), 0});
        StepFrames(1);
    }
    Engine::Input::QueuePointerUp(0, from - Engine::Vector2{200, 0});
    StepFrames(30);
    auto* dots = One<MusicalInstruments::ScrollIndicationController>();
    EXPECT_GT(dots->CurrentIndex(One<Engine::UI::ScrollRect>()->horizontalNormalizedPosition()), 0);

    auto* controller = One<MusicalInstruments::MusicalInstrumentController>();
    auto* lesson = One<MusicalInstruments::PianoMelodyTask>();
    MelodySelectButton* star = nullptr;
    for (auto* button : All<MelodySelectButton>())
        if (button->gameObject()->name() == "Melody star") star = button;
    ASSERT_TRUE(star);
    star->ButtonClick();  // the button's own click, wherever the row has scrolled to
    EXPECT_FALSE(Panel()->activeSelf()) << "a choice closes the panel";
    EXPECT_EQ(controller->m_NoteSheet, star->m_NoteSheet);
    EXPECT_TRUE(lesson->IsTask());
    EXPECT_EQ(lesson->Index(), 0);
    EXPECT_EQ(lesson->NotesCount(), static_cast<int>(star->m_NoteSheet->Notes().size())) << "the new melody's lesson";
    Tap(CentreOf("Melodies"));
    for (auto* button : All<MelodySelectButton>()) EXPECT_FALSE(button->IsOn()) << button->gameObject()->name();
    Tap(CentreOf("Close Melodies"));
    EXPECT_FALSE(Panel()->activeSelf());
}

// A later visit (the key was stored) opens the row where it stands.
TEST_F(MelodyChooserApp, TheRowStandsStillOnLaterVisits) {
    ASSERT_TRUE(Open("PianoPlayMelody"));
    Engine::PlayerPrefs::SetInt("PianoPlayMelodyFirstLaunch", 1);
    Tap(CentreOf("Melodies"));
    ASSERT_TRUE(Panel()->activeSelf());
    StepFrames(1);
    EXPECT_FLOAT_EQ(Row()->anchoredPosition().x, 0);
}

}  // namespace
