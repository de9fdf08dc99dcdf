/*
 * Exercises small independent behaviours of the shell, each on an object built for the test:
 * toggles, timed switch-offs, rotation, pulsing, the full-screen size, text links and a dragged
 * weight. Most tests step frames of a chosen length and look on either side of a time limit. The
 * window and the URL opener are replaced by callbacks that record what was asked, so neither a
 * real window nor a browser is touched. Pointer events are queued and take effect in the next
 * stepped frame, which is why a step follows each of them before the result is read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/system/OpenUrl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Toggle.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "shell/attention/ButtonPulsationAnimation.h"
#include "shell/playkit/drag/GuitarSpringView.h"
#include "shell/pool/PooledObject.h"
#include "shell/window/FullScreenWinFixer.h"
#include "shell/widgets/OpenHyperlinks.h"
#include "shell/particles/ParticleEffect.h"
#include "shell/playkit/animation/RotateAroundZ.h"
#include "shell/delayedcalls/TimedDisable.h"
#include "shell/widgets/ToggleMover.h"
#include "support/EngineTest.h"

namespace {
class Behaviours : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(Behaviours, ToggleMoverOffsetsOnceAndReturns) {
    auto* go = Engine::GameObject::CreateUI("Toggle");
    go->rectTransform()->SetAnchoredPosition({100, 20});
    auto* toggle = go->AddComponent<Engine::UI::Toggle>();
    go->AddComponent<ToggleMover>();
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    // Switching on a second time must land on the same spot: 100 - 15 = 85. If the offset piled
    // up, x would be 70 here.
    toggle->SetIsOn(true);
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), (Engine::Vector2{85, 20}));
    toggle->SetIsOn(false);
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), (Engine::Vector2{100, 20}));
}

TEST_F(Behaviours, TimedDisableGoesBackToItsPoolAfterItsTimeAndCountsAgainFromZero) {
    auto* pool = Engine::GameObject::Create("Pool");
    auto* go = Engine::GameObject::Create("Spark");
    auto* timed = go->AddComponent<TimedDisable>();
    timed->DisableTime = 2;
    timed->pool = pool->transform();
    // The limit is strict: at exactly 2.0 s the object is still on, and the ninth frame, at 2.25
    // s, switches it off and moves it under its pool.
    StepFrames(8, 0.25f);  // 2.0 s: not yet past
    EXPECT_TRUE(go->activeSelf());
    StepFrames(1, 0.25f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), pool->transform());
    // Activation sets the timer back to zero. Had it kept its old 2.25 s, the object would vanish
    // in the first of the next eight frames.
    go->SetActive(true);
    EXPECT_EQ(timed->timer, 0.0f);
    StepFrames(8, 0.25f);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(Behaviours, ParticleDisableWaitsForItsParticlesAndComplainsWithoutThem) {
    auto* go = Engine::GameObject::Create("Burst");
    auto* fx = Engine::GameObject::Create("Particles", go->transform())->AddComponent<ParticleEffect>();
    fx->duration = 1;
    // The particles have to exist before this component is added, because it looks for them at
    // once: the complaint about the empty object below is logged without any frame being stepped.
    go->AddComponent<ParticleSystemDisable>();
    StepFrames(3, 0.25f);
    EXPECT_TRUE(go->activeSelf());
    // The checks fall at 0.75 s and 1.5 s, on either side of the effect's duration of 1 s.
    StepFrames(3, 0.25f);
    EXPECT_FALSE(go->activeSelf());

    Engine::GameObject::Create("Empty")->AddComponent<ParticleSystemDisable>();
    EXPECT_TRUE(Logs().Contains("ParticleSystemDisable Empty could not find any particle systems!"));
}

TEST_F(Behaviours, RotateAroundZTurnsClockwise) {
    auto* go = Engine::GameObject::Create("Wheel");
    go->AddComponent<RotateAroundZ>()->speed = 90;
    StepFrames(2, 0.5f);
    // 90 degrees per second for two half seconds, taken as negative because clockwise turns lower
    // the z angle. The angle is read back unwrapped, as -90 and not 270.
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, -90.0f);
}

TEST_F(Behaviours, PulsationRestartsWhenReenabledAndRunsWhilePaused) {
    auto* go = Engine::GameObject::Create("Button");
    go->AddComponent<ButtonPulsationAnimation>();
    Engine::Time::SetTimeScale(0);
    StepFrames(1, 0.125f);  // half of the first grow, on real time
    // Out-quad gives 1 - 0.5 * 0.5 = 0.75 of the way at half time, and 0.75 of a growth of 0.2
    // makes 1.15. A time scale of zero would leave the scale at 1 if the pulse ran on game time.
    EXPECT_NEAR(go->transform()->localScale().x, 1.15f, 1e-4f) << "grows on real time, with the default out-quad ease";
    go->SetActive(false);
    go->transform()->SetLocalScale({1, 1, 1});
    go->SetActive(true);
    StepFrames(1, 0.125f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.15f, 1e-4f) << "the cycle starts over";
}

TEST_F(Behaviours, FullScreenFixerAsksForTheWindowSizeOnlyWhenItDiffers) {
    std::vector<std::pair<int, int>> asked;
    bool full = true;
    int dw = 1920, dh = 1080;
    // The callbacks capture the locals by reference, so changing full, dw and dh below changes
    // what the fixer sees without installing them again. They must be set before the first frame,
    // in which it already asks.
    FullScreenWinFixer::SetWindow({[&] { return full; }, [](int& w, int& h) { w = 1600, h = 900; },
                                   [&](int& w, int& h) { w = dw, h = dh; }, [&](int w, int h) { asked.emplace_back(w, h); }});
    Engine::GameObject::Create("Fixer")->AddComponent<FullScreenWinFixer>();
    StepFrames(1);
    // The sizes still differ in this frame, but outside full screen nothing is asked. In the third
    // frame full screen is back and both sizes are 1600 by 900, so again nothing is asked, which
    // leaves the single request of the first frame.
    full = false;
    StepFrames(1);
    full = true;
    dw = 1600, dh = 900;
    StepFrames(1);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1600, 900}}));
}

TEST_F(Behaviours, RichTextLinksAreFoundTintedAndRestoredAndOpenedOnClick) {
    if (!Engine::UI::Font::Default()) GTEST_SKIP() << "no interface font installed";
    std::vector<std::string> opened;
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
    // One link has its target in quotes and the other does not, and both forms must be parsed. The
    // tags vanish from the text, so positions count visible characters: "Read " takes 0 to 4, and
    // "our page" starts at 5 with a length of 8.
    text->SetMarkup(R"(Read <link="https://example.org/a">our page</link> or <link=mailto:x@example.org>mail</link>)");
    ASSERT_EQ(text->text(), "Read our page or mail");
    ASSERT_EQ(text->links().size(), 2u);
    EXPECT_EQ(text->links()[0].firstCharacter, 5);
    EXPECT_EQ(text->links()[0].characterCount, 8);
    EXPECT_EQ(text->links()[1].id, "mailto:x@example.org");
    auto* links = go->AddComponent<OpenHyperlinks>();
    // Lays the text out now, without waiting for a frame, so that the character rectangles read
    // next are up to date.
    Engine::UI::Canvas::ForceUpdateCanvases();

    auto rects = text->CharacterRects();
    // Character 6 is the "u" of "our", inside the first link. Its rectangle is optional and is
    // dereferenced below, so the test stops here if there is none.
    ASSERT_TRUE(rects[6]);
    Engine::Vector3 corners[4];
    go->rectTransform()->GetWorldCorners(corners);
    // Takes the centre of a character from the text's local space to world space and uses x and y
    // directly as the pointer position, with no camera in between.
    auto screenOf = [&](const Engine::Rect& r) {
        Engine::Vector3 w = go->rectTransform()->TransformPoint({r.center().x, r.center().y, 0});
        return Engine::Vector2{w.x, w.y};
    };
    Engine::Vector2 overLink = screenOf(*rects[6]);
    Engine::Vector2 overPlain = screenOf(*rects[1]);
    EXPECT_EQ(text->FindIntersectingLink(overPlain), -1);
    EXPECT_EQ(text->FindIntersectingLink(overLink), 0);

    // The original colour is kept to prove that the tint is taken back exactly. Character 8, the
    // space between "our" and "page", is compared with it too, as it must stay untinted.
    Engine::Color32 before = text->GetCharacterColor(6);
    Engine::Input::QueuePointerDown(0, overPlain);
    StepFrames(1);
    EXPECT_FALSE(links->isLinkHighlighted()) << "plain text highlights nothing";
    Engine::Input::QueuePointerMove(0, overLink);
    StepFrames(1);
    EXPECT_TRUE(links->isLinkHighlighted());
    EXPECT_EQ(text->GetCharacterColor(6), (Engine::Color32{60, 120, 255, 255}));
    EXPECT_EQ(text->GetCharacterColor(8), before) << "the blank inside the link keeps its colour";
    Engine::Input::QueuePointerMove(0, overPlain);
    StepFrames(1);
    EXPECT_FALSE(links->isLinkHighlighted());
    EXPECT_EQ(text->GetCharacterColor(6), before);
    Engine::Input::QueuePointerUp(0, overPlain);
    StepFrames(1);

    // The click handler is called directly with a position. The second click, on plain text, must
    // add nothing, so one address is recorded for two clicks.
    Engine::UI::PointerEventData click;
    click.position = overLink;
    links->OnPointerClick(click);
    click.position = overPlain;
    links->OnPointerClick(click);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
}

TEST_F(Behaviours, TheGuitarWeightLetsGoByItselfBeyondItsRadius) {
    Engine::Screen::SetSize(1000, 1000);
    auto* camGo = Engine::GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Engine::Camera>()->orthographicSize = 5;  // 100 pixels per unit, centre (500, 500)
    auto* go = Engine::GameObject::Create("Weight");
    auto* spring = go->AddComponent<Engine::SpringJoint2D>();
    auto* view = go->AddComponent<GuitarSpringView>();
    StepFrames(1);
    Engine::Input::QueuePointerDown(0, {550, 500});
    // Lets the queued press arrive first, so the pointer is already down at its place when the
    // handler is called by hand.
    StepFrames(1);
    view->OnMouseDown();
    EXPECT_FALSE(spring->enabled()) << "the spring rests while the finger holds the weight";
    StepFrames(1);
    // The finger is 50 pixels right of the centre, which at 100 pixels per unit puts the weight at
    // 0.5.
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-4f);
    Engine::Input::QueuePointerMove(0, {700, 500});
    StepFrames(1);  // 2 units away: still moves this frame
    EXPECT_NEAR(go->transform()->position().x, 2.0f, 1e-4f);
    StepFrames(1);  // and lets go
    // The pointer was never lifted. The distance alone ended the drag, and the spring takes over
    // again.
    EXPECT_FALSE(view->IsMouseDown);
    EXPECT_TRUE(spring->enabled());
}

TEST_F(Behaviours, TimedSwitchOffsAfterTheirSecondsOfGameTime) {
    auto* pool = Engine::GameObject::Create("Pool");
    auto* a = Engine::GameObject::Create("A");
    // A and B are switched off while their times are filled in, so that the countdown, which
    // starts with activation, sees the values set here and not the defaults.
    a->SetActive(false);
    a->AddComponent<DisableInSec>()->Seconds = 1;
    a->SetActive(true);
    auto* b = Engine::GameObject::Create("B");
    b->SetActive(false);
    b->AddComponent<PooledObject>()->pool = pool->transform();
    b->AddComponent<SuicideScript>()->Lifetime = 1.5f;
    b->SetActive(true);
    auto* c = Engine::GameObject::Create("C");
    c->AddComponent<SuicideScript>()->Lifetime = 0.5f;  // not pooled: stays
    // At 0.75 s C has outlived its 0.5 s but stays on, as it has no pool to return to. At 1.25 s A
    // is off and B still on, and at 1.75 s B is past its 1.5 s and back under its pool.
    StepFrames(3, 0.25f);
    EXPECT_TRUE(a->activeSelf());
    StepFrames(2, 0.25f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    StepFrames(2, 0.25f);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform()->parent(), pool->transform());
    EXPECT_TRUE(c->activeSelf());
}
