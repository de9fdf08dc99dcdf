/*
 * Exercises the static ad state in AdsInterop: the enabled kinds, the fullscreen flag, the mute
 * flag and the audience flag. InitAndGetAd takes the supported kinds and the minimum set, and
 * derives the enabled kinds from a stored preference; SetEnabledAds changes them later, stores
 * them and raises an event. Listeners are added after the first init where a test counts what a
 * later call raises.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/adsstate/AdsInterop.h"
#include "support/EngineTest.h"

using Zelq::ADS::AdTypeFlags;
using Zelq::ADS::Core::AdsInterop;

class AdsInteropTest : public ZelqTest::EngineTest {};

// With nothing stored, all supported kinds are enabled, but that default is not written back: no
// key, no event and no save.
TEST_F(AdsInteropTest, FirstDerivationWithoutStoredPreferenceEnablesEverythingSilently) {
    std::vector<AdTypeFlags> raised;
    AdsInterop::OnEnabledAdsChanged() += [&](AdTypeFlags f) { raised.push_back(f); };
    EXPECT_EQ(AdsInterop::InitAndGetAd(AdTypeFlags::Everything, AdTypeFlags::None), AdTypeFlags::Everything);
    EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Everything);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AdsInterop::enabledAdTypesInPrefs));
    EXPECT_TRUE(raised.empty());
    int saves = Engine::PlayerPrefs::SaveCount();
    // Saves happen as frames pass, so without this step the count could not have changed anyway.
    StepFrames(1);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), saves) << "no save was asked for";
}

TEST_F(AdsInteropTest, StoredZeroMeansTheMinimumSetOnTheNextStart) {
    // The key is spelled out instead of using the constant, so renaming the constant's value,
    // which would orphan stored settings, fails here.
    Engine::PlayerPrefs::SetInt("typesadsavailable", 0);
    EXPECT_EQ(AdsInterop::InitAndGetAd(AdTypeFlags::Small | AdTypeFlags::Interstitial, AdTypeFlags::Small), AdTypeFlags::Small);
    EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Small);
    EXPECT_FALSE(AdsInterop::AllowAdditionalAd()) << "the enabled set is the minimum set";
}

TEST_F(AdsInteropTest, StoredNonZeroMeansEverySupportedKind) {
    // 3 is what the setter stores for Small and Interstitial, yet the result is Interstitial and
    // Rewarded: the number is tested for zero and not read back as a set.
    Engine::PlayerPrefs::SetInt("typesadsavailable", 3);
    EXPECT_EQ(AdsInterop::InitAndGetAd(AdTypeFlags::Interstitial | AdTypeFlags::Rewarded, AdTypeFlags::None),
              AdTypeFlags::Interstitial | AdTypeFlags::Rewarded);
}

// The minimum set is merged into whatever is asked for before the comparison, so None becomes
// Small, and asking for Small next is no change and raises nothing.
TEST_F(AdsInteropTest, SetterClampsStoresAndRaisesOnlyOnChange) {
    AdsInterop::InitAndGetAd(AdTypeFlags::Everything, AdTypeFlags::Small);
    ASSERT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Everything);
    std::vector<AdTypeFlags> raised;
    AdsInterop::OnEnabledAdsChanged() += [&](AdTypeFlags f) { raised.push_back(f); };
    int saves = Engine::PlayerPrefs::SaveCount();

    AdsInterop::SetEnabledAds(AdTypeFlags::None);
    EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Small) << "the minimum set is always enabled";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("typesadsavailable", -1), 0) << "the minimum set is stored as 0";
    AdsInterop::SetEnabledAds(AdTypeFlags::Small);  // unchanged
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], AdTypeFlags::Small);

    AdsInterop::SetEnabledAds(AdTypeFlags::Interstitial);
    EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Small | AdTypeFlags::Interstitial);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("typesadsavailable", -1), 3);
    EXPECT_EQ(raised.size(), 2u);

    // Two changes were stored since the count was taken; the single save comes with the frame.
    StepFrames(1);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), saves + 1) << "the writes of one frame cost one save";
}

// The first init is silent, but a later one goes through the setter. The stored 0 now selects the
// minimum, so the set moves from Everything to Rewarded and the event is raised once.
TEST_F(AdsInteropTest, LaterInitWritesThroughTheSetter) {
    AdsInterop::InitAndGetAd(AdTypeFlags::Everything, AdTypeFlags::None);
    int raised = 0;
    AdsInterop::OnEnabledAdsChanged() += [&](AdTypeFlags) { ++raised; };
    Engine::PlayerPrefs::SetInt("typesadsavailable", 0);
    EXPECT_EQ(AdsInterop::InitAndGetAd(AdTypeFlags::Everything, AdTypeFlags::Rewarded), AdTypeFlags::Rewarded);
    EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Rewarded);
    EXPECT_EQ(raised, 1);
}

// Unlike the mute flag, writing the same value again still raises the event.
TEST_F(AdsInteropTest, FullscreenFlagRaisesOnEveryWriteAndClearsWhenAnInterstitialCloses) {
    std::vector<bool> raised;
    AdsInterop::OnFullscreenAdVisibilityChanged() += [&](bool v) { raised.push_back(v); };
    AdsInterop::SetFullscreenAdVisible(false);
    AdsInterop::SetFullscreenAdVisible(false);
    EXPECT_EQ(raised, (std::vector<bool>{false, false}));

    AdsInterop::SetFullscreenAdVisible(true);
    EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
    // Raising the ad manager's own event is enough; AdsInterop listens to it and clears the flag,
    // with the usual event.
    Zelq::AdsManager::InterstitialClosed();
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_EQ(raised.back(), false);
}

TEST_F(AdsInteropTest, MuteRaisesOnlyOnChangeAndAudienceHasNoEvent) {
    std::vector<bool> raised;
    AdsInterop::OnMuteSoundsChanged() += [&](bool v) { raised.push_back(v); };
    // The flag starts as false, so this write is no change; of the four writes only the second and
    // the last raise.
    AdsInterop::SetMuteSounds(false);
    AdsInterop::SetMuteSounds(true);
    AdsInterop::SetMuteSounds(true);
    AdsInterop::SetMuteSounds(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));

    EXPECT_FALSE(AdsInterop::isChildrenAudience());
    AdsInterop::SetChildrenAudience(true);
    EXPECT_TRUE(AdsInterop::isChildrenAudience());
}

TEST_F(AdsInteropTest, AdditionalAdsOnlyOnMobileBeyondTheMinimum) {
    AdsInterop::InitAndGetAd(AdTypeFlags::Everything, AdTypeFlags::Small);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    EXPECT_TRUE(AdsInterop::AllowAdditionalAd());
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(AdsInterop::AllowAdditionalAd());
    // Back to Android, so that the last refusal is due to the enabled set having shrunk to the
    // minimum and not to the platform.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    AdsInterop::SetEnabledAds(AdTypeFlags::None);
    EXPECT_FALSE(AdsInterop::AllowAdditionalAd());
}
