/*
 * Shows and hides a single reused toast. Show takes the existing instance or has Make build one,
 * sets its text and restarts the timed hide kept in m_Hide. HideAfter and HideMessage cancel that
 * handle before going on, so at most one timer is pending. Show returns an instance flagged
 * is_empty_prefab untouched.
 */
#include "framework/warnings/ServiceMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/layout/Linker.h"
#include "framework/services/ServiceContainer.h"

namespace Zelq {
namespace {
Engine::Routine HideLater(Engine::Ref<ServiceMessage> toast, float delay) {
    co_await Engine::Wait(delay);
    if (auto* t = toast.Get()) t->HideMessage();
}

ServiceMessage* Make() {
    if (Engine::Resources::HasTemplate(ServiceMessage::PREFAB_PATH)) {
        if (auto* go = ServiceContainer::InstantiateUI(ServiceMessage::PREFAB_PATH, false)) {
            if (auto* toast = go->GetComponent<ServiceMessage>()) return toast;
            Engine::Log::Error("Zelq.ServiceMessage: the template carries no message component");
            Engine::DestroyImmediate(go);
        }
    } else {
        Engine::Log::Warning(std::string("Zelq.ServiceMessage: Prefab not found to path ") + ServiceMessage::PREFAB_PATH);
    }
    // The placeholder is a component on the service container's shared object, so the flag must
    // keep the other methods from switching that object off.
    auto* placeholder = ServiceContainer::AddComponent<Linker::ServiceMessage>();
    placeholder->is_empty_prefab = true;
    return placeholder;
}
}  // namespace

ServiceMessage* ServiceMessage::Show(const std::string& text, float duration) {
    ServiceMessage* toast = Instance();
    if (!toast) toast = Make();
    if (toast->is_empty_prefab) return toast;
    // Activation comes first because HideAfter gives up on an inactive object.
    toast->gameObject()->SetActive(true);
    toast->SetMessage(text);
    // Without this, a 5 second toast replaced after 3 seconds by another would take the new text
    // down 2 seconds later.
    Engine::StopRoutine(toast->m_Hide);
    toast->m_Hide = {};
    if (duration > 0) toast->HideAfter(duration);
    return toast;
}

void ServiceMessage::Hide(float delay) {
    ServiceMessage* toast = Instance();
    if (!toast || toast->is_empty_prefab) return;
    if (delay > 0) toast->HideAfter(delay);
    else toast->HideMessage();
}

void ServiceMessage::HideAfter(float delay) {
    // A hidden toast has nothing left to hide, and its object could not run the wait anyway.
    if (!gameObject()->activeInHierarchy()) return;
    // The latest delay wins, even when it is longer than the one pending.
    Engine::StopRoutine(m_Hide);
    Engine::Routine routine = HideLater(this, delay);
    m_Hide = Engine::StartRoutine(this, std::move(routine));
}

ServiceMessage* ServiceMessage::SetMessage(const std::string& text) {
    if (auto* t = message.Get()) t->SetText(text);
    return this;
}

ServiceMessage* ServiceMessage::SetPosition(Engine::UI::TextAnchor anchor) {
    if (is_empty_prefab) return this;
    const Engine::Vector2 point = Engine::UI::AnchorFraction(anchor);
    // With pivot and anchors equal, the toast's offset is measured from that point of the parent
    // to the same point of the toast.
    if (auto* rt = gameObject()->rectTransform()) {
        rt->SetPivot(point);
        rt->SetAnchorMin(point);
        rt->SetAnchorMax(point);
    }
    return this;
}

ServiceMessage* ServiceMessage::SetAlligment(Engine::UI::TextAnchor anchor) {
    if (auto* t = message.Get()) t->alignment = anchor;
    return this;
}

void ServiceMessage::HideMessage() {
    if (is_empty_prefab) return;
    Engine::StopRoutine(m_Hide);
    m_Hide = {};
    gameObject()->SetActive(false);
}

}  // namespace Zelq
