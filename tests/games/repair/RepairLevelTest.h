#pragma once
// The fixture of the repair levels' tests: the road repair scene open with the praise, correction
// and bell sounds loaded, and what a test asks of them.
#include <functional>

#include "games/GamesTest.h"

namespace RepairTest {

class Fixture : public GamesTest::Fixture {
protected:
    // Opens the scene built by `build` with the level's sounds (half a second each).
    void OpenRepairScene(std::function<void()> build) {
        for (const char* voice : {"vn_qiv-46", "vn_qiv-43", "vn_qiv-44", "vn_qiv-45", "bell"}) Clip(voice, 0.5f);
        OpenScene("PutRightDetails", std::move(build));
    }
    static bool Playing(const char* name, Zelq::StreamGroup group = Zelq::StreamGroup::VOICE) {
        return Zelq::AudioController::IsSoundPlaying(name, group);
    }
    static bool WrongVoicePlaying() { return Playing("vn_qiv-43") || Playing("vn_qiv-44") || Playing("vn_qiv-45"); }
};

}  // namespace RepairTest
