// The melody files the instruments play: every one reads cleanly, has a title, and uses only the
// tones the piano and xylophone have keys for (C4 to C5; the melodies need no black keys).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Resources.h"
#include "music/notes/NoteSheet.h"
#include "support/EngineTest.h"

namespace {
using MusicalInstruments::Note;
using MusicalInstruments::Tone;

class MelodyFiles : public ZelqTest::EngineTest {};

TEST_F(MelodyFiles, EveryMelodyReadsCleanlyAndFitsTheKeys) {
    int melodies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::Root() / "Melodies")) {
        if (entry.path().extension() != ".txt") continue;
        const std::string path = "Melodies/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        Logs().Clear();
        auto sheet = MusicalInstruments::NoteSheet::Load(path);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(Logs().Count(Engine::LogType::Warning), 0) << "every step reads";
        EXPECT_FALSE(sheet->Title().empty());
        EXPECT_GE(sheet->Notes().size(), 12u);
        EXPECT_GT(sheet->Duration(), 5.0f);
        EXPECT_LT(sheet->Duration(), 60.0f) << "a child listens to the end";
        for (const auto& step : sheet->Notes()) {
            const Tone t = step.Tone;
            EXPECT_TRUE(t.Octave() == 4 || t == Tone(Note::C, 5)) << t.Name() << " has no key";
            EXPECT_GT(step.NoteType, 0.0f);
        }
        ++melodies;
    }
    EXPECT_GE(melodies, 8);
}

}  // namespace
