#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/Palette.h"
#include "content/templates/Dialogs.h"
#include "engine/core/GameObject.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/services/ServiceContainer.h"
#include "framework/warnings/BuiltinPictures.h"
#include "framework/warnings/ServiceMessage.h"
#include "framework/warnings/WarningPanel.h"
#include "support/EngineTest.h"

using Engine::Color32;
using L = Languages::Language;

namespace {
constexpr int W = 480, H = 270;

int Diff(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }
Color32 C(Engine::Color c) { return Color32::From(c); }

class DialogTemplates : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Backend = Engine::Platform::CreateHeadless(W, H);
        // The service canvas as the program makes it: an overlay canvas above everything.
        Zelq::ServiceContainer::SetCanvasFactory([](std::string_view name) {
            auto* go = Engine::GameObject::CreateUI(std::string(name));
            go->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(Zelq::ServiceContainer::CANVAS_SORTING_ORDER);
            go->AddComponent<Engine::UI::GraphicRaycaster>();
            return go->rectTransform();
        });
        Content::Templates::RegisterDialogTemplates();
        auto* cam = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        cam->backgroundColor = Content::Palette::Cream;
    }
    void TearDown() override {
        Zelq::ServiceContainer::SetCanvasFactory(nullptr);
        if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    Engine::Image Draw(const char* name) {
        StepFrames(20);  // the pop-in animation is over
        Engine::Image img = m_Backend->ReadPixels();
        if (const char* dir = std::getenv("ZELQ_TEST_PICTURES"))
            Engine::SaveImageFile(std::filesystem::path(dir) / (std::string(name) + ".png"), img);
        return img;
    }
    // Pixels in a rectangle (x0..x1, y0..y1 inclusive) within `tolerance` of `colour`.
    static int CountNear(const Engine::Image& img, int x0, int y0, int x1, int y1, Color32 colour, int tolerance) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += Diff(img.At(x, y), colour) <= tolerance;
        return n;
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};
}  // namespace

// The card is 62% of the screen's height, 1.55 times as wide, centred: on 480 x 270 it spans
// x 110..370 and y 51..219; its buttons sit in the lowest fifth and the message above the middle.
TEST_F(DialogTemplates, RussianUpdateDialogDrawsCardTextsAndAcceptButton) {
    Zelq::LocalizationManager::Initialize(std::make_shared<Zelq::Localization::LocalizationResources>(), L::Russian);
    Zelq::WarningPanel* panel = Zelq::WarningPanel::ShowUpdateApplication();
    ASSERT_FALSE(panel->IsPlaceholder());
    ASSERT_EQ(panel->warning_text->text(), "Пожалуйста, обновите игру!");
    const Engine::Image img = Draw("warning_update_ru");

    // The screen behind is dimmed; the card has a sky rim and a white inside.
    const Engine::Color dimmed{0.99f * 0.55f + 0.10f * 0.45f, 0.97f * 0.55f + 0.12f * 0.45f, 0.91f * 0.55f + 0.20f * 0.45f};
    EXPECT_LE(Diff(img.At(20, 20), C(dimmed)), 8);
    EXPECT_LE(Diff(img.At(W - 20, H - 20), C(dimmed)), 8);
    EXPECT_LE(Diff(img.At(113, 135), C(Content::Palette::Sky)), 10);
    EXPECT_LE(Diff(img.At(130, 112), C(Content::Palette::White)), 6);
    // Only the accept button was configured: green on the right, nothing where cancel would be.
    EXPECT_GT(CountNear(img, 258, 64, 340, 94, C(Content::Palette::Green), 12), 600);
    EXPECT_LE(Diff(img.At(170, 79), C(Content::Palette::White)), 6);
    // The Russian message in dark letters, the title in blue ones.
    EXPECT_GT(CountNear(img, 132, 128, 348, 182, C(Content::Palette::Outline), 60), 150);
    EXPECT_GT(CountNear(img, 132, 186, 348, 205, C(Content::Palette::Blue), 60), 80);
    EXPECT_EQ(CountNear(img, 132, 128, 348, 182, C(Content::Palette::Green), 12), 0);
}

TEST_F(DialogTemplates, NoConnectionPictureIsDrawnAndTheToastSitsAtTheBottom) {
    Zelq::WarningPanel* panel = Zelq::WarningPanel::ShowNoConnection(true, true);
    ASSERT_TRUE(panel->image->sprite());
    EXPECT_EQ(panel->image->sprite()->name, "Nointernet");
    Zelq::ServiceMessage::Show("Загрузка 1/3 Мб", 0);
    const Engine::Image img = Draw("no_connection_and_toast");
    // The picture blinks, so its colours are paled by some unknown amount: count hues, not values.
    int bluish = 0, reddish = 0;
    for (int y = 80; y <= 215; ++y)
        for (int x = 150; x <= 330; ++x) {
            const Color32 p = img.At(x, y);
            bluish += p.b > p.r + 40 && p.b > p.g + 20;
            reddish += p.r > p.g + 40 && p.r > p.b + 40;
        }
    EXPECT_GT(bluish, 300) << "the Wi-Fi sign";
    EXPECT_GT(reddish, 100) << "and its red badge";
    EXPECT_GT(CountNear(img, 100, 6, 380, 34, C(Content::Palette::White), 40), 20) << "white toast letters at the bottom";
    EXPECT_GT(CountNear(img, 100, 6, 380, 34, C(Content::Palette::DarkGrey), 30), 1500) << "on a dark strip";
}

TEST_F(DialogTemplates, FlagsAreNamedAfterTheirLanguages) {
    auto flags = Content::Templates::LanguageFlags();
    ASSERT_GE(flags.size(), 2u);
    for (const auto& flag : flags) {
        ASSERT_TRUE(flag);
        EXPECT_TRUE(Languages::Parse(flag->name).has_value()) << flag->name;
    }
    auto russian = Zelq::BuiltinPictures::Get("Russian");
    ASSERT_TRUE(russian);
    const auto& px = russian->texture()->image();
    EXPECT_LE(Diff(px.At(px.width / 2, px.height * 5 / 6), C(Content::Palette::White)), 4);
    EXPECT_LE(Diff(px.At(px.width / 2, px.height / 2), C(Content::Palette::Blue)), 4);
    EXPECT_LE(Diff(px.At(px.width / 2, px.height / 6), C(Content::Palette::Red)), 4);
    EXPECT_EQ(px.At(0, 0).a, 0) << "rounded corners";
}
