/*
 * Keeps one class-wide state, the current catcher and the functions plugged in from outside, and
 * derives from it the free-colouring prefix and the progress bucket. A catcher enters itself in
 * Awake and withdraws in OnDestroy. The page's catcher looks it up through Instance for each
 * event, so palette mixes and pauses are dropped when there is none. Functions not yet set are
 * tested before each call and count as not free colouring, progress 0 and no banner to hide.
 */
#include "colouring/engine/analytics/EventsCatcher.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reset.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace {
struct State {
    Engine::Ref<EventsCatcher> instance;
    std::function<bool()> freeColouring;
    std::function<int()> progress;
    std::function<void()> hideBanner;
};
State& TheState() {
    static Engine::ClassWide<State> s;
    return *s;
}
}  // namespace

EventsCatcher* EventsCatcher::Instance() { return TheState().instance.Get(); }
std::function<bool()>& EventsCatcher::CurrentPictureFreecoloring() { return TheState().freeColouring; }
std::function<int()>& EventsCatcher::PaintedProgress() { return TheState().progress; }

void EventsCatcher::Awake() {
    // The latest catcher to wake takes over both registrations from an earlier one.
    TheState().instance = this;
    Shell::LaunchHooks::SetInstance(this);
    Engine::DontDestroyOnLoad(gameObject());
}
void EventsCatcher::OnDestroy() {
    // Each registration is cleared only if it still points here, so destroying a replaced catcher
    // leaves its successor registered.
    if (Shell::LaunchHooks::Instance() == this) Shell::LaunchHooks::SetInstance(nullptr);
    if (TheState().instance.Get() == this) TheState().instance.Reset();
}

std::string EventsCatcher::GetFreePrefix() {
    const auto& free = CurrentPictureFreecoloring();
    return free && free() ? AnalyticsEvents::FreePrefix : "";
}

std::string EventsCatcher::PictureProgressEvent(int progress) {
    if (progress == 0) return "0";
    // Upper bounds are inclusive: 20 gives "1_20" and 21 gives "21_40". Anything above 80, even
    // past 100, ends in the last bucket.
    if (progress <= 20) return "1_20";  // negative values fall here too
    if (progress <= 40) return "21_40";
    if (progress <= 60) return "41_60";
    if (progress <= 80) return "61_80";
    return "81_100";
}

std::string EventsCatcher::GetProgress() {
    const auto& progress = PaintedProgress();
    return PictureProgressEvent(progress ? progress() : 0);
}

void EventsCatcher::EventDebugLog(const std::string& message) const {
    if (_Logging) Engine::Log::Message(message);
}

std::string EventsCatcher::GetError(const std::string& name) {
    if (name.empty()) return "AnalyticManager: ERROR log is empty: '" + name + "'. \n";
    // The cast matters: isdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes. The empty test above makes front() valid.
    if (std::isdigit(static_cast<unsigned char>(name.front())))
        return "AnalyticManager: ERROR log first char is digit: '" + name + "'. \n";
    if (name.find('-') != std::string::npos) return "AnalyticManager: ERROR log has '-' char in it: '" + name + "'. \n";
    return {};
}

bool EventsCatcher::CheckAnalyticLog(const std::string& category, const std::string& action, const std::string& label) {
    // Both texts are joined, so one message can report a bad category and a bad action together;
    // the label is printed but not checked.
    const std::string errors = GetError(category) + GetError(action);
    if (!errors.empty())
        Engine::Log::Message(errors + "CATEGORY - '" + category + "', ACTION - '" + action + "', label - '" + label + "'.");
    return true;
}

// --- the page's catcher -------------------------------------------------------------------------
void DrawingEventsCatcher::PaletteMix() {
    m_PaletteMixed = true;
    ++m_PaletteMixTimes;
}

void DrawingEventsCatcher::PaletteUnmixe() {
    // The count is reported before it is reset below, and closing the palette without a mix
    // reports nothing.
    if (m_PaletteMixTimes >= 1)
        if (auto* catcher = EventsCatcher::Instance()) {
            const auto& progress = EventsCatcher::PaintedProgress();
            catcher->PaletteMix(progress ? progress() : 0, m_PaletteMixTimes);
        }
    m_PaletteMixed = false;
    m_PaletteMixTimes = 0;
}

void DrawingEventsCatcher::OnEnable() {
    CustomInvoke::Invoke([] {}, 0.5f);
}

void DrawingEventsCatcher::OnApplicationPause(bool paused) {
    if (paused) {
        if (auto* catcher = EventsCatcher::Instance()) catcher->AppPausedOrClosed();
    } else {
        OnEnable();
    }
    if (IfFreeColoring && IfFreeColoring())
        if (auto* catcher = EventsCatcher::Instance()) catcher->FreeColoringClose();
}

std::function<void()>& SharingEvents::HideSmallBanner() { return TheState().hideBanner; }

void SharingEvents::Start() {
    if (const auto& hide = HideSmallBanner()) hide();
}
