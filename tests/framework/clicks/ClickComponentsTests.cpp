/*
 * Drives the click components through simulated pointer input and checks what they do in response.
 * The fixture builds an event system and a canvas, places elements under one fixed screen point,
 * and replaces the URL opener with one that records addresses. A tap is a queued press and release
 * with a frame stepped after each, so effects can be read as soon as it returns. Elements share
 * the same spot, so a test with two of them relies on the upper one being inactive before it taps.
 * Pivot arithmetic and the hiding of links under overlays are checked by direct calls instead of
 * taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/system/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "framework/clicks/ButtonClickHandler.h"
#include "framework/clicks/ExternalLinkComponent.h"
#include "framework/clicks/OpenURL.h"
#include "framework/clicks/PauseButtons.h"
#include "framework/clicks/PointerClickBase.h"
#include "framework/clicks/RectTransformUtils.h"
#include "framework/pause/PauseManager.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/views/OrderedViewsManager.h"
#include "support/EngineTest.h"

using namespace Zelq;

namespace {
// Keeps the values passed to OnValueChanged in order, so a test sees both how often the hook ran
// and with what.
struct Recorded : ToggleButton {
    std::vector<bool> changes;

protected:
    void OnValueChanged(bool val) override { changes.push_back(val); }
};
}  // namespace

class Clicks : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        auto* canvas = Engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        canvas->AddComponent<Engine::UI::GraphicRaycaster>();
        m_Canvas = canvas->transform();
        // Opened addresses land in a list owned by the fixture, and returning true reports success
        // to the caller. The lambda holds this, so it must not be called after the fixture is
        // gone.
        Engine::System::SetUrlOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // A 100 x 100 element centred at (200, 200) on screen.
    Engine::GameObject* Box(const std::string& name) {
        auto* go = Engine::GameObject::CreateUI(name, m_Canvas);
        auto* rt = go->rectTransform();
        // With both anchors at the parent's lower left corner, the anchored position counts from
        // there. The default centred pivot then makes the element span 150 to 250 on both axes.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({100, 100});
        rt->SetAnchoredPosition({200, 200});
        go->AddComponent<Engine::UI::Image>();
        return go;
    }
    // Press and release fall in separate frames, both at the centre of a Box element. Elements
    // made by Box overlap here, so two active ones would compete for the tap.
    void Tap() {
        Engine::Input::QueuePointerDown(0, {200, 200});
        StepFrames(1);
        Engine::Input::QueuePointerUp(0, {200, 200});
        StepFrames(1);
    }
    std::vector<std::string> opened;

private:
    Engine::Transform* m_Canvas = nullptr;
};

TEST_F(Clicks, TapsOnControlsThatAreNotInteractableNeverReachTheHandler) {
    auto* go = Box("button");
    auto* button = go->AddComponent<Engine::UI::Button>();
    int clicks = 0;
    go->AddComponent<PointerClickHandler>()->OnClick([&](Engine::UI::PointerEventData&) { ++clicks; });
    Tap();
    EXPECT_EQ(clicks, 1);
    // The count must stay at 1: the tap still lands on the element, but the disabled button on the
    // same object blocks the handler.
    button->SetInteractable(false);
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, HandlerWithoutAControlAlwaysClicks) {
    auto* go = Box("picture");
    int clicks = 0;
    go->AddComponent<PointerClickHandler>()->OnClick([&](Engine::UI::PointerEventData&) { ++clicks; });
    Tap();
    Tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Clicks, PauseButtonsPauseAndToggleOnlyWhenInteractable) {
    auto* pauseGo = Box("pause");
    auto* pauseButton = pauseGo->AddComponent<Engine::UI::Button>();
    pauseGo->AddComponent<PauseButton>()->pause = true;
    // Tapping while disabled comes first, when the game is not yet paused, so a click that slipped
    // through would show as a pause.
    pauseButton->SetInteractable(false);
    Tap();
    EXPECT_FALSE(PauseManager::IsPaused());
    pauseButton->SetInteractable(true);
    Tap();
    EXPECT_TRUE(PauseManager::IsPaused());

    // The pause button occupies the same spot as the toggle created next, so it is taken out of
    // the way before the following taps.
    pauseGo->SetActive(false);
    auto* toggleGo = Box("toggle pause");
    toggleGo->AddComponent<Engine::UI::Button>();
    toggleGo->AddComponent<PauseToggleButton>();
    Tap();
    EXPECT_FALSE(PauseManager::IsPaused()) << "the pause buttons work on unscaled frames";
    Tap();
    EXPECT_TRUE(PauseManager::IsPaused());
}

TEST_F(Clicks, CentringThePivotKeepsTheRectOnScreen) {
    auto* go = Engine::GameObject::CreateUI("button", nullptr);
    auto* rt = go->rectTransform();
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({100, 50});
    rt->SetAnchoredPosition({10, 20});
    Engine::Vector3 before[4];
    rt->GetWorldCorners(before);
    RectTransformUtils::CenterPivot(rt);
    EXPECT_EQ(rt->pivot(), (Engine::Vector2{0.5f, 0.5f}));
    // The rect runs from (10, 20) to (110, 70). Moving the pivot from its corner to its middle
    // adds half the size, giving 10 + 50 = 60 and 20 + 25 = 45, while the corners stay put.
    EXPECT_EQ(rt->anchoredPosition(), (Engine::Vector2{60, 45}));
    Engine::Vector3 after[4];
    rt->GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(before[i], after[i]) << i;

    const Engine::Vector2 items[] = {{2, 3}, {0.5f, -1}};
    // The product is taken per component: 2 * 0.5 = 1 and 3 * -1 = -3. An empty list gives (1, 1),
    // the neutral value of multiplication.
    EXPECT_EQ(RectTransformUtils::MultiplyV2(items), (Engine::Vector2{1, -3}));
    EXPECT_EQ(RectTransformUtils::MultiplyV2({}), (Engine::Vector2{1, 1}));
}

TEST_F(Clicks, ButtonBaseCentresItsPivotWhenCreated) {
    auto* go = Box("button");
    // The pivot has to be off centre before PauseButton is added, because adding it does the
    // centring. With the corner pivot at (200, 200) the 100 x 100 rect reaches to 300, so its
    // middle is at 250.
    go->rectTransform()->SetPivot({0, 0});
    go->AddComponent<Engine::UI::Button>();
    go->AddComponent<PauseButton>();
    EXPECT_EQ(go->rectTransform()->pivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), (Engine::Vector2{250, 250}));
}

TEST_F(Clicks, ToggleBaseHearsOnlyRealChanges) {
    auto* go = Box("toggle");
    auto* toggle = go->AddComponent<Engine::UI::Toggle>();
    auto* rec = go->AddComponent<Recorded>();
    // The expected list depends on the toggle starting on. Setting true then changes nothing, the
    // first false is recorded, the second is not, and the tap flips it back to true.
    ASSERT_TRUE(toggle->isOn());
    rec->SetToggle(true);
    rec->SetToggle(false);
    rec->SetToggle(false);
    Tap();
    EXPECT_EQ(rec->changes, (std::vector<bool>{false, true}));
    toggle->SetInteractable(false);
    Tap();
    EXPECT_EQ(rec->changes.size(), 2u);
}

TEST_F(Clicks, OpenUrlUsesTheIPhoneAddressOnlyOnIPhone) {
    auto* go = Box("site");
    auto* link = go->AddComponent<OpenURL>();
    link->URL = "https://example.org/kids";
    link->overrideForIOS = "https://example.org/ios";
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Tap();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    Tap();
    // Still on the iPhone platform, but with the override cleared the link falls back to URL, so
    // the first address appears again as the third entry.
    link->overrideForIOS.clear();
    Tap();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/kids", "https://example.org/ios", "https://example.org/kids"}));
}

TEST_F(Clicks, PolicyButtonOpensThePlatformsPageOrHidesWithoutOne) {
    ZelqSettingsData data;
    data.android_policy_url = "https://example.org/policy";
    data.android_terms_url.clear();
    data.ios_terms_url = "https://example.org/ios-terms";
    // Settings and platform are in place before the buttons exist, since the buttons decide from
    // them whether to stay visible.
    ZelqSettings::Set(data);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);

    auto* policy = Box("policy");
    policy->AddComponent<OpenPolicyURL>();
    auto* terms = Box("terms");
    terms->AddComponent<OpenPolicyURL>()->openTermsOfUse = true;
    // Hiding is checked after one frame. It also clears the way for the tap below, as the terms
    // button lies over the policy button at the same position.
    StepFrames(1);
    EXPECT_TRUE(policy->activeSelf());
    EXPECT_FALSE(terms->activeSelf()) << "no Android terms page: the button hides";
    Tap();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/policy"}));

    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    // GetURL is asked on a component that belongs to no game object, so the result here comes from
    // the flag, the platform and the settings.
    OpenPolicyURL probe;
    probe.openTermsOfUse = true;
    EXPECT_EQ(probe.GetURL(), "https://example.org/ios-terms");
}

namespace {
// A view that ignores visibility changes; it is there just to take a place in the order above the
// links.
struct Overlay : IOrderedView {
    void OnVisibilityChanged(bool) override {}
};
}  // namespace

TEST_F(Clicks, LinksHideUnderANewerOverlayAndComeBack) {
    auto* go = Engine::GameObject::Create("links");
    auto* link = go->AddComponent<ExternalLinkComponent>();
    auto* fixedGo = Engine::GameObject::Create("fixed links");
    auto* fixed = fixedGo->AddComponent<ExternalLinkComponent>();
    std::vector<std::string> seen;
    link->OnExternalLinkShow.AddListener([&] { seen.push_back("link shown"); });
    link->OnExternalLinkHide.AddListener([&] { seen.push_back("link hidden"); });
    // The flag is set after AddComponent, when the component has already registered as an ordinary
    // link. Switching the object off and on makes it register again with the flag in effect.
    fixed->is_static = true;
    fixed->OnExternalLinkHide.AddListener([&] { seen.push_back("static hidden"); });
    fixedGo->SetActive(false);
    fixedGo->SetActive(true);  // re-registered as static, at -100
    // Drops the events caused by the registrations above, so the list below holds just what the
    // dialog triggers.
    seen.clear();

    Overlay dialog;
    OrderedViewsManager::AddView(&dialog, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"link hidden"})) << "the static link was hidden already";
    // The manager was given the address of a local object, so the view is removed before the test
    // ends. With the dialog gone, the ordinary link is on top again.
    OrderedViewsManager::RemoveView(&dialog);
    EXPECT_EQ(seen.back(), "link shown");

    go->SetActive(false);  // unregisters
    EXPECT_EQ(OrderedViewsManager::topNode()->order, -100);
}
