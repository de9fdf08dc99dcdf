/*
 * Holds the chosen play mode and its argument in a single object that outlives scene changes.
 * Instance() makes the object on first use; one placed in a scene claims the slot in Awake.
 */
#include "colouring/page/CampaignController.h"

#include "colouring/engine/objects/InstanceSlot.h"
#include "engine/core/GameObject.h"

CampaignController* CampaignController::Instance() {
    if (auto* live = Chromix::Utils::InstanceSlot<CampaignController>().Get()) return live;
    auto* host = Engine::GameObject::Create("CampaignController");
    Engine::DontDestroyOnLoad(host);
    auto* made = host->AddComponent<CampaignController>();
    Chromix::Utils::InstanceSlot<CampaignController>() = made;  // at once: Awake may wait for a builder's scope to close
    return made;
}

void CampaignController::SetPlaymode(PlayMode mode, float argument) {
    Mode = mode;
    Argument = argument;
}

void CampaignController::Awake() {
    // The slot may already be filled, by Instance() or by an earlier controller; a later one then
    // leaves it alone.
    if (Chromix::Utils::InstanceSlot<CampaignController>()) return;
    Chromix::Utils::ClaimInstance(this);
    // Only an object without a parent is kept across scenes; a child shares its parent's lifetime.
    if (!gameObject()->parentObject()) Engine::DontDestroyOnLoad(gameObject());
}

void CampaignController::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }
