/*
 * Checks that BufferManager hands a stored value back when it is asked for as the type it was
 * stored with, and that removing the last entry drops the table.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/services/BufferManager.h"
#include "support/EngineTest.h"

using namespace Zelq;

class Buffer : public ZelqTest::EngineTest {};

TEST_F(Buffer, ValuesAreTypedAndTheTableGoesWithItsLastEntry) {
    EXPECT_EQ(BufferManager::GetVar<int>("missing", 5), 5);
    BufferManager::SetVar("level", 3);
    EXPECT_EQ(BufferManager::GetVar<int>("level"), 3);
    EXPECT_EQ(BufferManager::GetVar<std::string>("level", "none"), "none") << "an int asked as text";
    BufferManager::SetVar("level", std::string("three"));
    EXPECT_EQ(BufferManager::GetVar<std::string>("level"), "three");
    // Text asked for as int gives the default, which is 0 when the caller passes none.
    EXPECT_EQ(BufferManager::GetVar<int>("level"), 0);
    BufferManager::RemoveVar("level");
    EXPECT_FALSE(BufferManager::HasTable());
    BufferManager::SetVar("again", 1.5f);
    EXPECT_TRUE(BufferManager::HasTable());
    EXPECT_EQ(BufferManager::GetVar<float>("again"), 1.5f);
}
