/*
 * Registers code-built UI trees under the template names "WarningPanel" and "ServiceMessage", so
 * that code asking for those names gets an object whose linker component already has its fields
 * filled. Registering only hands over a builder, which makes the tree when the template is
 * instantiated, so a test must register before anything asks for the name. The remaining helpers
 * pick the language, hand a click straight to a panel and read whether a part is switched on.
 */
#pragma once
// Test templates for the warning panel and the toast (the real ones live with the content), the
// language switch, and taps on a panel's background.
#include <memory>
#include <string>

#include "engine/anim/PanelAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/layout/Linker.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/services/ServiceContainer.h"

namespace ZelqTest {

// The flag is set before the caller adds a component, so the component of an inactive part joins
// an object that is already switched off.
inline Engine::GameObject* AddPart(const std::string& name, Engine::Transform* parent, bool active) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    go->SetActive(active);
    return go;
}

// The fields the panel expects, every optional part inactive.
inline void RegisterTestWarningPanel(bool withAnimator = false) {
    // The flag is captured by value because the builder runs after this function has returned.
    Engine::Resources::RegisterTemplate("WarningPanel", [withAnimator](Engine::Transform* parent) {
        auto* root = Engine::GameObject::CreateUI("WarningPanel", parent);
        root->rectTransform()->Stretch();
        root->AddComponent<Engine::UI::Image>();
        auto* body = AddPart("Panel", root->transform(), true);
        body->AddComponent<Engine::UI::Image>();
        auto* p = root->AddComponent<Zelq::Linker::WarningPanel>();
        p->panel = body->rectTransform();
        p->tigle_text = AddPart("Title", body->transform(), false)->AddComponent<Engine::UI::Text>();
        p->warning_text = AddPart("Message", body->transform(), false)->AddComponent<Engine::UI::Text>();
        p->image = AddPart("Picture", body->transform(), false)->AddComponent<Engine::UI::Image>();
        auto* toggleGo = AddPart("Toggle", body->transform(), false);
        p->toggle = toggleGo->AddComponent<Engine::UI::Toggle>();
        // The label is active itself but hangs under the inactive toggle, so switching the toggle
        // on shows both.
        p->toggle_text = AddPart("Label", toggleGo->transform(), true)->AddComponent<Engine::UI::Text>();
        auto* ring = AddPart("Progress", body->transform(), false)->AddComponent<Engine::UI::Image>();
        ring->type = Engine::UI::Image::Type::Filled;
        p->process_indicator = ring;
        p->accept_button = AddPart("Accept", body->transform(), false)->AddComponent<Engine::UI::Button>();
        p->cancel_button = AddPart("Cancel", body->transform(), false)->AddComponent<Engine::UI::Button>();
        if (withAnimator) {
            auto* animator = root->AddComponent<Engine::PanelAnimator>();
            // The animator works on the body, which leaves the stretched root image out of the
            // animation.
            animator->target = body->transform();
            p->animator = animator;
        }
        return root;
    });
}

inline void RegisterTestToast() {
    Engine::Resources::RegisterTemplate("ServiceMessage", [](Engine::Transform* parent) {
        auto* root = Engine::GameObject::CreateUI("ServiceMessage", parent);
        auto* toast = root->AddComponent<Zelq::Linker::ServiceMessage>();
        toast->message = AddPart("Message", root->transform(), true)->AddComponent<Engine::UI::Text>();
        return root;
    });
}

// Makes `lang` the ready language, with the shipped text tables.
inline void UseLanguage(Languages::Language lang) {
    Zelq::LocalizationManager::Initialize(std::make_shared<Zelq::Localization::LocalizationResources>(), lang);
}

// A tap whose press landed on `target` and bubbled up to the panel.
inline void TapPanel(Zelq::WarningPanel* panel, Engine::GameObject* target = nullptr) {
    Engine::UI::PointerEventData e;
    // Without a target the press counts as landing on the panel's own object, its background; a
    // child passed here makes it a press that began on that child.
    e.m_PressRaycast = target ? target : panel->gameObject();
    panel->OnPointerClick(e);
}

// Reads the object's own flag and not its parents', so a part under a hidden parent can still
// count as active. A null component counts as inactive.
inline bool IsActive(const Engine::Component* c) { return c && c->gameObject()->activeSelf(); }

}  // namespace ZelqTest
