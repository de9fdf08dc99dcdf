#pragma once
// The full-screen cover that hides the screen while a scene is switched: an alpha fade of a
// coloured layer, or a fill wipe of an image. The template's child objects double as the loading
// interface shown while the screen is covered. Every fade steps on unscaled time, so it runs at
// the same speed during a pause. Receivers hear when the screen begins to get dark (a target above
// 0.9) and when it is fully visible again (a fade that ends below 0.01). Main thread only.
//
// Made on first use from the interface template "FadeScreen", placed first under the service
// canvas: a root with a canvas group and a graphic (the coloured layer), whose first child carries
// the wipe image. Without the template every fade just tells the receivers and calls back at once.
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/fade/IFadeCallbackReceiver.h"
#include "framework/services/AgentObject.h"

namespace Zelq {

class ServiceFade : public AgentObject<ServiceFade> {
public:
    static constexpr const char* PREFAB_PATH = "FadeScreen";

    // Alpha fade to `target_alpha` (0..1) in `duration` seconds of real time. A transparent black
    // `background_color` (the default) keeps the template's colour. The first step runs inside this
    // call; the handle is empty when the fade already ended there. Starting any fade first finishes
    // a running alpha fade, whose callback then runs at once.
    static Engine::RoutineHandle FadeScreen(float target_alpha, float duration, const Engine::Action& callback,
                                            Engine::Color background_color = {0, 0, 0, 0});
    // Wipe to `target` (0..1 of the screen covered) in about `duration` seconds: half the duration
    // to fill, at most 0.02 of the screen per frame, then half the duration held at the target.
    // With `visible_loading_ui` the loading interface appears once a wipe above one half has filled.
    static Engine::RoutineHandle FadeScreenFillAmount(float target, float duration, const Engine::Action& callback,
                                                      bool visible_loading_ui);
    // Sets the cover's alpha at once; activates nothing, tells nobody.
    static void SetAlpha(float target_alpha);
    // Switch every child object of the cover on or off; they never make the cover.
    static void ShowLoadingUI();
    static void HideLoadingUI();

    static void AddReceiver(IFadeCallbackReceiver* receiver);  // once; in order of registration
    static void RemoveReceiver(IFadeCallbackReceiver* receiver);
    // The live receivers, in registration order.
    [[nodiscard]] static std::vector<IFadeCallbackReceiver*> Receivers();
    template <class T>
    [[nodiscard]] static T* FindReceiver() {
        for (auto* r : Receivers())
            if (auto* t = Engine::TypeCast<T>(r)) return t;
        return nullptr;
    }
    template <class T>
    static void RemoveReceiver() {
        for (auto* r : Receivers())
            if (Engine::TypeCast<T>(r)) RemoveReceiver(r);
    }

    // FadeScreen(open ? 0 : 1, fade_time, callback).
    static void SceneTransition(bool open, const Engine::Action& callback, float fade_time);
    // Does nothing.
    static void SceneTransition(bool open, const Engine::Action& callback, Engine::UI::CanvasGroup* fade_group, float fade_time);

    // Whether an alpha fade or a wipe is running.
    [[nodiscard]] static bool IsFading();
    [[nodiscard]] static bool IsWiping();

    // Captured once, when the instance is made.
    Engine::Ref<Engine::UI::CanvasGroup> fade_group;
    std::vector<Engine::Ref<Engine::GameObject>> children;
    Engine::Ref<Engine::UI::Graphic> background;
    Engine::Ref<Engine::UI::Image> imageFillAmount;
    Engine::Color default_color;

    void Awake() override;
};

}  // namespace Zelq
