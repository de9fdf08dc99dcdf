#pragma once
// The sheep-shaped clouds drifting across the music bubbles' sky: a first sheep along its own
// path, then waves of one to three sheep (one with chance 1/3, two 4/9, three 2/9), 2 s apart, every
// 10 to 19 s, each along a randomly chosen path as a Catmull-Rom curve. When all the sheep of the
// pool are in the sky a wave's further sheep stay home.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace MusicBubbleGame {

class SheepCloud : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> m_Root;  // its horizontal scale sets the facing
    Engine::Vector3 m_StartScale{1, 1, 1};

    // true keeps the root's horizontal scale, false negates it.
    void FlipX(bool flag);
    void Awake() override;
    void OnEnable() override;  // a size of 0.75 to 1.25 times the remembered one

private:
    bool m_Remembered = false;
};

struct SheepPath {
    std::vector<Engine::Ref<Engine::Transform>> m_Path;  // waypoints, the first is where a sheep appears
    bool m_RightLeft = true;
};

class SheepSpawner : public Engine::Component {
public:
    static constexpr float FIRST_SHEEP_TIME = 15;  // seconds along the first path
    static constexpr int PATH_RESOLUTION = 10;

    std::string m_SheepPrefab;  // template path of a sheep (a SheepCloud)
    std::vector<SheepPath> m_Paths;
    SheepPath m_FirstPath;
    int m_CountSheepsInPool = 5;
    std::vector<Engine::Ref<SheepCloud>> m_SheepsPool;

    void Awake() override;
    void OnEnable() override;
    // Sends the first free sheep along `path` in `seconds`; false when every sheep is out.
    bool Send(const SheepPath& path, float seconds);

private:
    static Engine::Routine Waves(SheepSpawner* self);
    void SendNext();
};

}  // namespace MusicBubbleGame
