#pragma once
// The framework's modal dialog, made from the interface template "WarningPanel" under the service
// canvas. Its parts are set up fluently and each setter returns the panel:
//
//   WarningPanel::Show("Saved!", false, true)->SetTitle("Done")->OnAccept(onOk, true)->HideMessage(3);
//
// Index: opening (Show and the ready-made dialogs), setters, progress, closing, ordered views.
//
// Open panels form a stack: the newest is the current one, which the static Hide() closes. Opening
// a new panel never closes the older one, and closing the current panel makes the newest panel
// still open current again, so every panel on screen stays reachable by Hide(). Without the
// template the panel is an inert placeholder on the service host whose setters do nothing.
// Closing and the timed close run on real time, so dialogs work while the game is paused.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/PanelAnimator.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/localization/Languages.h"
#include "framework/services/AgentObject.h"
#include "framework/views/IOrderedView.h"

namespace Zelq {

class WarningPanel : public AgentObject<WarningPanel>, public IOrderedView, public Engine::UI::IPointerClickHandler {
public:
    static constexpr const char* PREFAB_PATH = "WarningPanel";
    static constexpr const char* NO_CONNECTION_PICTURE = "Nointernet";
    static constexpr float CLOSE_SECONDS = 0.5f;   // real seconds from "Hide" to the object's destruction
    static constexpr float CLOSE_DELAY_OFF = -10;  // close_delay at or below this means no timed close

    using ToggleAction = Engine::Delegate<bool>;

    // ---- Opening ---------------------------------------------------------------------------
    // A new panel, current from now on. Beneath the screen fade (first child of the service canvas)
    // unless `layer_above_fade`; beneath it and `isOrderedView`, it joins the ordered views on top.
    static WarningPanel* Show(bool layer_above_fade, bool isOrderedView);
    static WarningPanel* Show(const std::string& message, bool layer_above_fade, bool isOrderedView);
    // Ready-made dialogs, in Russian when the current language is Russian, else in English (the
    // please-wait text speaks ten languages).
    static WarningPanel* ShowUpdateApplication();
    // Returns the current panel unchanged when there is one.
    static WarningPanel* ShowWarningTryLater(bool layer_above_fade, bool isOrderedView);
    static WarningPanel* ShowPleaseWait(bool layer_above_fade, bool externalLink);
    static WarningPanel* ShowNoConnection(bool layer_above_fade, bool isOrderedView);
    // Closes the current panel, if any.
    static void Hide();
    [[nodiscard]] static bool IsShown();
    // The current panel, or nullptr.
    [[nodiscard]] static WarningPanel* Current();
    // The service registration is the current panel.
    [[nodiscard]] static WarningPanel* Instance() { return Current(); }

    [[nodiscard]] static std::string PleaseWaitText(Languages::Language lang);

    // ---- Setters (each does nothing on the placeholder unless said otherwise) ---------------
    WarningPanel* SetTitle(const std::string& message);
    WarningPanel* SetMessage(const std::string& message);
    // A tap on the picture presses the accept button. Blinking runs the alpha between its value
    // and 0.25 (or 1), one second per leg, on real time.
    WarningPanel* SetImage(std::shared_ptr<Engine::Sprite> sprite, bool isBlinking);
    WarningPanel* OnAccept(const Engine::Action& on_accept, bool close_on_accept);
    WarningPanel* OnCancel(const Engine::Action& on_cancel, bool cloase_on_cancel);
    // Also on the placeholder: what a tap on the panel's own background does.
    WarningPanel* OnFadeClick(const Engine::Action& on_fade_click, bool close_on_click);
    // An empty label hides the check box. Earlier listeners of the check box are dropped.
    WarningPanel* SetToggle(const std::string& toggle_message, const ToggleAction& on_toggle, bool def_value);
    WarningPanel* SetEndlessProgress(bool with_rotation);
    // Also on the placeholder: closes after `delay` seconds of real time (0: on the next frame).
    WarningPanel* HideMessage(float delay);

    // False on the placeholder; else true with the check box's state in `value`.
    bool TryGetToggleValue(bool& value) const;
    // A determinate fill 0..1; stops the endless animation. Failures are logged, the panel stays.
    void SetProgress(float percent);
    void HideProgressIndicator();
    // Closes the panel: "Hide" now, destruction after CLOSE_SECONDS of real time. Twice does nothing.
    void HideMessage();

    [[nodiscard]] bool IsPlaceholder() const { return is_empty_prefab; }
    [[nodiscard]] bool IsDisposed() const { return disposed; }

    // ---- Template fields (set by the template builder; the optional parts start inactive) ---
    Engine::Ref<Engine::PanelAnimator> animator;  // optional: receives "Show" and "Hide"
    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::UI::Text> tigle_text;
    Engine::Ref<Engine::UI::Text> warning_text;
    Engine::Ref<Engine::UI::Toggle> toggle;
    Engine::Ref<Engine::UI::Text> toggle_text;
    Engine::Ref<Engine::UI::Image> image;
    Engine::Ref<Engine::UI::Image> process_indicator;  // optional
    Engine::Ref<Engine::UI::Button> accept_button;
    Engine::Ref<Engine::UI::Button> cancel_button;

    // State.
    Engine::Event<> click_on_fade;
    bool is_empty_prefab = false;
    bool endless_process_enabled = false;
    float close_delay = -20;  // seconds left before the timed close
    bool disposed = false;

    // The fill of the endless indicator: rises 0..1 and falls back over two seconds of real time,
    // flipping the indicator horizontally at each end.
    class EndlessIndicatorAction {
    public:
        explicit EndlessIndicatorAction(Engine::UI::Image* image) : fillImage(image) {}
        Engine::Ref<Engine::UI::Image> fillImage;
        // One frame's step; never ends.
        bool MoveNext();
        [[nodiscard]] static float FillAt(float unscaledTime);
    };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnVisibilityChanged(bool visible) override;
    void OnPointerClick(Engine::UI::PointerEventData& e) override;

protected:
    WarningPanel() = default;  // the concrete component is Linker::WarningPanel

private:
    void Register();
    void Unregister();
    void SetTrigger(const char* trigger);
    void StopEndless();
    void StartEndlessRoutine();
    void CloseAction() { HideMessage(); }
    [[nodiscard]] Engine::Action CloseDelegate() { return Engine::Action::Bind(this, &WarningPanel::CloseAction); }
    static WarningPanel* MakePlaceholder();

    bool m_Ordered = false;
    Engine::Action m_ClickImage;
};

}  // namespace Zelq
