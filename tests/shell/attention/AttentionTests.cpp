/*
 * Checks what draws a child's eye to objects in the shell: glows, timed hints, pulsing buttons, a
 * tap counter and the identifiers behind the glows. Glows and hints keep their progress in
 * PlayerPrefs, the glows under each object's ID and the hints under one shared index, so a test
 * has to store its starting value before it activates anything that reads it. Objects are built by
 * hand and wired through their public fields, then driven by calling the mouse handlers directly
 * or by stepping frames of a fixed length. Time is therefore exact, and delays are checked just
 * before and just after they run out.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/attention/AttractAttention.h"
#include "shell/attention/InteractableObjectGlow.h"
#include "shell/attention/PulsatorScript.h"
#include "shell/attention/UniqueID.h"
#include "shell/attention/Volcano.h"
#include "shell/particles/ParticleEffect.h"
#include "support/EngineTest.h"

using Bramwix::Attention::AttractAttentionBase;
using Bramwix::Attention::AttractAttentionWorld;

namespace {
class Attention : public ZelqTest::EngineTest {
protected:
    // The ID doubles as the PlayerPrefs key under which a touch is remembered, so each glow in a
    // test needs its own. The sprite sits on a child that starts switched off, which leaves it to
    // the glow to show it.
    InteractableObjectGlow* MakeGlow(const std::string& id) {
        auto* go = Engine::GameObject::Create("Object " + id);
        auto* uid = go->AddComponent<UniqueID>();
        uid->m_ID = id;
        auto* glowGo = Engine::GameObject::Create("Glow", go->transform());
        auto* sprite = glowGo->AddComponent<Engine::SpriteRenderer>();
        glowGo->SetActive(false);
        auto* glow = go->AddComponent<InteractableObjectGlow>();
        glow->m_UniqueID = uid;
        glow->m_GlowSprite = sprite;
        return glow;
    }
    // Requires both a running tween and a visible sprite, so a glow that was only half started or
    // half stopped does not count as lit.
    static bool Glowing(InteractableObjectGlow* g) {
        return g->m_HighlightTween.IsActive() && g->m_GlowSprite->gameObject()->activeSelf();
    }
    // The object is switched off before the hint is added, and the caller activates it later.
    // Activation is the moment a hint compares its index with the stored one, so index, target and
    // splash must be in place by then.
    AttractAttentionWorld* MakeHint(int index) {
        auto* go = Engine::GameObject::Create("Hint " + std::to_string(index));
        go->SetActive(false);
        auto* target = Engine::GameObject::Create("Arrow", go->transform());
        auto* splash = Engine::GameObject::Create("Splash", go->transform());
        splash->SetActive(false);
        auto* hint = go->AddComponent<AttractAttentionWorld>();
        hint->index = index;
        hint->_transform = target->transform();
        hint->_splash = splash;
        return hint;
    }
};
}  // namespace

TEST_F(Attention, ThreeOfFiveGlowTouchingOneLightsTheNextAndTouchesAreRememberedForGood) {
    std::vector<InteractableObjectGlow*> glows;
    for (int i = 0; i < 5; ++i) glows.push_back(MakeGlow("id-" + std::to_string(i)));
    auto* controller = Engine::GameObject::Create("Controller")->AddComponent<InteractableObjectGlowController>();
    for (auto* g : glows) controller->m_ObjectGlows.emplace_back(g);
    int unlocks = 0;
    // The event belongs to the class and not to one object, so this single handler counts the
    // unlocks of all five glows.
    InteractableObjectGlow::OnAnyObjectUnlock() += Engine::Action([&] { ++unlocks; });
    StepFrames(2);
    auto glowingCount = [&] { return std::count_if(glows.begin(), glows.end(), Glowing); };
    EXPECT_EQ(glowingCount(), 3);

    // The iterator keeps pointing at the same object after it goes dark, which lets the later
    // checks follow the touched glow while another takes its place.
    auto lit = std::find_if(glows.begin(), glows.end(), Glowing);
    (*lit)->OnMouseDown();
    StepFrames(1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt((*lit)->m_UniqueID->ID(), 0), 1);
    EXPECT_FALSE(Glowing(*lit)) << "killing the glow hides its sprite";
    EXPECT_EQ(glowingCount(), 3) << "the fourth joins";

    (*lit)->OnMouseEnter();  // touching an unlocked object again
    // Entering an object that is already unlocked raises no second event.
    EXPECT_EQ(unlocks, 1);
    // The loop includes the object touched before. Only the other four raise the event, so the
    // count goes from 1 to 5, and with nothing left to unlock no glow remains.
    for (auto* g : glows) g->OnMouseUpAsButton();
    StepFrames(1);
    EXPECT_EQ(glowingCount(), 0);
    EXPECT_EQ(unlocks, 5);
    for (auto* g : glows) EXPECT_TRUE(g->IsUnlocked());
}

TEST_F(Attention, OnlyTheHintAtTheStoredIndexShowsAfterThirtySecondsAndMovesTheChainOn) {
    // Has to be stored before the hints are activated: hints 0 and 1 switch themselves off during
    // activation, before a single frame has run.
    Engine::PlayerPrefs::SetInt(AttractAttentionBase::KEY, 2);
    std::vector<AttractAttentionWorld*> hints{MakeHint(0), MakeHint(1), MakeHint(2)};
    for (auto* h : hints) h->gameObject()->SetActive(true);
    EXPECT_FALSE(hints[0]->gameObject()->activeSelf());
    EXPECT_FALSE(hints[1]->gameObject()->activeSelf());
    EXPECT_TRUE(hints[2]->gameObject()->activeSelf());
    EXPECT_EQ(hints[2]->_transform->localScale().x, 0.0f) << "invisible until it shows";

    StepFrames(119, 0.25f);  // 29.75 s
    EXPECT_FALSE(hints[2]->_splash->activeSelf());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AttractAttentionBase::KEY, 0), 2);
    // Two more frames bring the time to 30.25 s, past the delay. The stored index moves from 2 to
    // 3 as the hint appears, without waiting for a touch.
    StepFrames(2, 0.25f);
    EXPECT_TRUE(hints[2]->_splash->activeSelf());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AttractAttentionBase::KEY, 0), 3);
    StepFrames(2, 0.25f);  // grown in within 0.5 s, then pulsing and turning without end
    EXPECT_TRUE(hints[2]->_tweenScale.IsActive());
    EXPECT_TRUE(hints[2]->_tweenRotate.IsActive());
    // Both tweens run without end, so switching the object off is what has to stop them.
    hints[2]->gameObject()->SetActive(false);
    EXPECT_FALSE(hints[2]->_tweenScale.IsActive());
    EXPECT_FALSE(hints[2]->_tweenRotate.IsActive());
}

TEST_F(Attention, AHintSwitchedOffBeforeItsDelayNeitherShowsNorAdvances) {
    auto* hint = MakeHint(0);
    hint->gameObject()->SetActive(true);
    // 80 frames are 20 s, short of the 30 s delay. The 20 s after switching off bring the total to
    // 40 s, so a delay that kept running would be caught.
    StepFrames(80, 0.25f);
    hint->gameObject()->SetActive(false);
    StepFrames(80, 0.25f);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AttractAttentionBase::KEY, 0), 0);
    EXPECT_FALSE(hint->_splash->activeSelf());
}

TEST_F(Attention, ThePulsatorGrowsAndShrinksLinearly) {
    auto* go = Engine::GameObject::CreateUI("Button");
    auto* pulse = go->AddComponent<PulsatorScript>();
    struct Row {
        int frames;  // of 0.125 s since the last row
        float scale;
    };
    StepFrames(1, 0.125f);  // enabled at time 0; this frame is the interval's start
    float seconds = 0.125f;
    // The rows fit a slope of 0.2 per second from a scale of 1: 1 + 0.2 * 0.5 = 1.1 at 0.5 s and
    // 1.175 at 0.875 s. The second 1.175, at 1.125 s, is already on the way down from 1.2 at 1 s,
    // and 1.1 follows at 1.5 s.
    for (Row r : {Row{3, 1.1f}, Row{3, 1.175f}, Row{2, 1.175f}, Row{3, 1.1f}}) {
        StepFrames(r.frames, 0.125f);
        seconds += 0.125f * static_cast<float>(r.frames);
        EXPECT_NEAR(go->transform()->localScale().x, r.scale, 1e-4f) << seconds << " s";
    }
    EXPECT_EQ(go->transform()->localScale().z, 0.0f);
    (void)pulse;
}

TEST_F(Attention, TheVolcanoSplashesOnTheHundredthTapOnly) {
    auto* lava = Engine::GameObject::Create("Lava");
    // The object stays off until playOnAwake is cleared, so that activating it cannot start a play
    // of its own and spoil the count.
    lava->SetActive(false);
    auto* splash = lava->AddComponent<ParticleEffect>();
    splash->playOnAwake = false;
    lava->SetActive(true);
    auto* volcano = Engine::GameObject::Create("Volcano")->AddComponent<Bramwix::Volcano>();
    volcano->_LavaSplash = splash;
    for (int i = 0; i < 99; ++i) volcano->OnClick();
    EXPECT_EQ(splash->playCount(), 0);
    volcano->OnClick();
    EXPECT_EQ(splash->playCount(), 1);
    // These taps bring the total to 249, past the two hundredth, so a splash on every hundredth
    // tap would show up as a second play.
    for (int i = 0; i < 150; ++i) volcano->OnClick();
    EXPECT_EQ(splash->playCount(), 1);
}

TEST_F(Attention, UniqueIDsAreVersionFourGuidsInLowerCase) {
    auto* id = Engine::GameObject::Create("Thing")->AddComponent<UniqueID>();
    std::string a = id->GenerateUniqueID();
    EXPECT_EQ(id->ID(), a);
    // regex_match must cover the whole string. The fixed 4 is the version digit of a GUID, and the
    // class [89ab] holds the variant bits.
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << a;
    EXPECT_NE(UniqueID::NewGuid(), a);
}
