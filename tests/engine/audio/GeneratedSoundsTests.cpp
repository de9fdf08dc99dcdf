// The sounds the build synthesises (tools/sounds) load through the resource path, are audible,
// leave headroom, and the music loops join without a click.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "support/EngineTest.h"

namespace {

class GeneratedSoundsTest : public ZelqTest::EngineTest {};

struct SoundCase {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
};

TEST_F(GeneratedSoundsTest, EverySoundLoadsIsAudibleAndLeavesHeadroom) {
    const SoundCase cases[] = {
        {"Button - Click", 0.01f, 0.1f, false}, {"pop 1", 0.05f, 0.2f, false},  {"pop 2", 0.05f, 0.2f, false},
        {"pop 3", 0.05f, 0.2f, false},          {"chimes2", 0.5f, 2.0f, false}, {"Hello3", 3.0f, 6.0f, true},
        {"Hello4", 3.0f, 6.0f, true},           {"Hello5", 3.0f, 6.0f, true},   {"intro_mus", 2.0f, 6.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = Engine::AudioClip::Load(std::string("Sounds/NonLanguage/") + c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->frequency(), 48000);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);

        auto data = clip->data();
        float peak = 0, largestStep = 0;
        for (size_t i = 0; i < data.size(); ++i) {
            peak = std::max(peak, std::abs(data[i]));
            if (i > 0) largestStep = std::max(largestStep, std::abs(data[i] - data[i - 1]));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 0.7f);
        if (c.loops) {
            // The wrap from the last sample to the first is no bigger a step than the music takes.
            EXPECT_LE(std::abs(data.front() - data.back()), largestStep);
        } else {
            EXPECT_LT(std::abs(data.front()), 0.01f);  // starts and ends without a click
            EXPECT_LT(std::abs(data.back()), 0.01f);
        }
    }
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 0);
}

}  // namespace
