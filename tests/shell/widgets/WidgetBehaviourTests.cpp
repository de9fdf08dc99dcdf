// Toggles that move and rich-text links that open.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/system/OpenUrl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Toggle.h"
#include "shell/widgets/OpenHyperlinks.h"
#include "shell/widgets/ToggleMover.h"
#include "support/EngineTest.h"

namespace {
class WidgetBehaviours : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(WidgetBehaviours, ToggleMoverOffsetsOnceAndReturns) {
    auto* go = Engine::GameObject::CreateUI("Toggle");
    go->rectTransform()->SetAnchoredPosition({100, 20});
    auto* toggle = go->AddComponent<Engine::UI::Toggle>();
    go->AddComponent<ToggleMover>();
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    // Switching on moves the toggle 15 units left, 100 - 15 = 85. The on, off, on sequence would
    // expose an offset that piles up, for instance 70.
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), (Engine::Vector2{85, 20}));
    toggle->SetIsOn(false);
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), (Engine::Vector2{100, 20}));
}

TEST_F(WidgetBehaviours, RichTextLinksAreFoundTintedAndRestoredAndOpenedOnClick) {
    // The rest depends on real character rectangles, so without a font the test is skipped rather
    // than failed.
    if (!Engine::UI::Font::Default()) GTEST_SKIP() << "no interface font installed";
    std::vector<std::string> opened;
    // Replaces the system opener, so the addresses are recorded and no browser starts.
    Engine::System::SetUrlOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Engine::Screen::SetSize(800, 600);
    auto* canvasGo = Engine::GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<Engine::UI::Canvas>();
    auto* go = Engine::GameObject::CreateUI("Text", canvasGo->transform());
    go->rectTransform()->SetSizeDelta({700, 100});
    auto* text = go->AddComponent<Engine::UI::RichText>();
    text->SetFont(Engine::UI::Font::Default());
    text->fontSize = 30;
    // One link value is quoted and the other is not; both forms have to be recognised.
    text->SetMarkup(R"(Read <link="https://example.org/a">our page</link> or <link=mailto:x@example.org>mail</link>)");
    ASSERT_EQ(text->text(), "Read our page or mail");
    ASSERT_EQ(text->links().size(), 2u);
    // "Read " takes indices 0 to 4, so the link starts at 5. Its 8 characters include the blank,
    // which is index 8.
    EXPECT_EQ(text->links()[0].firstCharacter, 5);
    EXPECT_EQ(text->links()[0].characterCount, 8);
    EXPECT_EQ(text->links()[1].id, "mailto:x@example.org");
    auto* links = go->AddComponent<OpenHyperlinks>();
    // Forces the layout now, because the character rectangles are read before any frame has run.
    Engine::UI::Canvas::ForceUpdateCanvases();

    auto rects = text->CharacterRects();
    // An entry may be empty, so it is checked before being dereferenced below. Index 6 is the "u"
    // of "our", inside the link, and index 1 the "e" of "Read", outside it.
    ASSERT_TRUE(rects[6]);
    Engine::Vector3 corners[4];
    go->rectTransform()->GetWorldCorners(corners);
    // Turns the centre of a character's local rectangle into a world point, whose x and y serve
    // directly as the pointer position on this canvas.
    auto screenOf = [&](const Engine::Rect& r) {
        Engine::Vector3 w = go->rectTransform()->TransformPoint({r.center().x, r.center().y, 0});
        return Engine::Vector2{w.x, w.y};
    };
    Engine::Vector2 overLink = screenOf(*rects[6]);
    Engine::Vector2 overPlain = screenOf(*rects[1]);
    EXPECT_EQ(text->FindIntersectingLink(overPlain), -1);
    EXPECT_EQ(text->FindIntersectingLink(overLink), 0);

    // Kept from before the pointer arrives, so that the restored colour can be compared with the
    // original one.
    Engine::Color32 before = text->GetCharacterColor(6);
    Engine::Input::QueuePointerDown(0, overPlain);
    StepFrames(1);
    EXPECT_FALSE(links->isLinkHighlighted()) << "plain text highlights nothing";
    // Pointer moves are queued, so a frame has to run before the highlight reflects the new
    // position.
    Engine::Input::QueuePointerMove(0, overLink);
    StepFrames(1);
    EXPECT_TRUE(links->isLinkHighlighted());
    EXPECT_EQ(text->GetCharacterColor(6), (Engine::Color32{60, 120, 255, 255}));
    EXPECT_EQ(text->GetCharacterColor(8), before) << "the blank inside the link keeps its colour";
    Engine::Input::QueuePointerMove(0, overPlain);
    StepFrames(1);
    EXPECT_FALSE(links->isLinkHighlighted());
    // Leaving the link has to bring back the saved colour, not just clear the highlighted flag.
    EXPECT_EQ(text->GetCharacterColor(6), before);
    Engine::Input::QueuePointerUp(0, overPlain);
    StepFrames(1);

    Engine::UI::PointerEventData click;
    click.position = overLink;
    links->OnPointerClick(click);
    click.position = overPlain;
    links->OnPointerClick(click);
    // Two clicks but one entry: the click on plain text opens nothing.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
}
