// The mediation stand-in's preset, queue of later work, call log and the guard of taps that leave.
//
// The preset is "AdsMediationSettings.json" in the data folder when there is one (a person can
// script the stand-in there), else the built-in resource "AdsMediationSettings":
//   {"managerIds": ["demo"], "allowedFormats": ["Banner", "Interstitial", "Rewarded"],
//    "bannerSize": 1, "debugMode": false, "audience": "Children", "consent": "Undefined",
//    "interstitialInterval": 60, "allowInterstitialAdsWhenVideoCostAreLower": false, "bannerRefreshInterval": 30,
//    "standIn": {"Interstitial": {"loadDelay": 2, "failLoad": false, "failShow": false,
//                "showDuration": 3, "network": "StandIn", "creative": ""}, "Banner": {...}, ...}}
#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Frame.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/services/CallRecord.h"
#include "engine/services/ads/StandInCore.h"

namespace Engine::Ads {
namespace {

constexpr const char* PRESET_NAME = "AdsMediationSettings";
constexpr const char* CALL_LOG = "AdsMediation.jsonl";

// A task waits for both conditions: a frame later than afterFrame and an unscaled time of at least
// due. The frame condition is what keeps even a zero-delay task out of the call that queued it.
struct Task {
    int afterFrame;  // runs in a frame after this one
    float due;       // unscaled time
    std::function<void()> work;
};

struct State {
    bool loaded = false;
    Core::SettingsValues values;
    StandIn::Preset preset;
    StandIn::Script script;
    // The lowest float lies before any real time, so a fresh state carries no recent restart.
    float lastRestart = std::numeric_limits<float>::lowest();
    std::map<int, std::shared_ptr<MediationManager>> managers;
    std::vector<Task> tasks;
    bool fullscreenBusy = false;
    StandIn::LeaveGuard guard;
    int leavePending = 0;
    bool logStarted = false;  // each run starts a fresh log
};

// The managers are released while the rest of the state is still in place, for whatever their
// destructors reach; only then is everything replaced. This drops one reference per manager, so
// one that is held elsewhere lives on. As loaded becomes false again, the next S() reads the
// preset anew.
void Reset(State& s) {
    // Managers go first: their views take their panels with them.
    auto managers = std::move(s.managers);
    managers.clear();
    s = State{};
}
// Gives the state without loading the preset. S() builds on it, and the frame hook uses it so that
// checking for work does not itself trigger a load.
State& Raw() {
    static ClassWide<State> s(Reset);
    return *s;
}

// An integer is taken as the enum's own number, so 1 for an audience gives Children. A string must
// match one of the listed names exactly; anything else gives the fallback.
template <class E>
E EnumByName(const nlohmann::json& v, E fallback, std::initializer_list<E> values) {
    if (v.is_number_integer()) return static_cast<E>(v.get<int>());
    if (!v.is_string()) return fallback;
    for (E e : values)
        if (Name(e) == v.get<std::string>()) return e;
    return fallback;
}

// Keys that are absent keep the value the script already has, so a preset may name only what it
// changes.
void ReadKind(const nlohmann::json& j, StandIn::KindScript& k) {
    if (!j.is_object()) return;
    k.loadDelay = j.value("loadDelay", k.loadDelay);
    k.failLoad = j.value("failLoad", k.failLoad);
    k.failShow = j.value("failShow", k.failShow);
    k.showDuration = j.value("showDuration", k.showDuration);
    k.network = j.value("network", k.network);
    k.creativeIdentifier = j.value("creative", k.creativeIdentifier);
}

// Lays the preset over the defaults: an absent key leaves its setting alone, while a list that is
// present replaces the old one whole. For example, ["Banner", "Rewarded"] gives 1 | 4 = 5,
// dropping the default Interstitial.
void Apply(State& s, const nlohmann::json& j) {
    if (j.contains("managerIds") && j["managerIds"].is_array()) {
        s.preset.managerIds.clear();
        for (auto& id : j["managerIds"])
            if (id.is_string()) s.preset.managerIds.push_back(id.get<std::string>());
    }
    if (j.contains("allowedFormats") && j["allowedFormats"].is_array()) {
        s.preset.allowedFormats = AdFlags::None;
        for (auto& f : j["allowedFormats"])
            s.preset.allowedFormats =
                s.preset.allowedFormats |
                FlagOf(EnumByName(f, AdType::None, {AdType::Banner, AdType::Interstitial, AdType::Rewarded, AdType::AppOpen}));
    }
    // Out-of-range sizes go to the nearest end: 7 becomes 3 (MediumRectangle) and -1 becomes 0
    // (None).
    if (j.contains("bannerSize") && j["bannerSize"].is_number_integer())
        s.preset.bannerSize = static_cast<AdSize>(std::clamp(j["bannerSize"].get<int>(), 0, 3));
    s.values.debugMode = j.value("debugMode", s.values.debugMode);
    if (j.contains("audience"))
        s.values.audience =
            EnumByName(j["audience"], s.values.audience, {Audience::Undefined, Audience::Children, Audience::NotChildren});
    if (j.contains("consent"))
        s.values.consent = EnumByName(j["consent"], s.values.consent,
                                      {ConsentStatus::Undefined, ConsentStatus::Accepted, ConsentStatus::Denied});
    s.values.interstitialInterval = std::max(0.0f, j.value("interstitialInterval", s.values.interstitialInterval));
    s.values.allowWhenCheaper = j.value("allowInterstitialAdsWhenVideoCostAreLower", s.values.allowWhenCheaper);
    if (j.contains("bannerRefreshInterval") && j["bannerRefreshInterval"].is_number())
        s.values.bannerRefreshInterval = std::max(0.0f, j["bannerRefreshInterval"].get<float>());
    if (j.contains("standIn") && j["standIn"].is_object()) {
        auto& st = j["standIn"];
        for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
            if (st.contains(Name(t))) ReadKind(st[std::string(Name(t))], s.script.Of(t));
    }
}

// Due tasks are moved out of the queue before any runs, because work that calls Later appends to
// the same vector and would invalidate the iterators. A task queued in frame 10 at time 5.0 with
// delay 2 runs in the first frame after 10 whose time is at least 7.0. Tasks due together run in
// the order they were queued, not by due time.
void RunDue() {
    auto& s = Raw();
    if (s.tasks.empty()) return;
    const int frame = Time::frameCount();
    const float now = Time::unscaledTime();
    std::vector<Task> due;
    for (auto it = s.tasks.begin(); it != s.tasks.end();) {
        if (frame > it->afterFrame && now >= it->due) {
            due.push_back(std::move(*it));
            it = s.tasks.erase(it);
        } else ++it;
    }
    for (auto& t : due) t.work();  // work may queue more for later frames
}

void PlaceViews() {
    auto managers = Raw().managers;  // a view's event may add a manager
    for (auto& [index, manager] : managers)
        for (auto& view : manager->views()) view->Update();
}

// The flag is kept outside State so that it survives Reset; otherwise the next load would add a
// second hook and the work would run twice a frame.
void EnsureHook() {
    static bool added = false;
    if (added) return;
    added = true;
    Frame::AddHook(Frame::Phase::Update, "AdsMediation", [] {
        if (!Raw().loaded) return;
        // Due work goes first, so that what it changes is seen by the views in the same frame.
        RunDue();
        PlaceViews();
    });
}

// The way in for the accessors below: the first call, and the first after a Reset, loads the
// preset. The loaded flag is set before reading so that a nested call cannot start a second load.
// Without a JSON object to read, the defaults stand.
State& S() {
    State& s = Raw();
    if (!s.loaded) {
        s.loaded = true;
        EnsureHook();
        if (auto j = Resources::LoadJsonFromDataOrResource(PRESET_NAME); j && j->is_object()) Apply(s, *j);
    }
    return s;
}

}  // namespace

namespace Core {
SettingsValues& Values() { return S().values; }
StandIn::Preset& PresetValues() { return S().preset; }
StandIn::Script& ScriptValues() { return S().script; }
float& LastIntervalRestart() { return S().lastRestart; }
// Asking for an unknown index inserts an empty pointer, which the caller can fill through the
// returned reference.
std::shared_ptr<MediationManager>& ManagerAt(int index) { return S().managers[index]; }
bool& FullscreenBusy() { return S().fullscreenBusy; }
bool LeavePending() { return S().leavePending > 0; }

// Stamps the task with the current frame, so it runs in a later one at the earliest; a negative
// delay counts as zero.
void Later(float delay, std::function<void()> work) {
    S().tasks.push_back({Time::frameCount(), Time::unscaledTime() + std::max(0.0f, delay), std::move(work)});
}

// The exchange returns the old flag, so only the first record passes true to start a new file.
// Reset clears the flag, so the record after it starts one too.
void Record(nlohmann::json line) {
    line["frame"] = Time::frameCount();
    line["time"] = Time::unscaledTime();
    // Each run's log starts afresh.
    Services::AppendJsonLine(CALL_LOG, line, !std::exchange(S().logStarted, true));
}
}  // namespace Core

namespace StandIn {

// Formats other than Banner and Rewarded share the interstitial script.
KindScript& Script::Of(AdType type) {
    return type == AdType::Banner ? banner : type == AdType::Rewarded ? rewarded : interstitial;
}
Script& Scripted() { return S().script; }
Preset& CurrentPreset() { return S().preset; }

void SetLeaveProgramGuard(LeaveGuard guard) { S().guard = std::move(guard); }

namespace {
// Records the tap, then puts the decision to the guard, which may answer during the call or later.
// Until it answers, leavePending stays raised and LeavePending() reports true.
void Leave(const std::string& what) {
    Core::Record({{"event", "Tap"}, {"on", what}});
    auto& s = S();
    if (!s.guard) {
        Core::Record({{"event", "LeaveRefused"}, {"on", what}, {"reason", "no guard"}});
        Log::Warning("Ads: a tap on the " + what + " was dropped, nothing guards leaving the program");
        return;
    }
    ++s.leavePending;
    // Shared, so that copies of the callback still count as one answer.
    auto answered = std::make_shared<bool>(false);
    auto guard = s.guard;  // the guard may replace itself
    guard([what, answered](bool passed) {
        if (std::exchange(*answered, true)) return;  // one answer per tap
        auto& st = Raw();
        // A Reset between question and answer sets the count to zero; the check keeps a late
        // answer from making it negative.
        if (st.leavePending > 0) --st.leavePending;
        Core::Record({{"event", passed ? "LeaveProgram" : "LeaveRefused"}, {"on", what}});
        if (passed) Log::Message("Ads: the advertiser's page would open now (" + what + ")");
    });
}
}  // namespace

// The manager showing the ad gets the tap before the guard is asked, so its click counts even when
// leaving is refused.
void TapFullscreenAd() {
    if (!Core::Overlay::FullscreenShown()) return;
    for (auto& [index, manager] : S().managers)
        if (manager && manager->TapShowing()) break;
    Leave("full-screen ad");
}
void TapBanner(BannerView* view) {
    if (view && view->isShown()) Leave("banner");
}

std::string CallLogFileName() { return CALL_LOG; }

// A log that does not exist yet gives an empty list.
std::vector<std::string> CallLogLines() {
    std::vector<std::string> lines;
    std::ifstream in(Application::persistentDataPath() / CALL_LOG);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// A 1080×1920 screen gives 1080 / 400 = 2.7; a shorter side of 320 would give 0.8 and is raised to
// 1.
float Density() {
    const int shorter = std::min(Screen::width(), Screen::height());
    return std::max(1.0f, static_cast<float>(shorter) / 400.0f);
}

bool IsFullscreenAdOnScreen() { return Core::Overlay::FullscreenShown(); }

}  // namespace StandIn
}  // namespace Engine::Ads
