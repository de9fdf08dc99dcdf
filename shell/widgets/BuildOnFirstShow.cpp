/*
 * Holds a build function until Awake, then runs it and lets it go.
 */
#include "shell/widgets/BuildOnFirstShow.h"

#include <utility>

#include "engine/core/GameObject.h"

BuildOnFirstShow* BuildOnFirstShow::On(Engine::GameObject* go, std::function<void()> build) {
    return go->AddComponent<BuildOnFirstShow>(std::move(build));
}

void BuildOnFirstShow::Awake() {
    // Emptied before the call, so built() is already true while the build runs.
    auto build = std::move(m_Build);
    m_Build = nullptr;
    if (build) build();
}
