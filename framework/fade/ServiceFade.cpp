/*
 * Covers and uncovers the screen either by changing the alpha of the whole cover or by wiping one
 * image across it. Both entry points obtain the cover, finish a running alpha fade and set up the
 * graphics, then apply the target at once or start a routine on a shared job. Receivers hear of
 * darkness before the change begins, for targets above 0.9, and of visibility after the cover is
 * hidden, for targets below 0.01. The caller's callback comes last in both cases.
 */
#include "framework/fade/ServiceFade.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "framework/debug/CatchedException.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/coroutines/CoroutineHandler.h"

namespace Zelq {
namespace {

using Engine::UI::CanvasGroup;
using Engine::UI::Image;
using ReceiverRef = LifeToken<IFadeCallbackReceiver>::Weak;

// The running alpha fade.
struct FadeJob {
    float multiplier = 0;  // alpha units per second
    float alpha = 0;       // the target, 0..1
    Engine::Ref<CanvasGroup> target;
    Engine::Action callback;
    Engine::RoutineHandle job;
};

// The running wipe.
struct FadeJobFillAmount {
    float multiplier = 0;   // fill units per second
    float fill_amount = 0;  // the target, 0..1
    Engine::Ref<CanvasGroup> target;
    Engine::Ref<Image> image;
    Engine::Action callback;
    Engine::RoutineHandle job;
    // The whole length of a covering wipe: half is planned for moving the fill and half for
    // holding it.
    float duration = 0;  // seconds
    float time = 0;      // seconds held at the target
    bool visible_loading_ui = false;
};

// A job pointer is set when its routine is about to start and emptied when the job ends; IsFading
// and IsWiping read nothing else.
struct State {
    std::vector<ReceiverRef> fade_receivers;
    std::shared_ptr<FadeJob> fadeJob;
    std::shared_ptr<FadeJobFillAmount> fadeJobFillAmount;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

// The result can be null after the check, so callers test it before touching the cover.
ServiceFade* Ensure() {
    ServiceFade::CheckUIAgent(ServiceFade::PREFAB_PATH, true);
    return ServiceFade::Instance();
}

// Dead handles read null, so they never match a living receiver.
bool IsRegistered(const IFadeCallbackReceiver* r) {
    for (auto& w : S().fade_receivers)
        if (w.Get() == r) return true;
    return false;
}

void Prune() {
    std::erase_if(S().fade_receivers, [](const ReceiverRef& w) { return w.IsGone(); });
}

// Tells every receiver in registration order. The walk runs over a copy, so a receiver may add
// or remove receivers (itself included) while it is told; one removed before its turn is skipped.
void Tell(void (IFadeCallbackReceiver::*what)()) {
    const std::vector<ReceiverRef> snapshot = S().fade_receivers;
    for (auto& w : snapshot) {
        IFadeCallbackReceiver* r = w.Get();
        if (!r || !IsRegistered(r)) continue;
        // A receiver that throws is logged and the walk goes on to the next one.
        try {
            (r->*what)();
        } catch (const std::exception& e) {
            Utils::LogException(e, "ServiceFade");
        }
    }
    Prune();
}
void TellDark() { Tell(&IFadeCallbackReceiver::OnScreenBeganToGetDark); }
void TellVisible() { Tell(&IFadeCallbackReceiver::OnScreenBecameFullyVisible); }

void HideCover() {
    if (auto* inst = ServiceFade::Instance()) inst->gameObject()->SetActive(false);
}

// Without a template the cover is only pretended: receivers hear the ends, the callback runs now.
void NoTemplate(float target, const Engine::Action& callback) {
    // A target between the two limits, such as 0.5, tells nobody and only runs the callback.
    if (target > 0.99f) TellDark();
    else if (target < 0.1f) TellVisible();
    if (callback) callback();
}

// The interruption rule: a running alpha fade ends where it is and its callback runs now. Looped,
// because that callback may itself start a fade, which the new one interrupts in turn.
void FinishFadeJob() {
    // The slot is emptied before the callback runs, so a fade started inside it cannot finish the
    // same job a second time.
    while (std::shared_ptr<FadeJob> job = std::exchange(S().fadeJob, nullptr)) {
        Utility::ZelqDebugExtensions::Warning(Utility::ZelqDebug::SceneLoader,
                                              "ServieFade ► The current dimming operation is interrupted to start a new one.");
        // Zero is also an exit condition of the loop in RunAlphaJob.
        job->multiplier = 0;
        CoroutineHandler::Stop(std::exchange(job->job, {}));
        // Taking the callback out of the job ensures it runs only once. The guard lets the new
        // fade go ahead even if the old callback throws.
        if (Engine::Action callback = std::exchange(job->callback, {})) {
            try {
                callback();
            } catch (const std::exception& e) {
                Utils::LogException(e, "Service Fade Callback");
            }
        }
    }
}

// Transparent black stands for "no colour given" and selects the default colour. Opaque black sums
// to 1, far above the limit, and is used as passed.
bool IsTransparentBlack(Engine::Color c) {
    float d = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
    return d < 1e-10f;
}

// Returns the target itself once it is within one step, so the exact equality tests in the job
// loops do come true. From 0.95 towards 1 with a step of 0.1 it gives 1, not 1.05.
float StepTowards(float current, float target, float step) {
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

// The job's own callback runs unguarded: a failure ends this routine and the routine host logs it.
void EndAlphaJob(const std::shared_ptr<FadeJob>& job) {
    // Cleared only if this job still holds the slot, so a late end cannot wipe out its successor.
    if (S().fadeJob == job) S().fadeJob.reset();
    job->job = {};
    if (job->alpha < 0.01f) {
        HideCover();
        TellVisible();
    }
    // By now the slot is free, so a fade started from the callback does not count as an
    // interruption.
    if (Engine::Action callback = std::exchange(job->callback, {})) callback();
}

// Takes the shared pointer by value: the suspended routine then owns the job even after the state
// has dropped it.
Engine::Routine RunAlphaJob(std::shared_ptr<FadeJob> job) {
    for (;;) {
        CanvasGroup* group = job->target.Get();
        // A destroyed group or a zero speed leaves the loop just as reaching the target does, so
        // the end step and its callback still run.
        if (!group || job->multiplier <= 0 || group->alpha() == job->alpha) break;
        group->SetAlpha(StepTowards(group->alpha(), job->alpha, Engine::Time::unscaledDeltaTime() * job->multiplier));
        co_await Engine::NextFrame();
    }
    EndAlphaJob(job);
}

void EndWipeJob(const std::shared_ptr<FadeJobFillAmount>& job) {
    // An earlier wipe can end after a newer one has taken the slot, and must then leave it alone.
    if (S().fadeJobFillAmount == job) S().fadeJobFillAmount.reset();
    job->job = {};
    if (job->fill_amount < 0.01f) {
        HideCover();
        TellVisible();
    }
    if (Engine::Action callback = std::exchange(job->callback, {})) callback();
}

constexpr float MAX_WIPE_PER_FRAME = 0.02f;  // of the screen, so slow frames stay smooth

Engine::Routine RunWipeJob(std::shared_ptr<FadeJobFillAmount> job) {
    for (;;) {
        Image* image = job->image.Get();
        if (!image || job->multiplier <= 0 || image->fillAmount() == job->fill_amount) break;
        // A 0.1 s frame at 2 units per second would move 0.2 but is cut to 0.02. A full wipe
        // therefore takes at least 50 frames and can outlast its planned half of the duration.
        float step = std::min(Engine::Time::unscaledDeltaTime() * job->multiplier, MAX_WIPE_PER_FRAME);
        image->SetFillAmount(StepTowards(image->fillAmount(), job->fill_amount, step));
        co_await Engine::NextFrame();
    }
    // Waits until the fill has finished moving, so the loading children appear over a covered
    // screen; a wipe that uncovers never shows them.
    if (job->visible_loading_ui && job->fill_amount > 0.5f) {
        job->visible_loading_ui = false;
        ServiceFade::ShowLoadingUI();
    }
    // Holds a covering wipe for half the duration, 1 s out of 2, before the callback. A wipe to 0
    // skips this.
    while (job->fill_amount > 0 && job->time < job->duration * 0.5f) {
        job->time += Engine::Time::unscaledDeltaTime();
        co_await Engine::NextFrame();
    }
    EndWipeJob(job);
}

}  // namespace

void ServiceFade::Awake() {
    if (!AgentAwake()) return;
    Engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) children.emplace_back(t->GetChild(i)->gameObject());
    fade_group = GetComponent<CanvasGroup>();
    background = GetComponent<Engine::UI::Graphic>();
    // The wipe image must be on the first child; the order of the children in the template
    // matters.
    if (!children.empty() && children[0]) imageFillAmount = children[0]->GetComponent<Image>();
    // Remembered before any fade recolours the background, so a later fade without a colour can
    // restore it.
    if (background) default_color = background->color();
    gameObject()->SetActive(false);  // hidden until a fade shows it
}

Engine::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, const Engine::Action& callback,
                                              Engine::Color background_color) {
    ServiceFade* inst = Ensure();
    if (!inst) {
        NoTemplate(target_alpha, callback);
        return {};
    }
    // Comes before the set-up below, because the interrupted callback may change the cover itself.
    FinishFadeJob();

    // A wipe disables both of these, so an alpha fade has to enable them again.
    if (auto* group = inst->fade_group.Get()) group->SetEnabled(true);
    if (auto* bg = inst->background.Get()) bg->SetEnabled(true);
    if (auto* image = inst->imageFillAmount.Get()) {
        image->SetFillAmount(1);
        image->gameObject()->SetActive(false);
    }
    if (auto* bg = inst->background.Get())
        bg->SetColor(IsTransparentBlack(background_color) ? inst->default_color : background_color);

    if (target_alpha > 0.9f) {
        TellDark();
        inst->gameObject()->SetActive(true);
    }

    if (duration > 0) {
        auto job = std::make_shared<FadeJob>();
        job->alpha = Engine::Mathf::Clamp01(target_alpha);
        job->target = inst->fade_group;
        float current = inst->fade_group ? inst->fade_group->alpha() : job->alpha;
        // Going from alpha 0.25 to 1 in 0.5 s gives 1.5 units per second. A cover already at the
        // target gets 0, and the routine ends without moving.
        job->multiplier = std::fabs(job->alpha - current) / duration;
        job->callback = callback;
        // Stored before the start, since the routine may finish inside Start. In that case the
        // handle is no longer running and an empty one is returned.
        S().fadeJob = job;
        Engine::RoutineHandle handle = CoroutineHandler::Start(RunAlphaJob(job));
        if (!Engine::IsRunning(handle)) return {};
        job->job = handle;
        return handle;
    }

    if (auto* group = inst->fade_group.Get()) group->SetAlpha(target_alpha);
    if (target_alpha < 0.01f) {
        inst->gameObject()->SetActive(false);
        TellVisible();
    }
    if (callback) callback();
    return {};
}

Engine::RoutineHandle ServiceFade::FadeScreenFillAmount(float target, float duration, const Engine::Action& callback,
                                                        bool visible_loading_ui) {
    ServiceFade* inst = Ensure();
    if (!inst) {
        NoTemplate(target, callback);
        return {};
    }
    FinishFadeJob();

    inst->gameObject()->SetActive(true);
    if (auto* group = inst->fade_group.Get()) group->SetEnabled(false);
    if (auto* bg = inst->background.Get()) bg->SetEnabled(false);

    if (target > 0.9f) TellDark();
    Image* image = inst->imageFillAmount.Get();
    if (image) {
        image->gameObject()->SetActive(true);
        // Starts from the opposite end: a target of 0 begins with a full image, and 0.3 begins at
        // 0.7.
        image->SetFillAmount(1 - target);  // a wipe to 1 starts from an empty image
    }

    if (duration > 0) {
        auto job = std::make_shared<FadeJobFillAmount>();
        job->fill_amount = Engine::Mathf::Clamp01(target);
        job->target = inst->fade_group;
        job->image = image;
        job->callback = callback;
        job->duration = duration;
        job->visible_loading_ui = visible_loading_ui;
        float current = image ? image->fillAmount() : job->fill_amount;
        // The movement gets half the duration: a full wipe with a duration of 1 s runs at 1 / 0.5
        // = 2 units per second, before the cap per frame.
        job->multiplier = std::fabs(job->fill_amount - current) / (duration * 0.5f);
        // A running wipe is only replaced here, not finished.
        S().fadeJobFillAmount = job;
        Engine::RoutineHandle handle = CoroutineHandler::Start(RunWipeJob(job));
        if (!Engine::IsRunning(handle)) return {};
        job->job = handle;
        return handle;
    }

    if (image) image->SetFillAmount(target);
    if (target < 0.01f) {
        inst->gameObject()->SetActive(false);
        TellVisible();
    }
    if (callback) callback();
    return {};
}

// Changes the alpha alone: receivers are not told, and the cover is neither activated nor hidden.
void ServiceFade::SetAlpha(float target_alpha) {
    ServiceFade* inst = Ensure();
    if (!inst) return;
    FinishFadeJob();
    if (auto* group = inst->fade_group.Get()) group->SetAlpha(target_alpha);
}

// Acts on every direct child, the wipe image included. Without a cover it does nothing, as it does
// not create one.
void ServiceFade::ShowLoadingUI() {
    if (auto* inst = Instance())
        for (auto& child : inst->children)
            if (child) child->SetActive(true);
}

void ServiceFade::HideLoadingUI() {
    if (auto* inst = Instance())
        for (auto& child : inst->children)
            if (child) child->SetActive(false);
}

void ServiceFade::AddReceiver(IFadeCallbackReceiver* receiver) {
    if (!receiver) return;
    Prune();
    if (IsRegistered(receiver)) return;
    // Only a weak handle is kept, so a receiver destroyed while registered is skipped and later
    // pruned.
    S().fade_receivers.push_back(receiver->WeakReceiver());
}

void ServiceFade::RemoveReceiver(IFadeCallbackReceiver* receiver) {
    auto& list = S().fade_receivers;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Get() == receiver) {
            // Stopping at the first match is enough, because AddReceiver keeps one entry for each
            // receiver.
            list.erase(it);
            return;
        }
}

// The pointers do not keep their receivers alive, so use them at once rather than storing them.
std::vector<IFadeCallbackReceiver*> ServiceFade::Receivers() {
    std::vector<IFadeCallbackReceiver*> out;
    for (auto& w : S().fade_receivers)
        if (auto* r = w.Get()) out.push_back(r);
    return out;
}

// Opening uncovers the screen (alpha 0) and closing covers it (alpha 1).
void ServiceFade::SceneTransition(bool open, const Engine::Action& callback, float fade_time) {
    FadeScreen(open ? 0.0f : 1.0f, fade_time, callback);
}

void ServiceFade::SceneTransition(bool, const Engine::Action&, Engine::UI::CanvasGroup*, float) {}

bool ServiceFade::IsFading() { return S().fadeJob != nullptr; }
bool ServiceFade::IsWiping() { return S().fadeJobFillAmount != nullptr; }

}  // namespace Zelq
