/*
 * Shows a finger dragging along the path's markers until it is stopped by a call, by disabling the
 * component or, if m_StopOnLaunch is set, by a launch.
 */
#include "games/fireworks/FireworksFingerTutorial.h"

#include <climits>

#include "engine/core/Transform.h"
#include "games/fireworks/FireworkCreator.h"
#include "shell/playkit/finger/FingerTutorial.h"
#include "shell/playkit/finger/GestureSteps.h"

namespace Fireworks {

void FireworksFingerTutorial::EnableTutorial() {
    // Stops an earlier tutorial first, so repeated calls do not leave two fingers running.
    DisableTutorial();
    std::vector<Engine::Vector3> points;
    for (auto& ref : m_Path)
        if (auto* t = ref.Get()) points.push_back(t->position());
    // A drag needs a start and an end; with fewer than two live markers nothing is shown, and the
    // earlier tutorial stays stopped.
    if (points.size() < 2) return;
    auto drag = std::make_shared<Drag>(points, m_Speed, Engine::PathType::CatmullRom);
    drag->SetSpeedBase(true);
    m_FingerTutorial = Zelq_Tutorials::FingerTutorial::Create(drag);
    if (m_FingerTutorial) m_FingerTutorial->SetLoops(INT_MAX).Play();
}

void FireworksFingerTutorial::DisableTutorial() {
    if (m_FingerTutorial) m_FingerTutorial->Stop();
    m_FingerTutorial.reset();
}

void FireworksFingerTutorial::OnEnable() {
    if (m_StopOnLaunch)
        FireworkCreator::OnLaunchStart().AddListener(
            Engine::Delegate<FireworkCreator*>::Bind(this, &FireworksFingerTutorial::Launched));
}

void FireworksFingerTutorial::OnDisable() {
    // Removed without looking at m_StopOnLaunch, which may have changed since OnEnable read it.
    FireworkCreator::OnLaunchStart().RemoveListener(
        Engine::Delegate<FireworkCreator*>::Bind(this, &FireworksFingerTutorial::Launched));
    DisableTutorial();
}

void FireworksFingerTutorial::Launched(FireworkCreator*) { DisableTutorial(); }

bool FireworksFingerTutorial::IsShowing() const { return m_FingerTutorial && m_FingerTutorial->IsPlaying(); }

}  // namespace Fireworks
