/*
 * Shows the parental gate on a canvas of its own and reports the outcome through a single
 * callback. The canvas is found by name and built only when that lookup fails, while each call
 * instantiates a new pop-up under it.
 */
#include "app/AdsParentalGate.h"

#include "content/scenes/SceneKit.h"
#include "content/templates/ShellTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "shell/gate/ParentalGate.h"

namespace App {
namespace {
// Above the ads service's own overlay, which lies above everything else.
constexpr int GATE_SORTING_ORDER = 32768;
constexpr const char* GATE_CANVAS = "AdsParentalGateCanvas";
}  // namespace

void OpenParentalGateForAds(std::function<void(bool passed)> done) {
    auto* canvas = Engine::GameObject::Find(GATE_CANVAS);
    if (!canvas) {
        canvas = Content::SceneKit::MakeCanvas(GATE_CANVAS, GATE_SORTING_ORDER)->gameObject();
        Engine::DontDestroyOnLoad(canvas);
    }
    auto* root = Engine::Resources::Instantiate(Content::Templates::PARENT_GATE_TEMPLATE, canvas->transform());
    auto* popup = root ? root->GetComponent<ParentCheckPopup>() : nullptr;
    // Catches both a null root and a root without the pop-up component. In the second case the
    // useless instance is destroyed, and `done(false)` runs before this function returns.
    if (!popup) {
        Engine::Log::Warning("Ads: the parental gate template is missing; the tap on the ad stays in the program");
        if (root) Engine::Destroy(root);
        done(false);
        return;
    }
    popup->SetSucessAction([done] { done(true); });
    popup->SetFailAction([done] { done(false); });
    popup->Show();
}

}  // namespace App
