#include "colouring/page/CampaignController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"

namespace {
Engine::Ref<CampaignController>& Registered() {
    static Engine::ClassWide<Engine::Ref<CampaignController>> ref;
    return *ref;
}
}  // namespace

CampaignController* CampaignController::Instance() {
    if (auto* live = Registered().Get()) return live;
    auto* host = Engine::GameObject::Create("CampaignController");
    Engine::DontDestroyOnLoad(host);
    auto* made = host->AddComponent<CampaignController>();
    Registered() = made;  // at once: Awake may wait for a builder's scope to close
    return made;
}

void CampaignController::SetPlaymode(PlayMode mode, float argument) {
    Mode = mode;
    Argument = argument;
}

void CampaignController::Awake() {
    if (Registered()) return;
    Registered() = this;
    if (!gameObject()->parentObject()) Engine::DontDestroyOnLoad(gameObject());
}

void CampaignController::OnDestroy() {
    if (Registered().Get() == this) Registered().Reset();
}
