#pragma once
// The shell's sound tests stand on the audio fixture, with the ads facade's service faked: the
// shell asks it about banners between scenes.
#include <memory>
#include <optional>

#include "audio/support/AudioTest.h"
#include "framework/ads/AdsManager.h"

namespace ShellTest {

using ZelqTest::FRAME;

// The ads facade's service, recording what the shell asks of it.
struct FakeAds : Zelq::IAdsService {
    bool bannerVisible = false;
    int interstitialResets = 0, bannerShows = 0, bannerHides = 0;
    bool IsAdReady(Zelq::ADS::AdTypeFlags) override { return false; }
    void ShowInterstitial() override {}
    void ResetLastInterstitialTime() override { ++interstitialResets; }
    bool GetBannerVisible() override { return bannerVisible; }
    void HideSmallBanner() override {
        ++bannerHides;
        bannerVisible = false;
    }
    void ShowSmallBanner() override {
        ++bannerShows;
        bannerVisible = true;
    }
    void SetBannerPosition(Zelq::BannerPosition) override {}
    std::optional<Zelq::StoreRecord> GetStoreRecord() override { return std::nullopt; }
};

class ShellAudioTest : public ZelqTest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        auto service = std::make_unique<FakeAds>();
        ads = service.get();
        Zelq::AdsManager::SetService(std::move(service));
    }
    void TearDown() override {
        Zelq::AdsManager::SetService(nullptr);
        AudioTest::TearDown();
    }
    FakeAds* ads = nullptr;
};

}  // namespace ShellTest
