// Tones, note sheets and the melody file format.
#include <gtest/gtest.h>

#include <cmath>

#include "music/notes/NoteSheet.h"
#include "support/EngineTest.h"

namespace {
using MusicalInstruments::Note;
using MusicalInstruments::NoteSheet;
using MusicalInstruments::RecordingNote;
using MusicalInstruments::Tone;

// Checks the values that melodies are made of, from a single tone up to a whole text. Tones are
// compared and turned into names and back, step lengths are summed into a duration, and
// NoteSheet::Parse builds a sheet from lines of text. Input that can not be read yields an empty
// result or is left out with a log line.
TEST(Tone, EqualsOnlyTheSameNoteInTheSameOctave) {
    const Tone c4(Note::C, 4);
    EXPECT_EQ(c4, Tone(Note::C, 4));
    EXPECT_NE(c4, Tone(Note::C, 5));
    EXPECT_NE(c4, Tone(Note::D, 4));
    EXPECT_TRUE(c4.Equals(c4));
    // A missing tone is equal to no tone, not even to another missing one.
    EXPECT_FALSE(c4.Equals(std::nullopt));
    EXPECT_FALSE(MusicalInstruments::SameTone(std::nullopt, std::nullopt));
    EXPECT_TRUE(MusicalInstruments::SameTone(c4, Tone(Note::C, 4)));
}

TEST(Tone, ReadsAndWritesNames) {
    EXPECT_EQ(Tone::Parse("C4"), Tone(Note::C, 4));
    // A small letter is accepted, and the octave may be negative.
    EXPECT_EQ(Tone::Parse("b-1"), Tone(Note::B, -1));
    EXPECT_EQ(Tone(Note::G, 5).Name(), "G5");
    // The whole text has to be a letter from A to G followed by an octave; missing parts, sharps
    // and trailing characters are refused.
    for (const char* bad : {"", "C", "H4", "C#4", "C4x", "4C"}) EXPECT_FALSE(Tone::Parse(bad)) << bad;
}

TEST(NoteSheet, DurationSumsTheStepsAndANoteTypeOfZeroHasNoLength) {
    NoteSheet sheet;
    EXPECT_EQ(sheet.Duration(), 0.0f);
    sheet.m_Speed = 2;
    sheet.m_Notes = {{Tone(Note::C, 4), 4}, {Tone(Note::D, 4), 4}, {Tone(Note::E, 4), 2}};
    // At speed 2 the steps are 2 / 4 + 2 / 4 + 2 / 2 = 2 s.
    EXPECT_FLOAT_EQ(sheet.Duration(), 2.0f);
    sheet.m_Notes.push_back({Tone(Note::F, 4), 0});
    sheet.m_Notes.push_back({Tone(Note::F, 4), -1});
    // Dividing by a type of 0 would give infinity and by -1 a negative length. Both count as 0, so
    // the sum stays at 2 s.
    EXPECT_EQ(sheet.StepLength(sheet.m_Notes[3]), 0.0f);
    EXPECT_EQ(sheet.StepLength(sheet.m_Notes[4]), 0.0f);
    EXPECT_FLOAT_EQ(sheet.Duration(), 2.0f);
    EXPECT_TRUE(std::isfinite(sheet.Duration()));
}

class MelodyFile : public ZelqTest::EngineTest {};

TEST_F(MelodyFile, ReadsTitleSpeedAndStepsAndLeavesOutWhatItCanNotRead) {
    const NoteSheet sheet = NoteSheet::Parse(
        "# a test tune\n"
        "title: Test Tune\n"
        "speed: 3\n"
        "C4:4 D4:8   E4:2.  # a dotted half\n"
        "\n"
        "X9:4 G4 A4:0\n",
        "Test");
    EXPECT_EQ(sheet.Title(), "Test Tune");
    EXPECT_EQ(sheet.Speed(), 3.0f);
    // Of six steps, X9:4 and G4 are dropped. A4:0 is kept with a warning, so it still takes its
    // place in the melody.
    ASSERT_EQ(sheet.Notes().size(), 4u);
    EXPECT_EQ(sheet.Notes()[1].Tone, Tone(Note::D, 4));
    EXPECT_EQ(sheet.Notes()[1].NoteType, 8.0f);
    EXPECT_FLOAT_EQ(sheet.StepLength(sheet.Notes()[2]), 3.0f / 2 * 1.5f);  // dotted: half as long again
    EXPECT_EQ(sheet.Notes()[3].NoteType, 0.0f);
    // Comment lines and blank lines count too, which makes this the sixth line.
    EXPECT_TRUE(Logs().Contains("Melodies: Test line 6: \"X9:4\" is not a step like C4:4; left out"));
    EXPECT_TRUE(Logs().Contains("Melodies: Test line 6: \"G4\" is not a step like C4:4; left out"));
    EXPECT_TRUE(Logs().Contains("\"A4:0\" has note type 0 and no length"));
}

TEST_F(MelodyFile, AMissingFileIsNullWithAWarning) {
    EXPECT_EQ(NoteSheet::Load("Melodies/NoSuchTune"), nullptr);
    EXPECT_TRUE(Logs().Contains("Melodies: no melody Melodies/NoSuchTune"));
}

}  // namespace
