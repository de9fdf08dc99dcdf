/*
 * Checks that the numbers behind NetworkReachability stay fixed, and that a forced state replaces
 * the system's answer until std::nullopt or ResetAllState() lifts it.
 */
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

#include "engine/core/Reset.h"
#include "support/EngineTest.h"

namespace {
using Engine::Net::NetworkReachability;

class Reachability : public ZelqTest::EngineTest {};

TEST_F(Reachability, KeepsTheFixedNumbers) {
    EXPECT_EQ(static_cast<int>(NetworkReachability::NotReachable), 0);
    EXPECT_EQ(static_cast<int>(NetworkReachability::ViaCarrier), 1);
    EXPECT_EQ(static_cast<int>(NetworkReachability::ViaLocalAreaNetwork), 2);
}

TEST_F(Reachability, AnswersTheForcedStateUntilReleasedOrReset) {
    // The real answer depends on the machine, so it is read before anything is forced and serves
    // as the expected value afterwards.
    auto system = Engine::Net::Reachability();
    // The desktop never reports a carrier network of its own.
    EXPECT_NE(system, NetworkReachability::ViaCarrier);
    for (auto state :
         {NetworkReachability::NotReachable, NetworkReachability::ViaCarrier, NetworkReachability::ViaLocalAreaNetwork}) {
        Engine::Net::SetForcedReachability(state);
        EXPECT_EQ(Engine::Net::Reachability(), state);
    }
    Engine::Net::SetForcedReachability(std::nullopt);
    EXPECT_EQ(Engine::Net::Reachability(), system);
    // ViaCarrier differs from the system's answer, so a reset that kept the forced state would
    // fail the last check.
    Engine::Net::SetForcedReachability(NetworkReachability::ViaCarrier);
    Engine::ResetAllState();
    EXPECT_EQ(Engine::Net::Reachability(), system);
}
}  // namespace
