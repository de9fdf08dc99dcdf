/*
 * Builds dialogs from a template, configures them through chained setters and closes them after a
 * hide animation. Show creates a new panel each time; OpenPanels lists them by age, and Current
 * picks the newest that is not disposed. A delayed close and Hide both end in HideMessage, which
 * sets disposed once and destroys the panel later. Panels beneath the fade can also join
 * OrderedViewsManager, which then switches them through OnVisibilityChanged. If no template panel
 * can be made, a flagged placeholder takes its place.
 */
#include "framework/warnings/WarningPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/system/OpenUrl.h"
#include "framework/clicks/PointerClickBase.h"
#include "framework/warnings/EndlessRotation.h"
#include "framework/coroutines/DelayedCallHandler.h"
#include "framework/coroutines/DoSmoothInstruction.h"
#include "framework/debug/CatchedException.h"
#include "framework/layout/Linker.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/views/OrderedViewsManager.h"
#include "framework/warnings/BuiltinPictures.h"

namespace Zelq {
namespace {
// Every panel that is open, oldest first; the newest one that is not closing is the current one.
std::vector<Engine::Ref<WarningPanel>>& OpenPanels() {
    static Engine::ClassWide<std::vector<Engine::Ref<WarningPanel>>> panels;
    return *panels;
}

bool IsRussian() { return Languages::GetLanguage() == Languages::Language::Russian; }

// The action is taken by value so that it lives in the coroutine frame; a reference would outlive
// the temporary made in StartEndlessRoutine.
Engine::Routine RunEndless(WarningPanel::EndlessIndicatorAction action) {
    while (action.MoveNext()) co_await Engine::NextFrame();
}
}  // namespace

// ---- Opening -------------------------------------------------------------------------------

WarningPanel* WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
    WarningPanel* p = nullptr;
    if (Engine::Resources::HasTemplate(PREFAB_PATH)) {
        // Beneath the fade means first under the service canvas; above it means last.
        if (auto* go = ServiceContainer::InstantiateUI(PREFAB_PATH, !layer_above_fade)) {
            p = go->GetComponent<WarningPanel>();
            if (!p) {
                Engine::Log::Error("Zelq.WarningPanel: the template carries no panel component");
                Engine::DestroyImmediate(go);
            }
        }
    } else {
        Engine::Log::Warning(std::string("Zelq.WarningPanel: Prefab not found to path ") + PREFAB_PATH);
    }
    // Covers a missing template, a failed instantiation and a template without the component, so
    // chained setters still get an object.
    if (!p) return MakePlaceholder();
    p->Register();  // Awake did it already unless an outer build scope holds it back
    // A panel above the fade is not added to the stack, even with isOrderedView set. Order 0
    // places the panel one above the top, say 4 over 3, so the ordered views below are hidden.
    if (!layer_above_fade && isOrderedView) {
        p->m_Ordered = true;
        OrderedViewsManager::AddView(p, 0);
    }
    p->SetTrigger("Show");
    return p;
}

WarningPanel* WarningPanel::Show(const std::string& message, bool layer_above_fade, bool isOrderedView) {
    return Show(layer_above_fade, isOrderedView)->SetMessage(message);
}

WarningPanel* WarningPanel::MakePlaceholder() {
    auto* p = ServiceContainer::AddComponent<Linker::WarningPanel>();
    p->is_empty_prefab = true;
    // Registered like a real panel, so IsShown reports it and Hide can remove it.
    p->Register();
    return p;
}

WarningPanel* WarningPanel::ShowUpdateApplication() {
    const bool ru = IsRussian();
    WarningPanel* p = Show(true, false)
                          ->SetMessage(ru ? "Пожалуйста, обновите игру!" : "Please update!")
                          ->SetTitle(ru ? "Вышло важное обновление!" : "Update is available!");
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        p->OnAccept([] { Engine::System::OpenUrl(ConstSettings::GetApplicationMarketURL()); }, false);
    } else {
        p->OnAccept({}, true);
    }
    return p;
}

WarningPanel* WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
    // An open panel is returned as it is, with its own text and neither argument applied, so
    // repeated failures do not pile up dialogs. Setters chained by the caller then change that
    // panel.
    if (auto* current = Current()) return current;
    return Show(IsRussian() ? "Ой, что-то сломалось. Пожалуйста, повторите попытку позже."
                            : "Oh, something broken. Please try again later.",
                layer_above_fade, isOrderedView);
}

std::string WarningPanel::PleaseWaitText(Languages::Language lang) {
    using L = Languages::Language;
    switch (lang) {
        case L::Arabic: return "ارجوك انتظر";
        case L::Chinese: return "请耐心等待";
        case L::French: return "S'il vous plaît, attendez";
        case L::German: return "Warten Sie mal";
        case L::Italian: return "Attendere prego";
        case L::Polish: return "Proszę czekać";
        case L::Portuguese: return "Por favor aguarde";
        case L::Russian: return "Пожалуйста, подождите";
        case L::Spanish: return "Por favor espera";
        default: return "Please wait";
    }
}

WarningPanel* WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
    return Show(PleaseWaitText(Languages::GetLanguage()), layer_above_fade, externalLink)
        ->SetEndlessProgress(true)
        ->OnFadeClick({}, true);
}

WarningPanel* WarningPanel::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
    return Show(layer_above_fade, isOrderedView)->SetImage(BuiltinPictures::Get(NO_CONNECTION_PICTURE), true);
}

void WarningPanel::Hide() {
    if (auto* current = Current()) current->HideMessage();
}

bool WarningPanel::IsShown() { return Current() != nullptr; }

WarningPanel* WarningPanel::Current() {
    auto& open = OpenPanels();
    // Entries of destroyed panels are dropped first. The walk from the back skips closing panels,
    // so IsShown can be false while one is still on screen; with A open and a newer B closing, A
    // is current.
    std::erase_if(open, [](const Engine::Ref<WarningPanel>& r) { return !r; });
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!(*it)->disposed) return it->Get();
    return nullptr;
}

void WarningPanel::Register() {
    // Removing before appending keeps one entry per panel and moves a panel registered again to
    // the newest place, which makes it the current one.
    Unregister();
    OpenPanels().push_back(this);
}

void WarningPanel::Unregister() {
    std::erase_if(OpenPanels(), [this](const Engine::Ref<WarningPanel>& r) { return !r || r.Get() == this; });
}

// ---- Setters -------------------------------------------------------------------------------

WarningPanel* WarningPanel::SetTitle(const std::string& message) {
    if (is_empty_prefab) return this;
    if (auto* t = tigle_text.Get()) {
        t->gameObject()->SetActive(true);
        t->SetText(message);
    }
    return this;
}

WarningPanel* WarningPanel::SetMessage(const std::string& message) {
    if (is_empty_prefab) return this;
    if (auto* t = warning_text.Get()) {
        t->gameObject()->SetActive(true);
        t->SetText(message);
    }
    return this;
}

WarningPanel* WarningPanel::SetImage(std::shared_ptr<Engine::Sprite> sprite, bool isBlinking) {
    if (is_empty_prefab) return this;
    auto* img = image.Get();
    if (!img) return this;
    img->gameObject()->SetActive(true);
    img->SetSprite(std::move(sprite));

    auto* handler = img->gameObject()->GetComponent<PointerClickHandler>();
    if (!handler) handler = img->gameObject()->AddComponent<Linker::PointerClickHandler>();
    // Looks the accept button up at the time of the tap, so listeners added by a later OnAccept
    // run as well. The Ref makes a tap after the panel's end do nothing.
    if (!m_ClickImage) {
        Engine::Ref<WarningPanel> self = this;
        m_ClickImage = [self] {
            if (auto* p = self.Get())
                if (auto* accept = p->accept_button.Get()) accept->onClick.Invoke();
        };
    }
    PointerClickHandler::ClickAction onImage =
        PointerClickHandler::ClickAction::Keyed(this, 1, [press = m_ClickImage](Engine::UI::PointerEventData&) { press(); });
    // The key lets the earlier listener be matched, so calling SetImage twice does not make one
    // tap press accept twice.
    handler->click.RemoveListener(onImage);
    handler->click.AddListener(onImage);

    if (isBlinking) {
        const float a = img->color().a;
        // The blink needs two different ends: an opaque picture goes from 1 down to 0.25, any
        // other, say 0.4, up to 1.
        const float b = std::abs(a - 1.0f) < 1e-4f ? 0.25f : 1.0f;
        Engine::Ref<Engine::UI::Image> target = img;
        DoSmoothInstruction blink(a, b, 1.0f, Engine::Delegate<float>([target](float alpha) {
                                      if (auto* i = target.Get()) {
                                          Engine::Color c = i->color();
                                          c.a = alpha;
                                          i->SetColor(c);
                                      }
                                  }));
        blink.SetUnscaleTime(true).SetLoop(-1, true);
        Engine::Routine routine = blink.Run();
        Engine::StartRoutine(this, std::move(routine));
    }
    return this;
}

WarningPanel* WarningPanel::OnAccept(const Engine::Action& on_accept, bool close_on_accept) {
    if (is_empty_prefab) return this;
    auto* button = accept_button.Get();
    if (!button) return this;
    button->gameObject()->SetActive(true);
    button->onClick.AddListener(on_accept);
    if (close_on_accept) {
        // Removing first leaves a single close listener after repeated calls and adds it after
        // on_accept. Passing false later does not take an earlier one away.
        button->onClick.RemoveListener(CloseDelegate());
        button->onClick.AddListener(CloseDelegate());
    }
    return this;
}

WarningPanel* WarningPanel::OnCancel(const Engine::Action& on_cancel, bool cloase_on_cancel) {
    if (is_empty_prefab) return this;
    auto* button = cancel_button.Get();
    if (!button) return this;
    button->gameObject()->SetActive(true);
    button->onClick.AddListener(on_cancel);
    if (cloase_on_cancel) {
        button->onClick.RemoveListener(CloseDelegate());
        button->onClick.AddListener(CloseDelegate());
    }
    return this;
}

WarningPanel* WarningPanel::OnFadeClick(const Engine::Action& on_fade_click, bool close_on_click) {
    // Unlike the buttons, the background loses its close listener on each call, so false here
    // undoes an earlier true.
    click_on_fade.RemoveListener(CloseDelegate());
    click_on_fade.AddListener(on_fade_click);
    if (close_on_click) click_on_fade.AddListener(CloseDelegate());
    return this;
}

WarningPanel* WarningPanel::SetToggle(const std::string& toggle_message, const ToggleAction& on_toggle, bool def_value) {
    if (is_empty_prefab) return this;
    auto* t = toggle.Get();
    if (!t) return this;
    // An empty text only hides the toggle: its listeners and value stay, and TryGetToggleValue
    // still reads it.
    if (toggle_message.empty()) {
        t->gameObject()->SetActive(false);
        return this;
    }
    t->gameObject()->SetActive(true);
    if (auto* label = toggle_text.Get()) label->SetText(toggle_message);
    // Old listeners go before the default is set and the new one comes after it, so neither hears
    // the default as if the user had chosen it.
    t->onValueChanged.RemoveAllListeners();
    t->SetIsOn(def_value);
    t->onValueChanged.AddListener(on_toggle);
    return this;
}

WarningPanel* WarningPanel::SetEndlessProgress(bool with_rotation) {
    // A second call while the indicator runs changes nothing, with_rotation included; two routines
    // would both drive the same fill and scale.
    if (is_empty_prefab || endless_process_enabled) return this;
    auto* indicator = process_indicator.Get();
    if (!indicator) return this;
    indicator->gameObject()->SetActive(true);
    if (with_rotation && !indicator->gameObject()->GetComponent<EndlessRotation>())
        indicator->gameObject()->AddComponent<EndlessRotation>();
    StartEndlessRoutine();
    endless_process_enabled = true;
    return this;
}

WarningPanel* WarningPanel::HideMessage(float delay) {
    close_delay = delay;
    return this;
}

// ---- Progress ------------------------------------------------------------------------------

bool WarningPanel::EndlessIndicatorAction::MoveNext() {
    auto* img = fillImage.Get();
    if (!img) return false;
    const float fill = FillAt(Engine::Time::unscaledTime());
    img->SetFillAmount(fill);
    if (fill < 0.01f || fill > 0.99f) {
        const Engine::Vector3 s = img->transform()->localScale();
        img->transform()->SetLocalScale({-s.x, 1, 1});
    }
    return true;
}

float WarningPanel::EndlessIndicatorAction::FillAt(float time) {
    // Folds time into the range 0 to 2 and makes a triangle wave of it: 0 gives 0, 1 gives 1, and
    // 2.5 folds to 0.5 and gives 0.5. One rise and fall takes 2 seconds.
    const float t = time - 2.0f * std::floor(time / 2.0f);
    return 1.0f - std::abs(t - 1.0f);
}

void WarningPanel::StartEndlessRoutine() {
    Engine::Routine routine = RunEndless(EndlessIndicatorAction(process_indicator.Get()));
    Engine::StartRoutine(this, std::move(routine));
}

void WarningPanel::StopEndless() {
    if (!endless_process_enabled) return;
    // Removed immediately, so a SetEndlessProgress call right afterwards does not find the old
    // component and skip adding one.
    if (auto* indicator = process_indicator.Get())
        if (auto* spin = indicator->gameObject()->GetComponent<EndlessRotation>()) Engine::DestroyImmediate(spin);
    Engine::StopAllRoutines(this);
    endless_process_enabled = false;
}

void WarningPanel::SetProgress(float percent) {
    if (is_empty_prefab) return;
    try {
        // A running endless routine would overwrite the fixed fill on its next step.
        StopEndless();
        auto* indicator = process_indicator.Get();
        if (!indicator) throw Engine::NullReferenceException();
        indicator->gameObject()->SetActive(true);
        indicator->SetFillAmount(percent);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Warning Panel progress");
    }
}

void WarningPanel::HideProgressIndicator() {
    auto* indicator = process_indicator.Get();
    if (!indicator) return;
    StopEndless();
    indicator->gameObject()->SetActive(false);
}

bool WarningPanel::TryGetToggleValue(bool& value) const {
    if (is_empty_prefab) return false;
    auto* t = toggle.Get();
    // A panel without a toggle answers true with value false; a placeholder answers false and
    // leaves value as it was.
    value = t && t->isOn();
    return true;
}

// ---- Closing -------------------------------------------------------------------------------

void WarningPanel::HideMessage() {
    if (disposed) return;
    // Set before the closing work, so a second request returns at once and Current stops offering
    // this panel during its hide animation.
    disposed = true;
    if (is_empty_prefab) {
        OrderedViewsManager::RemoveView(this);
        Unregister();
        // Only the component is destroyed, because the object it sits on belongs to the service
        // container.
        Engine::Destroy(this);
        return;
    }
    SetTrigger("Hide");
    Engine::Ref<WarningPanel> self = this;
    // An ordered panel keeps its stack place during the wait, so views below stay hidden until the
    // animation is over. Leaving the stack before destruction avoids the lost-view warning.
    DelayedCallHandler::DelayedCall(
        [self] {
            if (auto* p = self.Get()) {
                if (p->m_Ordered) OrderedViewsManager::RemoveView(p);
                Engine::Destroy(p->gameObject());
            }
        },
        CLOSE_SECONDS, true);
}

void WarningPanel::Update() {
    if (close_delay <= CLOSE_DELAY_OFF) return;
    // Count first, so a delay of 0 closes on the next frame.
    close_delay -= Engine::Time::unscaledDeltaTime();
    // Later frames may get here again while the object waits for destruction; HideMessage ignores
    // them through disposed.
    if (close_delay < 0) HideMessage();
}

void WarningPanel::Awake() { Register(); }

// Also covers a panel destroyed without HideMessage, such as with its scene. After a normal close
// the stack no longer holds it and RemoveView finds nothing.
void WarningPanel::OnDestroy() {
    Unregister();
    if (m_Ordered) OrderedViewsManager::RemoveView(this);
}

// ---- Ordered views and taps ----------------------------------------------------------------

void WarningPanel::OnVisibilityChanged(bool visible) {
    Engine::GameObject* go = gameObject();
    if (is_empty_prefab || !go || go->IsDestroying()) return;
    // A new panel is already active when AddView first reports it visible, so only a real
    // reactivation replays the trigger here and restarts the indicator.
    const bool wasActive = go->activeSelf();
    go->SetActive(visible);
    if (!visible) return;
    if (!disposed) Register();
    if (!wasActive) {
        SetTrigger("Show");
        // Deactivation stopped the indicator's routine.
        if (endless_process_enabled) StartEndlessRoutine();
    }
}

void WarningPanel::OnPointerClick(Engine::UI::PointerEventData& e) {
    // Taps on the dialog body bubble up here too; only the background itself counts.
    if (e.pointerPressRaycast() && e.pointerPressRaycast() != gameObject()) return;
    click_on_fade.Invoke();
}

void WarningPanel::SetTrigger(const char* trigger) {
    if (auto* a = animator.Get()) a->SetTrigger(trigger);
}

}  // namespace Zelq
