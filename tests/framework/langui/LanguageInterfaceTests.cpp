/*
 * Checks the language choice in the UI: toggles that each stand for a language, the button showing
 * the current flag and name, texts translated by key, and the panel that slides the choices in.
 * Most objects are built inactive, given their fields and then activated, so the fields are in
 * place when the components are enabled. A change of language, made by a toggle or by
 * Languages::SetLanguage, must then reach the button and the enabled texts. The panel tests step
 * frames by hand, because sliding and scrolling happen over time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/langui/LangButton.h"
#include "framework/langui/LangToggle.h"
#include "framework/langui/LanguageText.h"
#include "framework/langui/LanguageTextKey.h"
#include "framework/langui/SlidingPanel.h"
#include "framework/layout/Linker.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/warnings/WarningTestKit.h"
#include "support/EngineTest.h"

using L = Languages::Language;
using namespace Zelq::Localization;
using namespace ZelqTest;

namespace {
// Flags are told apart by sprite name, which is also what LangButton matches to a language; the
// pixels play no part.
std::shared_ptr<Engine::Sprite> Flag(const std::string& name) {
    auto s = Engine::Sprite::Create(Engine::Texture2D::Create(4, 4));
    s->name = name;
    return s;
}

class LanguageUi : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Russian is the starting point, so a later switch to English shows up as a different
        // text, flag and toggle.
        UseLanguage(L::Russian);
    }
    // A text element with a designer's text and a key, enabled at once.
    static Engine::UI::Text* KeyedText(const std::string& key, const std::string& designerText) {
        auto* go = Engine::GameObject::CreateUI("Label");
        // Assembled while inactive, so the designer's text and the key are both set by the time
        // the components are enabled.
        go->SetActive(false);
        auto* text = go->AddComponent<Engine::UI::Text>();
        text->SetText(designerText);
        go->AddComponent<Zelq::Linker::LanguageTextKey>()->text_key = key;
        go->SetActive(true);
        return text;
    }
    // A toggle choosing `lang`, built like a scene's choice.
    static Engine::UI::Toggle* Choice(L lang, Engine::UI::ToggleGroup* group) {
        auto* go = Engine::GameObject::CreateUI(std::string(Languages::Name(lang)), group->transform());
        go->SetActive(false);
        auto* toggle = go->AddComponent<Engine::UI::Toggle>();
        // Turned off without a notification, so building a choice cannot count as choosing a
        // language. A toggle found on after activation was therefore turned on by the components.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(group);
        go->AddComponent<LangToggle>()->lang = lang;
        go->SetActive(true);
        return toggle;
    }
};
}  // namespace

TEST(LangButtonText, OwnNamesOfTheLanguages) {
    // Arabic expects the English form with the language's name, "Language: Arabic", not a text in
    // its own script.
    const std::vector<std::pair<L, const char*>> rows{
        {L::Russian, "Язык: Русский"},     {L::Ukrainian, "Мова: Українська"},
        {L::French, "Langue: Française"},  {L::Chinese, "语言中文"},
        {L::Hindi, "भाषा हिंदी"},           {L::Vietnamese, "Tiếng việt"},
        {L::English, "Language: English"}, {L::Arabic, "Language: Arabic"},
    };
    for (auto [lang, text] : rows) EXPECT_EQ(LangButton::GetLangText(lang), text) << Languages::Name(lang);
}

TEST_F(LanguageUi, ChoosingAFlagSwitchesTheLanguageAndEverythingFollows) {
    auto* groupGo = Engine::GameObject::CreateUI("Choices");
    auto* group = groupGo->AddComponent<Engine::UI::ToggleGroup>();
    Engine::UI::Toggle* english = Choice(L::English, group);
    Engine::UI::Toggle* russian = Choice(L::Russian, group);
    EXPECT_TRUE(russian->isOn()) << "the current language's toggle starts on";
    EXPECT_FALSE(english->isOn());

    auto* buttonGo = Engine::GameObject::CreateUI("LangButton");
    buttonGo->SetActive(false);
    auto* flagImage = buttonGo->AddComponent<Engine::UI::Image>();
    auto* button = buttonGo->AddComponent<LangButton>();
    button->lang_array = {Flag("English"), Flag("Russian")};
    button->language_text = Engine::GameObject::CreateUI("Name")->AddComponent<Engine::UI::Text>();
    buttonGo->SetActive(true);
    EXPECT_EQ(button->GetButtonImage(), flagImage);
    EXPECT_EQ(flagImage->sprite()->name, "Russian");
    EXPECT_EQ(button->language_text->text(), "Язык: Русский");

    Engine::UI::Text* play = KeyedText("play_btn", "Play!");
    // This label gets neither a text nor a key, yet must show the same translation as play_btn, so
    // LanguageText has to supply it by default.
    Engine::UI::Text* alias = Engine::GameObject::CreateUI("Alias")->AddComponent<Engine::UI::Text>();
    alias->gameObject()->SetActive(false);
    alias->gameObject()->AddComponent<LanguageText>();
    alias->gameObject()->SetActive(true);
    EXPECT_EQ(play->text(), "Играть");
    EXPECT_EQ(alias->text(), "Играть");

    // This notifying call stands in for a tap. It alone must switch the language, turn Russian off
    // through the shared group, and refresh the flag, the button's name and both labels.
    english->SetIsOn(true);
    EXPECT_EQ(Languages::GetLanguage(), L::English);
    EXPECT_FALSE(russian->isOn());
    EXPECT_EQ(flagImage->sprite()->name, "English");
    EXPECT_EQ(button->language_text->text(), "Language: English");
    EXPECT_EQ(play->text(), "Play");
    EXPECT_EQ(alias->text(), "Play");
}

TEST_F(LanguageUi, UnknownKeysKeepTheDesignersTextAcrossChanges) {
    Engine::UI::Text* text = KeyedText("no_such_key", "Hello");
    EXPECT_EQ(text->text(), "Hello");
    Languages::SetLanguage(L::English);
    EXPECT_EQ(text->text(), "Hello");

    // The language is English by now and the designer's text is empty, so the "Play" seen below
    // can only come from the translation made while the label was enabled.
    Engine::UI::Text* quiet = KeyedText("play_btn", "");
    quiet->gameObject()->SetActive(false);
    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(quiet->text(), "Play") << "a disabled text does not listen";
    quiet->gameObject()->SetActive(true);
    EXPECT_EQ(quiet->text(), "Играть") << "and catches up when enabled";
}

TEST_F(LanguageUi, FlagsNotNamedAfterALanguageAndMissingFlagsLogErrors) {
    auto* go = Engine::GameObject::CreateUI("LangButton");
    go->SetActive(false);
    auto* image = go->AddComponent<Engine::UI::Image>();
    auto* button = go->AddComponent<LangButton>();
    // Traced by index: 0 gives English despite the lower case, 1 is logged, 2 is skipped as null,
    // 3 gives Russian, and 4 replaces the index stored for English. The result is English with 4,
    // then Russian with 3.
    button->lang_array = {Flag("english"), Flag("Bogus"), nullptr, Flag("Russian"), Flag("English")};
    go->SetActive(true);
    EXPECT_TRUE(Logs().Contains("Icon Key should be language name, but is: Bogus"));
    ASSERT_EQ(button->lang_icons.size(), 2u);
    EXPECT_EQ(button->lang_icons[0], (std::pair<L, int>{L::English, 4})) << "a later flag replaces, in first-seen order";
    EXPECT_EQ(button->lang_icons[1], (std::pair<L, int>{L::Russian, 3}));

    // German is a known language without a flag here, so the lookup logs and returns null.
    // Comparing with the sprite kept here shows that SetSprite does not pass that null on to the
    // image.
    auto shown = image->sprite();
    EXPECT_EQ(button->GetLangSprite(L::German), nullptr);
    EXPECT_TRUE(Logs().Contains("Language icon not found for name: German"));
    button->SetSprite(L::German);
    EXPECT_EQ(image->sprite(), shown) << "the flag stays";
}

TEST_F(LanguageUi, OneLanguageHidesTheLanguageSettings) {
    Zelq::ZelqSettingsData data;
    // A single available language leaves nothing to choose, so activating the button must switch
    // off the whole object named by parentSettings, which here is also the button's parent.
    data.available_languages = {L::English};
    Zelq::ZelqSettings::Set(data);
    auto* settings = Engine::GameObject::Create("LanguageSettings");
    auto* go = Engine::GameObject::CreateUI("LangButton", settings->transform());
    go->SetActive(false);
    go->AddComponent<LangButton>()->parentSettings = settings;
    go->SetActive(true);
    EXPECT_FALSE(settings->activeSelf());

    auto* toggleGo = Engine::GameObject::CreateUI("Russian");
    toggleGo->SetActive(false);
    toggleGo->AddComponent<Engine::UI::Toggle>();
    toggleGo->AddComponent<LangToggle>()->lang = L::Russian;
    // The component must switch its object off during this very call; no frame is stepped before
    // the check.
    toggleGo->SetActive(true);
    EXPECT_FALSE(toggleGo->activeSelf()) << "a choice that is not available hides itself";
}

TEST_F(LanguageUi, SpawnTogglesBuildsOneChoicePerFlag) {
    Engine::Resources::RegisterTemplate("LangChoice", [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::CreateUI("LangChoice", parent);
        auto* toggle = go->AddComponent<Engine::UI::Toggle>();
        toggle->SetIsOnWithoutNotify(false);
        // The spawned flag is read back through the target graphic, so the template has to set
        // one.
        toggle->SetTargetGraphic(go->AddComponent<Engine::UI::Image>());
        go->AddComponent<LangToggle>();
        return go;
    });
    auto* holder = Engine::GameObject::Create("Templates");
    // Under an inactive holder the prefab's own components are not enabled, so it does not act as
    // a further choice.
    holder->SetActive(false);
    Engine::GameObject* prefab = Engine::Resources::Instantiate("LangChoice", holder->transform());

    auto* list = Engine::GameObject::CreateUI("List");
    auto* group = list->AddComponent<Engine::UI::ToggleGroup>();
    // A leftover child, there to show that spawning replaces the list's contents and does not
    // append to them.
    Engine::GameObject::CreateUI("Old", list->transform());
    auto* go = Engine::GameObject::CreateUI("LangButton");
    go->AddComponent<Engine::UI::Image>();
    auto* button = go->AddComponent<LangButton>();
    button->lang_array = {Flag("English"), Flag("Russian"), Flag("German")};
    button->toggles_parrent = list->transform();
    button->toggle_prefab = prefab;
    button->SpawnToggles();
    // Stepped before the children are counted, so that old ones whose destruction waits for the
    // end of the frame are gone too.
    StepFrames(1);

    std::vector<std::string> names;
    for (int i = 0; i < list->transform()->childCount(); ++i) names.push_back(list->transform()->GetChild(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Russian", "German"})) << "the old children are gone";
    auto choice = [&](int i) { return list->transform()->GetChild(i)->gameObject(); };
    EXPECT_EQ(choice(1)->GetComponent<LangToggle>()->lang, L::Russian);
    // The cast holds because the template above made an Image the target graphic.
    EXPECT_EQ(static_cast<Engine::UI::Image*>(choice(1)->GetComponent<Engine::UI::Toggle>()->targetGraphic())->sprite()->name,
              "Russian");
    EXPECT_EQ(choice(0)->GetComponent<Engine::UI::Toggle>()->group(), group);
    EXPECT_TRUE(choice(1)->GetComponent<Engine::UI::Toggle>()->isOn()) << "the current language is chosen";
    EXPECT_FALSE(choice(2)->activeSelf()) << "German is not available";
}

namespace {
// Builds a panel over a scroll view whose content has one toggle per language, all under an
// inactive root that is activated last. The pointers do not own the objects. The root's height of
// 300 is also the distance the panel slides, as the shown position of (0, 300, 0) confirms.
struct SliderRig {
    Engine::GameObject* go;
    SlidingPanel* panel;
    Engine::UI::ScrollRect* scroll;
    Engine::RectTransform* content;
    explicit SliderRig(std::vector<L> langs, bool vertical) {
        go = Engine::GameObject::CreateUI("Slider");
        go->SetActive(false);
        go->rectTransform()->SetSizeDelta({200, 300});
        auto* view = Engine::GameObject::CreateUI("View", go->transform());
        scroll = view->AddComponent<Engine::UI::ScrollRect>();
        scroll->vertical = vertical;
        scroll->horizontal = !vertical;
        content = Engine::GameObject::CreateUI("Content", view->transform())->rectTransform();
        content->SetSizeDelta(vertical ? Engine::Vector2{100, 600} : Engine::Vector2{600, 100});  // longer than the view
        scroll->SetContent(content);
        for (L lang : langs) {
            auto* choice = Engine::GameObject::CreateUI(std::string(Languages::Name(lang)), content);
            choice->AddComponent<Engine::UI::Toggle>()->SetIsOnWithoutNotify(false);
            choice->AddComponent<LangToggle>()->lang = lang;
        }
        panel = go->AddComponent<Zelq::Linker::SlidingPanel>();
        // At the tests' 0.02 s per frame a full slide takes 0.5 / 0.02 = 25 frames; the frame
        // counts below depend on this.
        panel->sliderDeuration = 0.5f;
        go->SetActive(true);
    }
};
}  // namespace

TEST_F(LanguageUi, SlidingPanelSlidesInAndATapMidwayTurnsBackFromThere) {
    SliderRig rig({L::English, L::Russian}, true);
    StepFrames(1);
    EXPECT_EQ(rig.panel->scroller.Get(), rig.scroll) << "found among its children";
    EXPECT_EQ(rig.panel->children.size(), 2u);
    EXPECT_FALSE(rig.panel->sliderShown);
    EXPECT_EQ(rig.go->transform()->localPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(rig.panel->ShownPosition(), (Engine::Vector3{0, 300, 0}));

    rig.panel->ShowMenu();
    EXPECT_TRUE(rig.panel->isMoving);
    // 12 frames make 0.24 s, about half the slide. A linear move would reach 0.48 * 300 = 144, and
    // the wide limits of 100 and 250 leave room for easing.
    StepFrames(12, 0.02f);
    const float reached = rig.go->transform()->localPosition().y;
    EXPECT_GT(reached, 100);
    EXPECT_LT(reached, 250);
    // Called while still moving, so it must reverse the slide. One frame later the panel has to be
    // below the point reached, which rules out a jump to the shown position first.
    rig.panel->ShowMenu();
    StepFrames(1, 0.02f);
    EXPECT_LT(rig.go->transform()->localPosition().y, reached) << "the second move starts where the first one was";
    // 40 frames are 0.8 s, longer than the whole slide, so the way back must have ended.
    StepFrames(40, 0.02f);
    EXPECT_FALSE(rig.panel->sliderShown);
    EXPECT_FALSE(rig.panel->isMoving);
    EXPECT_NEAR(rig.go->transform()->localPosition().y, 0, 1e-3f);
}

TEST_F(LanguageUi, SlidingPanelScrollsToTheCurrentLanguage) {
    // The values fit index / (count - 1): 0 / 2 = 0 and 2 / 2 = 1. A single choice would give 0 /
    // 0, so it is expected to yield 1 instead.
    EXPECT_FLOAT_EQ(SlidingPanel::ScrollValue(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(SlidingPanel::ScrollValue(0, 3), 0.0f);
    EXPECT_FLOAT_EQ(SlidingPanel::ScrollValue(2, 3), 1.0f);

    SliderRig single({L::Russian}, false);
    StepFrames(1);
    single.panel->ShowMenu();
    StepFrames(2);
    EXPECT_FLOAT_EQ(single.scroll->horizontalNormalizedPosition(), 1.0f) << "one choice scrolls to position 1";

    SliderRig column({L::English, L::Russian}, true);
    StepFrames(1);
    // 0.5 is neither end of the range, so it shows both that ShowMenu leaves the scroll alone at
    // first and that a later frame moves it.
    column.scroll->SetVerticalNormalizedPosition(0.5f);
    column.panel->ShowMenu();
    EXPECT_FLOAT_EQ(column.scroll->verticalNormalizedPosition(), 0.5f) << "the scroll waits for the next frame";
    StepFrames(2);
    // Russian has index 1 of 2, so ScrollValue gives 1 / 1 = 1. The vertical axis is flipped,
    // which puts the last choice at 0.
    EXPECT_FLOAT_EQ(column.scroll->verticalNormalizedPosition(), 0.0f) << "Russian is the last of two: 1 - 1";
}

TEST_F(LanguageUi, SlidingPanelWithoutScrollViewWarns) {
    auto* go = Engine::GameObject::CreateUI("Bare");
    go->AddComponent<SlidingPanel>();
    StepFrames(1);
    EXPECT_TRUE(Logs().Contains("SlidingPanel have no ScrollRect in childrens"));
}
