/*
 * Feeds markup to a RichText and checks the visible text, the links found in it and the colours of
 * single characters. Indices count characters of the visible text, not bytes and not positions in
 * the markup. SetMarkup replaces the text, links and character colours together.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "support/EngineTest.h"

namespace {
class RichTexts : public ZelqTest::EngineTest {
protected:
    Engine::UI::RichText* Make() { return Engine::GameObject::CreateUI("Text")->AddComponent<Engine::UI::RichText>(); }
};
}  // namespace

// Positions 0 to 6 are the first word and its blank, 7 to 9 the first link, 10 the exclamation
// mark and 11 the second link. In UTF-8 bytes the first link would begin at 13.
TEST_F(RichTexts, LinkTagsAreHiddenAndTheirCharactersCountedInCodePoints) {
    auto* text = Make();
    text->SetMarkup(R"(Привет <link="https://a.example">мир</link>!<link='b'>x</link>)");
    EXPECT_EQ(text->text(), "Привет мир!x");
    ASSERT_EQ(text->links().size(), 2u);
    EXPECT_EQ(text->links()[0].id, "https://a.example");
    EXPECT_EQ(text->links()[0].text, "мир");
    EXPECT_EQ(text->links()[0].firstCharacter, 7);
    EXPECT_EQ(text->links()[0].characterCount, 3);
    EXPECT_EQ(text->links()[1].firstCharacter, 11);
    EXPECT_EQ(text->characterCount(), 12);
    EXPECT_FALSE(text->IsCharacterVisible(6));
    EXPECT_TRUE(text->IsCharacterVisible(7));
}

// One faulty tag of each kind: unclosed, without an id, cut off, and closed without being opened.
TEST_F(RichTexts, MalformedTagsAreShownAsTyped) {
    auto* text = Make();
    for (const char* markup : {"a <link=\"x\">never closed", "b <link=>empty</link>", "c <link", "d </link>"}) {
        text->SetMarkup(markup);
        EXPECT_EQ(text->text(), markup);
        EXPECT_TRUE(text->links().empty()) << markup;
    }
}

TEST_F(RichTexts, CharacterColoursDefaultToTheTextColourAndResetWithNewMarkup) {
    auto* text = Make();
    text->SetColor({0, 0, 0, 1});
    text->SetMarkup("ab");
    EXPECT_EQ(text->GetCharacterColor(1), (Engine::Color32{0, 0, 0, 255}));
    text->SetCharacterColor(1, {60, 120, 255, 255});
    text->SetCharacterColor(5, {1, 2, 3, 4});  // out of range: ignored
    EXPECT_EQ(text->GetCharacterColor(1), (Engine::Color32{60, 120, 255, 255}));
    EXPECT_EQ(text->GetCharacterColor(0), (Engine::Color32{0, 0, 0, 255}));
    text->SetMarkup("cd");
    EXPECT_EQ(text->GetCharacterColor(1), (Engine::Color32{0, 0, 0, 255}));
}
