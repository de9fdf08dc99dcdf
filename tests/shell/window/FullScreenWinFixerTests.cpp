/*
 * Puts four lambdas in place of the real window and checks which sizes the fixer asks for as
 * frames are stepped.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "shell/window/FullScreenWinFixer.h"
#include "support/EngineTest.h"

namespace {
class FullScreenFixer : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(FullScreenFixer, FullScreenFixerAsksForTheWindowSizeOnlyWhenItDiffers) {
    std::vector<std::pair<int, int>> asked;
    bool full = true;
    int dw = 1920, dh = 1080;
    FullScreenWinFixer::SetWindow({[&] { return full; }, [](int& w, int& h) { w = 1600, h = 900; },
                                   [&](int& w, int& h) { w = dw, h = dh; }, [&](int w, int h) { asked.emplace_back(w, h); }});
    Engine::GameObject::Create("Fixer")->AddComponent<FullScreenWinFixer>();
    StepFrames(1);
    full = false;
    StepFrames(1);
    full = true;
    dw = 1600, dh = 900;
    StepFrames(1);
    // Frame one is full screen with 1920 × 1080 against 1600 × 900, so it asks; frame two is
    // windowed and frame three finds equal sizes.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1600, 900}}));
}
