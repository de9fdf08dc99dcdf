// The melody chooser: its buttons acting as radio buttons that all show off after a click, the
// panel sending the chosen melody on and hiding, the page dots, and the first-visit slide.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/image/Image.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "music/chooser/MelodySelectButton.h"
#include "music/chooser/MelodySelectPanel.h"
#include "music/chooser/ScrollIndicationController.h"
#include "music/chooser/SelectMelodyContentFirstLoadScroll.h"
#include "music/notes/NoteSheet.h"
#include "support/EngineTest.h"

namespace {
using namespace MusicalInstruments;
using MelodySelect::MelodySelectButton;
using MelodySelect::MelodySelectPanel;

// The two checks read a button's picture and the size of its circle together. They are not
// opposites: a button updated halfway, say with its picture hidden but its circle still large,
// passes neither.
class MelodyChooser : public ZelqTest::EngineTest {
protected:
    MelodySelectButton* AddButton(Engine::Transform* parent, bool on) {
        auto* go = Engine::GameObject::CreateUI("Melody", parent);
        auto* circle = Engine::GameObject::CreateUI("Circle", go->transform());
        auto* picture = Engine::GameObject::CreateUI("Picture", go->transform());
        auto* button = go->AddComponent<MelodySelectButton>();
        // Each button gets its own sheet, so comparing pointers is enough to tell whose melody was
        // sent.
        button->m_NoteSheet = std::make_shared<NoteSheet>();
        // The two rects share a type and so do the two sizes, so swapping either pair would still
        // compile. The on size is 150 and the off size 120, so the circle alone tells the states
        // apart.
        button->m_State = {circle->rectTransform(), picture->rectTransform(), {150, 150}, {120, 120}};
        button->m_IsOn = on;
        return button;
    }
    static bool ShowsOn(const MelodySelectButton* b) {
        return b->m_State.Image->gameObject()->activeSelf() && b->m_State.Circle->sizeDelta() == b->m_State.ActiveSize;
    }
    static bool ShowsOff(const MelodySelectButton* b) {
        return !b->m_State.Image->gameObject()->activeSelf() && b->m_State.Circle->sizeDelta() == b->m_State.NotActiveSize;
    }
};

TEST_F(MelodyChooser, AClickSendsThatMelodyOnceHidesThePanelAndLeavesEveryButtonOff) {
    auto* root = Engine::GameObject::CreateUI("Chooser");
    auto* panel = Engine::GameObject::CreateUI("Panel", root->transform());
    // A sibling of the panel, not its child, so hiding the panel does not take the close button
    // with it.
    auto* close = Engine::GameObject::CreateUI("Close", root->transform());
    auto* chooser = root->AddComponent<MelodySelectPanel>();
    chooser->m_Panel = panel;
    chooser->m_CloseButton = close;
    // One button starts on and the click below goes to another, so the test covers both the one
    // that was on and the one that was clicked.
    std::vector<MelodySelectButton*> buttons = {AddButton(panel->transform(), true), AddButton(panel->transform(), false),
                                                AddButton(panel->transform(), false)};
    std::vector<std::shared_ptr<const NoteSheet>> chosen;
    // Every send is appended, so the size of the list shows a melody sent twice as well as one not
    // sent.
    auto listen = chooser->OnMelodySelect().Subscribe([&](std::shared_ptr<const NoteSheet> s) { chosen.push_back(s); });
    StepFrames(1);
    EXPECT_FALSE(close->activeSelf()) << "the close button starts hidden";
    EXPECT_TRUE(ShowsOn(buttons[0])) << "the scene's state until the first click";
    EXPECT_TRUE(ShowsOff(buttons[1]));

    chooser->SetActive(true);
    EXPECT_TRUE(close->activeSelf());
    buttons[1]->ButtonClick();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], buttons[1]->m_NoteSheet);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(close->activeSelf()) << "hiding leaves the close button";
    // The clicked button is in this loop too: it does not stay on as an ordinary radio button
    // would.
    for (auto* b : buttons) {
        EXPECT_FALSE(b->IsOn());
        EXPECT_TRUE(ShowsOff(b));
    }

    // Buttons of a hidden panel are disabled: another button's click passes them by.
    auto* loose = AddButton(root->transform(), false);
    // The loose button hangs from the root, outside the hidden panel, so it is active; the frame
    // lets it start before it is clicked.
    StepFrames(1);
    // Switched on by hand, as the first click left it off. If it still heard clicks, the next one
    // would switch it off.
    buttons[2]->m_IsOn = true;
    loose->ButtonClick();
    EXPECT_TRUE(buttons[2]->IsOn()) << "disabled buttons do not react";
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1], loose->m_NoteSheet);
}

TEST_F(MelodyChooser, ThePageDotFollowsTheScrollPosition) {
    auto* scroll = Engine::GameObject::CreateUI("List");
    // Kept inactive until the content, scroll rect and dots are all in place, so the controller
    // starts with its fields filled.
    scroll->SetActive(false);
    auto* content = Engine::GameObject::CreateUI("Content", scroll->transform());
    for (int i = 0; i < 5; ++i) Engine::GameObject::CreateUI("Melody", content->transform());
    auto* rect = scroll->AddComponent<Engine::UI::ScrollRect>();
    rect->SetContent(content->rectTransform());
    // Two separate sprites with equal pixels: the test compares pointers, not what is drawn.
    auto lit = Engine::Sprite::Create(Engine::Texture2D::Create(Engine::Image(2, 2)), {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
    auto unlit = Engine::Sprite::Create(Engine::Texture2D::Create(Engine::Image(2, 2)), {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
    auto* dots = scroll->AddComponent<ScrollIndicationController>();
    dots->m_ScrollRect = rect;
    std::vector<ScrollIndicator*> row;
    for (int i = 0; i < 5; ++i) {
        auto* go = Engine::GameObject::CreateUI("Dot", scroll->transform());
        auto* dot = go->AddComponent<ScrollIndicator>();
        dot->m_Image = go->AddComponent<Engine::UI::Image>();
        dot->m_ActiveSprite = lit;
        dot->m_NotActiveSprite = unlit;
        dots->m_ScrollIndicators.emplace_back(dot);
        row.push_back(dot);
    }
    scroll->SetActive(true);
    StepFrames(1);
    // One page's share of the scroll range: 1 / 5.
    EXPECT_FLOAT_EQ(dots->m_Step, 0.2f);
    // The range is cut into fifths, with a border belonging to the page before it: 0.2 still
    // lights dot 0, while 0.61 is past 0.6 and lights dot 3. Positions beyond the ends, such as
    // -0.2 and 1.05, stay on the first and last dots.
    for (auto [x, dot] : {std::pair{0.1f, 0}, {0.3f, 1}, {1.0f, 4}, {-0.2f, 0}, {1.05f, 4}, {0.2f, 0}, {0.61f, 3}}) {
        rect->onValueChanged.Invoke({x, 0});
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(row[static_cast<size_t>(i)]->m_Image->sprite(), i == dot ? lit : unlit) << "x " << x << ", dot " << i;
    }
}

TEST_F(MelodyChooser, TheListSlidesInOnTheFirstVisitOnly) {
    // Both visits build the content anew, so what the second one knows of the first comes from the
    // saved preference, not from the component.
    for (int visit = 0; visit < 2; ++visit) {
        auto* content = Engine::GameObject::CreateUI("Content");
        // The resting place: the slide has to end here, and a later visit has to leave the content
        // here.
        content->rectTransform()->SetAnchoredPosition({-100, 0});
        content->AddComponent<SelectMelodyContentFirstLoadScroll>()->m_Content = content->rectTransform();
        StepFrames(1, 0.01f);
        if (visit == 0) {
            // The start is -100 - 2400 = -2500; the limit leaves 200 units for what the first
            // frame has already moved.
            EXPECT_LT(content->rectTransform()->anchoredPosition().x, -2300) << "starts 2400 units to the left";
            EXPECT_EQ(Engine::PlayerPrefs::GetInt("PianoPlayMelodyFirstLaunch"), 1);
            StepFrames(200, 0.01f);
            EXPECT_LT(content->rectTransform()->anchoredPosition().x, -110) << "still gliding after 2 s";
            // That makes 411 frames, or 4.11 s, by which time the glide has to be over.
            StepFrames(210, 0.01f);
        }
        // On the second visit one frame has passed, so being at -100 already means that no slide
        // began.
        EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().x, -100) << "visit " << visit;
        Engine::Destroy(content);
        StepFrames(1);
    }
}

}  // namespace
