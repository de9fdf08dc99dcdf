/*
 * Plays a looping finger drag along a path; a request made while one is playing, or with an empty
 * path, is ignored.
 */
#include "games/maze/MazeHelper.h"

#include <climits>

#include "shell/playkit/finger/FingerTutorial.h"
#include "shell/playkit/finger/GestureSteps.h"

namespace Maze {

bool MazeHelper::IsPlaying() const { return m_FingerTutorial && m_FingerTutorial->IsPlaying(); }

void MazeHelper::Enable(const std::vector<Engine::Vector3>& path, float speed) {
    if (IsPlaying() || path.empty()) return;
    // Reached with a tutorial that is no longer playing; it is stopped before its pointer is
    // replaced.
    if (m_FingerTutorial) m_FingerTutorial->Stop();
    auto drag = std::make_shared<Drag>(path, speed, Engine::PathType::Linear);
    drag->SetSpeedBase(true);
    m_FingerTutorial = Zelq_Tutorials::FingerTutorial::Create(drag);
    if (m_FingerTutorial) m_FingerTutorial->SetLoops(INT_MAX).Play();
}

void MazeHelper::Disable() {
    if (m_FingerTutorial) m_FingerTutorial->Stop();
}

}  // namespace Maze
