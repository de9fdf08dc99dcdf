/*
 * Builds the ads page of the hidden debug menu: buttons that show ads and move the banner, with
 * labels that follow what the ads do. The menu reaches it through four registered static
 * functions, and the page itself lives in one class-wide slot from OnCreateMenu to OnClosedMenu.
 * Controls go through the AdsManager facade, while load, failure and click reports come from the
 * mediation manager and the banner view. The page sets the interstitial interval to zero while
 * open, so it must be closed through OnClosedInstance, which puts the old value back.
 */
#include "engagement/ads/HiddenMenuAdsExtension.h"

#include <fmt/format.h>

#include "engagement/ads/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/coroutines/DelayedCallHandler.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/hiddenmenu/HiddenMenuExtension.h"

namespace Zelq::ADS {
namespace {
namespace Sdk = Engine::Ads;
using Engine::RectTransform;
using Sdk::AdPosition;
using Sdk::AdType;

constexpr float HEADER_HEIGHT = 32;
constexpr float ROW_HEIGHT = 75;
constexpr float NETWORK_HEIGHT = 32;
// The step to the next block is 10 more than NETWORK_HEIGHT, which leaves a gap under the network
// line.
constexpr float NETWORK_ROW = 42;
constexpr float BANNER_ROOM = 0.17f;  // of the window's height, kept free for the banner
constexpr Engine::Color NETWORK_COLOUR{0.745f, 0.784f, 0.784f, 1};

// Returns a reference so that callers can replace or empty the slot. The slot owns the open page
// and is null while none is open.
std::shared_ptr<HiddenMenuAdsExtension>& Instance() {
    static Engine::ClassWide<std::shared_ptr<HiddenMenuAdsExtension>> instance;
    return *instance;
}

// Relies on the enumeration's numbers: 0 to 2 are the top row, 3 to 5 the bottom row.
bool IsBottom(AdPosition position) { return static_cast<int>(position) > 2; }

std::string KindName(AdType type) { return std::string(Sdk::Name(type)); }

// The returned label is kept by the caller and rewritten later through SetStatus or SetReady, so
// it may start with an empty text.
Engine::UI::Text* WhiteText(RectTransform* row, const std::string& text) {
    RectTransform* rt = nullptr;
    CanvasConstructor::AddObject("Info", row, rt);
    auto* label = CanvasConstructor::AddText(rt, {0, 0, 1, 1}, {0, 0, 0, 0}, 0.5f, 0.5f);
    label->SetText(text);
    label->SetColor({1, 1, 1, 1});
    return label;
}
}  // namespace

// ---- One kind's lines --------------------------------------------------------------------------

void HiddenMenuAdsExtension::AdFormat::SetStatus(const std::string& status) const {
    // The update is dropped when there is no label to write to. The method is const because it
    // changes the widget, not the format.
    if (auto* t = adStatus.Get()) t->SetText(status);
}
void HiddenMenuAdsExtension::AdFormat::SetReady(const std::string& ready) const {
    if (auto* t = adReadyInfo.Get()) t->SetText(ready);
}
// An empty name means that no impression is known, and the line then says so instead of ending
// after the colon. The field is set without raising its change event.
void HiddenMenuAdsExtension::AdFormat::UpdateLastNetwork(const std::string& network) const {
    auto* field = lastAdNetwork.Get();
    if (!field) return;
    field->SetTextWithoutNotify(network.empty() ? "Last " + KindName(type) + " information not found"
                                                : "Last " + KindName(type) + ": " + network);
}

// ---- The extension functions -------------------------------------------------------------------

void HiddenMenuAdsExtension::AddAdsInfo(std::string& info) {
    // The :g format drops trailing zeros, so an interval of 30.0 reads 30.
    info += fmt::format("<b>{} {}</b>|Audience:<b>{}</b>|Inter delay:<b>{:g}</b>|Banner refresh:<b>{:g}</b>|Consent:<b>{}</b>\n",
                        Sdk::SdkName(), Sdk::SdkVersion(), Sdk::Name(Sdk::Settings::taggedAudience()),
                        Sdk::Settings::interstitialInterval(), Sdk::Settings::bannerRefreshInterval(),
                        Sdk::Name(Sdk::Settings::userConsent()));
}

// Starts from the service's debug flag, then moves that flag and the ADS log channel together, so
// that the two agree after a change here.
void HiddenMenuAdsExtension::AddDebugModeToggle(RectTransform* parent) {
    AddToggle(parent, "Debug Ads", Sdk::Settings::debugMode(), ToggleCallback([](ChangeToggle*, bool on) {
                  Utility::ZelqDebugExtensions::SetEnabled(Utility::ZelqDebug::ADS, on);
                  Sdk::Settings::SetDebugMode(on);
              }));
}

float HiddenMenuAdsExtension::OnCreateMenu(RectTransform* parent, float contentHeight) {
    // The old page must close before the new one is built. With an interval of 30, the old page
    // has saved 30 and set 0; without this close, Build would save that 0 as the value to restore.
    if (auto& old = Instance()) old->OnClosedInstance();
    Instance() = std::make_shared<HiddenMenuAdsExtension>(parent);
    return Instance()->Build(contentHeight);
}

void HiddenMenuAdsExtension::OnClosedMenu() {
    // The local copy keeps the page alive through OnClosedInstance, even if the slot were changed
    // meanwhile. With no page open nothing happens.
    if (auto page = Instance()) {
        page->OnClosedInstance();
        Instance() = nullptr;
    }
}

// A borrowed pointer, null while no page is open. The page may be destroyed once the menu closes
// or is created again, so it should not be stored.
HiddenMenuAdsExtension* HiddenMenuAdsExtension::instance() { return Instance().get(); }

// The registered functions are static because the menu calls them when no page exists yet. Entries
// that name no priority keep the default of HiddenMenuEntry.
void HiddenMenuAdsExtension::RegisterHiddenMenu() {
    using Utility::HiddenMenuEntry;
    using Utility::HiddenMenuExtension;
    constexpr const char* CLASS = "Zelq.ADS.HiddenMenuAdsExtension.";
    HiddenMenuEntry info{.type = HiddenMenuExtension::BuildInfo, .priority = 100, .target = std::string(CLASS) + "AddAdsInfo"};
    info.info = &AddAdsInfo;
    Utility::HiddenMenuExtensions::Register(std::move(info));
    HiddenMenuEntry toggle{.type = HiddenMenuExtension::Utility, .target = std::string(CLASS) + "AddDebugModeToggle"};
    toggle.method = &AddDebugModeToggle;
    Utility::HiddenMenuExtensions::Register(std::move(toggle));
    HiddenMenuEntry block{.type = HiddenMenuExtension::GUIBlock, .priority = -100, .target = std::string(CLASS) + "OnCreateMenu"};
    block.block = &OnCreateMenu;
    Utility::HiddenMenuExtensions::Register(std::move(block));
    HiddenMenuEntry closed{.type = HiddenMenuExtension::OnClosed, .target = std::string(CLASS) + "OnClosedMenu"};
    closed.closed = &OnClosedMenu;
    Utility::HiddenMenuExtensions::Register(std::move(closed));
}

// ---- The page ----------------------------------------------------------------------------------

HiddenMenuAdsExtension::HiddenMenuAdsExtension(RectTransform* parent) : CanvasConstructor("Ads", parent) {
    // The type must be set before any lines are written, since UpdateLastNetwork builds its text
    // from it.
    for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) adFormats[Index(t)].type = t;
}

// Covers a page that goes away without OnClosedInstance; after a normal close the m_Subscribed
// guard makes this do nothing. The interstitial interval is not restored here.
HiddenMenuAdsExtension::~HiddenMenuAdsExtension() { Unsubscribe(); }

// Lays the page out from the top: height is the offset of the next free row, and the result is the
// offset below the last one. From 0, the header ends at 32, Interstitial at 149, Rewarded at 266,
// Banner at 458 and the debugger row at 533.
float HiddenMenuAdsExtension::Build(float height) {
    try {
        // When this throws, adManager stays null. The later steps test for that, so the page is
        // still built.
        adManager = Sdk::ManagerBuilder().Initialize();
    } catch (const std::exception& e) {
        // Off the phones the service does not run; the page still shows what the facade knows.
        Engine::Log::Warning(std::string("Hidden menu ads: no mediation manager (") + e.what() + ")");
    }
    // Must come before the next call, which climbs from contentRect to find the scroll view.
    contentRect = baseTran;
    RefreshParentViewForBannerPosition(IsBottom(AdsManager::GetAdPos()));

    AddText("- - - ADS - - -", baseTran, HEADER_HEIGHT, height)->SetColor({1, 1, 1, 1});
    height += HEADER_HEIGHT;
    for (AdType t : {AdType::Interstitial, AdType::Rewarded, AdType::Banner}) height = CreateFormatScope(t, height);

    auto* row = AddHorizontal(baseTran, ROW_HEIGHT, height);
    const int managers = Sdk::ManagerBuilder().managersCount();
    // One button for each manager, none when the count is 0. The index is captured by value
    // because the loop variable is gone by the time a button is pressed.
    for (int i = 0; i < managers; ++i)
        AddButton(row, "Open Debugger " + std::to_string(i), Engine::Action([this, i] { OpenMediationDebugger(i); }));
    AddButton(row, "ValidateAd", Engine::Action([] { Sdk::ValidateIntegration(); }));
    height += ROW_HEIGHT;

    // The value is saved before it is overwritten. With an interval of 0, repeated presses of the
    // Interstitial button need not wait between ads.
    interstiitalInterval = Sdk::Settings::interstitialInterval();
    Sdk::Settings::SetInterstitialInterval(0);
    // Comes last, when the labels that the handlers write to exist.
    Subscribe();
    return height;
}

// Adds one kind's rows at height and returns the offset below them: 75 + 42 = 117 for a
// full-screen kind, 75 + 75 + 42 = 192 for the banner with its extra row of position controls.
// Needs adManager to be set already, because it reads the ready state.
float HiddenMenuAdsExtension::CreateFormatScope(AdType type, float height) {
    AdFormat& format = adFormats[Index(type)];
    auto* row = AddHorizontal(baseTran, ROW_HEIGHT, height);
    switch (type) {
        case AdType::Interstitial: AddButton(row, "Interstitial", Engine::Action([this] { OnShowInterstitial(); })); break;
        case AdType::Rewarded: AddButton(row, "Rewarded", Engine::Action([this] { OnShowRewarded(); })); break;
        default:
            AddToggle(row, "Banner", AdsManager::GetBannerVisible(), ToggleCallback([](ChangeToggle*, bool on) {
                          // The toggle does not follow a banner shown or hidden by other code, so
                          // the wanted state may already hold. The facade is then left alone and
                          // no scene override is made.
                          if (on == AdsManager::GetBannerVisible()) return;
                          if (on) AdsManager::ShowSmallBanner();
                          else AdsManager::HideSmallBanner();
                      }));
            break;
    }
    format.adReadyInfo = WhiteText(row, "");
    format.adStatus = WhiteText(row, "");
    height += ROW_HEIGHT;

    if (type == AdType::Banner) {
        auto* sides = AddHorizontal(baseTran, ROW_HEIGHT, height);
        // On means the bottom side, the same split as IsBottom. The toggle is kept because
        // SetBannerColumn reads the side from it.
        bannerDownToggle = AddToggle(sides, "Ad Bot|Top", static_cast<int>(AdsManager::GetAdPos()) >= 3,
                                     ToggleCallback([this](ChangeToggle*, bool bottom) { ChangeBannerSide(bottom); }));
        AddButton(sides, "Ad Left", Engine::Action([this] { SetBannerColumn(0); }));
        AddButton(sides, "Ad Center", Engine::Action([this] { SetBannerColumn(1); }));
        AddButton(sides, "Ad Right", Engine::Action([this] { SetBannerColumn(2); }));
        height += ROW_HEIGHT;
    }

    auto* networkRow = AddHorizontal(baseTran, NETWORK_HEIGHT, height);
    auto* field = AddInputField(networkRow);
    // The field only displays text; the user cannot edit it.
    field->SetInteractable(false);
    if (auto* image = field->gameObject()->GetComponent<Engine::UI::Image>()) image->SetColor(NETWORK_COLOUR);
    format.lastAdNetwork = field;
    height += NETWORK_ROW;

    // The banner's state comes from its view, which may not exist yet, and the other kinds' from
    // the page's own manager. When not ready, the label stays blank until a load event from
    // Subscribe fills it.
    const bool ready = type == AdType::Banner ? AdsManager::bannerView() && AdsManager::bannerView()->isReady()
                                              : adManager && adManager->IsReadyAd(type);
    if (ready) format.SetReady("Ready");
    UpdateLastInfo(type);
    return height;
}

void HiddenMenuAdsExtension::RefreshParentViewForBannerPosition(bool bottom) {
    // The content's scroll view: its lower edge leaves the banner's room at the bottom, or its
    // upper edge at the top.
    auto* content = contentRect ? dynamic_cast<RectTransform*>(contentRect->parent()) : nullptr;
    auto* view = content ? dynamic_cast<RectTransform*>(content->parent()) : nullptr;
    // Without two RectTransform parents above the content there is no view to resize, and the
    // anchors stay as they are.
    if (!view) return;
    // For a bottom banner the view spans 0.17 to 1 of the height, for a top banner 0 to 0.83. Both
    // anchors are set each time, so changing sides also gives back the room kept on the other one.
    // The horizontal anchors are kept.
    view->SetAnchorMin({view->anchorMin().x, bottom ? BANNER_ROOM : 0});
    view->SetAnchorMax({view->anchorMax().x, bottom ? 1 : 1 - BANNER_ROOM});
}

// Shows the stored name of the last network, whereas the banner handler in Subscribe writes the
// name straight from a new impression.
void HiddenMenuAdsExtension::UpdateLastInfo(AdType type) {
    adFormats[Index(type)].UpdateLastNetwork(AdsManager::GetInfoLastActiveAd(type));
}

// ---- Controls ----------------------------------------------------------------------------------

void HiddenMenuAdsExtension::OnShowInterstitial() {
    // Added before the show so that the close cannot be missed. A refused interstitial also raises
    // the closed event, so the listener is removed in that case too, and repeated presses do not
    // add it twice.
    AdsManager::OnInterstitialClosed() += Engine::Action::Bind(this, &HiddenMenuAdsExtension::OnFullScreenAdClosed, "AdsPage");
    AdsManager::ShowInterstitial();
}

// Works for one showing: it removes itself, then rereads the network name. The status text is set
// separately by InterstitialClosed, which listens as long as the page is open.
void HiddenMenuAdsExtension::OnFullScreenAdClosed() {
    AdsManager::OnInterstitialClosed() -= Engine::Action::Bind(this, &HiddenMenuAdsExtension::OnFullScreenAdClosed, "AdsPage");
    UpdateLastInfo(AdType::Interstitial);
}

// The answer is not needed here, because the outcome reaches the labels through events.
void HiddenMenuAdsExtension::OnShowRewarded() { AdsManager::ShowRewardedVideoAd(); }

void HiddenMenuAdsExtension::ChangeBannerSide(bool toBotSide) {
    const int position = static_cast<int>(AdsManager::GetAdPos());
    // Without this test a banner already at the bottom would be moved out of range: 4 + 3 = 7.
    // After it, 1 becomes 4 and 4 becomes 1.
    if (toBotSide == IsBottom(static_cast<AdPosition>(position))) return;
    // The same column on the other side: the top row is 0..2, the bottom row 3..5.
    AdsManager::SetBannerPosition(static_cast<AdPosition>(toBotSide ? position + 3 : position - 3));
    // Keeps the page's rows clear of the banner on its new side.
    RefreshParentViewForBannerPosition(toBotSide);
}

// Takes the side from the toggle, not from the banner's present position, and uses the top when
// there is no toggle. The tables name the positions, so the order of the enumeration's values
// within a row does not matter here. A column outside 0 to 2 goes to the nearest end, so 5 means
// right.
void HiddenMenuAdsExtension::SetBannerColumn(int column) {
    static constexpr AdPosition BOTTOM[] = {AdPosition::BottomLeft, AdPosition::BottomCenter, AdPosition::BottomRight};
    static constexpr AdPosition TOP[] = {AdPosition::TopLeft, AdPosition::TopCenter, AdPosition::TopRight};
    const auto* toggle = bannerDownToggle.Get();
    const bool bottom = toggle && toggle->isOn();
    const int index = column < 0 ? 0 : column > 2 ? 2 : column;
    AdsManager::SetBannerPosition(bottom ? BOTTOM[index] : TOP[index]);
}

void HiddenMenuAdsExtension::OpenMediationDebugger(int managerIndex) {
    try {
        // Initializes the manager with this index, which need not be the one the page listens to.
        // A null result opens nothing, and an exception is only logged.
        if (auto manager = Sdk::ManagerBuilder().WithManagerIdAtIndex(managerIndex).Initialize()) manager->TryOpenDebugger();
    } catch (const std::exception& e) {
        Engine::Log::Warning("Hidden menu ads: no debugger for manager " + std::to_string(managerIndex) + " (" + e.what() + ")");
    }
}

// ---- Status ------------------------------------------------------------------------------------

void HiddenMenuAdsExtension::BannerShown() {
    adFormats[Index(AdType::Banner)].SetStatus("Visible");
    adFormats[Index(AdType::Banner)].completeCalled = false;
}
void HiddenMenuAdsExtension::BannerHidden() { adFormats[Index(AdType::Banner)].SetStatus("Completed"); }
void HiddenMenuAdsExtension::InterstitialShown() {
    adFormats[Index(AdType::Interstitial)].SetStatus("Visible");
    adFormats[Index(AdType::Interstitial)].completeCalled = false;
}
void HiddenMenuAdsExtension::InterstitialClosed() { adFormats[Index(AdType::Interstitial)].SetStatus("Completed"); }
void HiddenMenuAdsExtension::RewardedShown() {
    adFormats[Index(AdType::Rewarded)].SetStatus("Visible");
    // Cleared at every showing so that a reward from an earlier ad does not count for this one.
    adFormats[Index(AdType::Rewarded)].completeCalled = false;
}
void HiddenMenuAdsExtension::RewardedComplete() {
    adFormats[Index(AdType::Rewarded)].SetStatus("Completed");
    adFormats[Index(AdType::Rewarded)].completeCalled = true;
}
// Depends on the complete event arriving before the closed one. Shown, complete, closed ends in
// "Reward received"; shown, closed ends in "Reward failed".
void HiddenMenuAdsExtension::RewardedClosed() {
    auto& f = adFormats[Index(AdType::Rewarded)];
    f.SetStatus(f.completeCalled ? "Reward received" : "Reward failed");
}

// Binds the page's own address to class-wide events that outlive it, so Unsubscribe must run
// before the page is destroyed. The flag is set first because the function may return early when
// there is no manager, and the facade's listeners must still be removed then.
void HiddenMenuAdsExtension::Subscribe() {
    m_Subscribed = true;
    AdsManager::OnBannerShown() += Engine::Action::Bind(this, &HiddenMenuAdsExtension::BannerShown, "AdsPage");
    AdsManager::OnBannerHidden() += Engine::Action::Bind(this, &HiddenMenuAdsExtension::BannerHidden, "AdsPage");
    AdsManager::OnInterstitialShown() += Engine::Action::Bind(this, &HiddenMenuAdsExtension::InterstitialShown, "AdsPage");
    AdsManager::OnInterstitialClosed() += Engine::Action::Bind(this, &HiddenMenuAdsExtension::InterstitialClosed, "AdsPage");
    AdsManager::OnRewardedShown() += Engine::Action::Bind(this, &HiddenMenuAdsExtension::RewardedShown, "AdsPage");
    AdsManager::OnRewardedComplete() += Engine::Action::Bind(this, &HiddenMenuAdsExtension::RewardedComplete, "AdsPage");
    AdsManager::OnRewardedClosed() += Engine::Action::Bind(this, &HiddenMenuAdsExtension::RewardedClosed, "AdsPage");

    auto& banner = adFormats[Index(AdType::Banner)];
    auto& inter = adFormats[Index(AdType::Interstitial)];
    auto& rewarded = adFormats[Index(AdType::Rewarded)];
    // Follows the banner view that exists when the page is built. Its handlers hold references
    // into adFormats, so their subscriptions are kept in m_ManagerEvents, to be dropped while the
    // page is alive.
    if (auto* view = AdsManager::bannerView()) {
        m_ManagerEvents.push_back(view->OnImpression.Subscribe([&banner](Sdk::BannerView*, const Sdk::AdMetadata& meta) {
            std::string network = meta.network;
            // Network N with creative 42 reads "N (42)"; without a creative it is just "N".
            if (!meta.creativeIdentifier.empty()) network += " (" + meta.creativeIdentifier + ")";
            banner.UpdateLastNetwork(network);
        }));
        m_ManagerEvents.push_back(view->OnLoaded.Subscribe([&banner](Sdk::BannerView*) { banner.SetReady("Ready"); }));
        m_ManagerEvents.push_back(view->OnFailed.Subscribe(
            [&banner](Sdk::BannerView*, const std::string& error) { banner.SetReady("Failed: " + error); }));
    }
    auto* m = adManager.get();
    if (!m) return;
    // These four build one handler for a given format, so both full-screen kinds share the code.
    // The inner capture refers to the element of adFormats itself, not to the parameter, and stays
    // valid after the outer call returns.
    const auto loaded = [](AdFormat& f) { return [&f] { f.SetReady("Ready"); }; };
    const auto loadFailed = [](AdFormat& f) { return [&f](const std::string& e) { f.SetReady("Failed: " + e); }; };
    const auto showFailed = [](AdFormat& f) { return [&f](const std::string& e) { f.SetStatus("Show failed: " + e); }; };
    const auto clicked = [](AdFormat& f) { return [&f] { f.SetStatus("Clicked"); }; };
    // Load results go to the ready label, while failed shows and clicks go to the status label, so
    // a new load does not wipe out how the last showing ended.
    m_ManagerEvents.push_back(m->OnInterstitialLoaded.Subscribe(loaded(inter)));
    m_ManagerEvents.push_back(m->OnInterstitialFailedToLoad.Subscribe(loadFailed(inter)));
    m_ManagerEvents.push_back(m->OnInterstitialFailedToShow.Subscribe(showFailed(inter)));
    m_ManagerEvents.push_back(m->OnRewardedLoaded.Subscribe(loaded(rewarded)));
    m_ManagerEvents.push_back(m->OnRewardedFailedToLoad.Subscribe(loadFailed(rewarded)));
    m_ManagerEvents.push_back(m->OnRewardedFailedToShow.Subscribe(showFailed(rewarded)));
    m_ManagerEvents.push_back(m->OnInterstitialClicked.Subscribe(clicked(inter)));
    m_ManagerEvents.push_back(m->OnRewardedClicked.Subscribe(clicked(rewarded)));
}

// Must mirror Subscribe: a removal has to name the same object, method and tag as the addition.
// The guard lets both OnClosedInstance and the destructor call it.
void HiddenMenuAdsExtension::Unsubscribe() {
    if (!m_Subscribed) return;
    m_Subscribed = false;
    AdsManager::OnBannerShown() -= Engine::Action::Bind(this, &HiddenMenuAdsExtension::BannerShown, "AdsPage");
    AdsManager::OnBannerHidden() -= Engine::Action::Bind(this, &HiddenMenuAdsExtension::BannerHidden, "AdsPage");
    AdsManager::OnInterstitialShown() -= Engine::Action::Bind(this, &HiddenMenuAdsExtension::InterstitialShown, "AdsPage");
    AdsManager::OnInterstitialClosed() -= Engine::Action::Bind(this, &HiddenMenuAdsExtension::InterstitialClosed, "AdsPage");
    // Added by OnShowInterstitial, not by Subscribe. It is still there when the page closes before
    // its interstitial does, and would then call a destroyed page.
    AdsManager::OnInterstitialClosed() -= Engine::Action::Bind(this, &HiddenMenuAdsExtension::OnFullScreenAdClosed, "AdsPage");
    AdsManager::OnRewardedShown() -= Engine::Action::Bind(this, &HiddenMenuAdsExtension::RewardedShown, "AdsPage");
    AdsManager::OnRewardedComplete() -= Engine::Action::Bind(this, &HiddenMenuAdsExtension::RewardedComplete, "AdsPage");
    AdsManager::OnRewardedClosed() -= Engine::Action::Bind(this, &HiddenMenuAdsExtension::RewardedClosed, "AdsPage");
    m_ManagerEvents.clear();
}

// Undoes what the page changed for the rest of the program. The delayed call captures nothing of
// the page, so it can run after the page is gone; it drops the banner overrides made with the
// page's controls.
void HiddenMenuAdsExtension::OnClosedInstance() {
    Sdk::Settings::SetInterstitialInterval(interstiitalInterval);
    Unsubscribe();
    // Starts the wait afresh, so that after testing, the next interstitial is one full restored
    // interval away.
    AdsManager::ResetLastInterstitialTime();
    // After the scene that was open comes back, its banner rules apply again.
    DelayedCallHandler::Invoke(nullptr, Engine::Action([] { AdsManager::RefreshSmallBannerForCurrentScene(); }), 1.0f, false,
                               true);
}

}  // namespace Zelq::ADS
