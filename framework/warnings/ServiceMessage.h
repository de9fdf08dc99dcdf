#pragma once
// The framework's one-line toast, made once from the interface template "ServiceMessage" (appended
// to the service canvas) and then only shown and hidden. Its timed hide counts game (scaled)
// seconds, so a paused game keeps the toast up. Without the template an inert placeholder answers.
// Main thread only.
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "framework/services/AgentObject.h"

namespace Zelq {

class ServiceMessage : public AgentObject<ServiceMessage> {
public:
    static constexpr const char* PREFAB_PATH = "ServiceMessage";

    // Shows `message`; with `duration` > 0 hides it after that many scaled seconds. Pending timed
    // hides are cancelled.
    static ServiceMessage* Show(const std::string& message, float duration);
    // Hides after `delay` scaled seconds (> 0), else at once.
    static void Hide(float delay);

    ServiceMessage* SetMessage(const std::string& message);
    // Pivot and both anchors at the anchor's point of the parent: 0 upper left .. 8 lower right.
    ServiceMessage* SetPosition(Engine::UI::TextAnchor anchor);
    ServiceMessage* SetAlligment(Engine::UI::TextAnchor anchor);
    void HideMessage();

    Engine::Ref<Engine::UI::Text> message;  // set by the template
    bool is_empty_prefab = false;

protected:
    ServiceMessage() = default;  // the concrete component is Linker::ServiceMessage

private:
    void HideAfter(float delay);
    Engine::RoutineHandle m_Hide;
};

}  // namespace Zelq
