#pragma once
// A melody: tones with note values, played at a speed. A step of note type n lasts Speed / n
// seconds (type 1 lasts Speed, type 2 half of it, type 4 a quarter).
//
// Melody files (content/Resources/Melodies/*.txt) are text a parent can edit:
//   # a comment
//   title: Twinkle, Twinkle, Little Star
//   speed: 2
//   C4:4 C4:4 G4:4 G4:4 A4:4 A4:4 G4:2
// A step is a tone and its note type; a dot after the type makes it dotted (half as long again).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/notes/Tone.h"

namespace MusicalInstruments {

struct RecordingNote {
    MusicalInstruments::Tone Tone;  // the pitch to play
    float NoteType = 4;             // the note value as a divisor of the sheet's speed
};

class NoteSheet {
public:
    float m_Speed = 2;  // seconds of a step of type 1
    std::vector<RecordingNote> m_Notes;
    std::string m_Title;  // what the melody is called; empty for sheets made in code

    [[nodiscard]] float Speed() const { return m_Speed; }
    [[nodiscard]] const std::vector<RecordingNote>& Notes() const { return m_Notes; }
    [[nodiscard]] const std::string& Title() const { return m_Title; }
    // Seconds: the steps' lengths summed; 0 for an empty sheet.
    [[nodiscard]] float Duration() const;
    // Seconds: Speed / type. A type of 0 (or anything not above 0) has no finite length and
    // counts as 0, so it never stalls a clock or divides anything by zero.
    [[nodiscard]] float StepLength(const RecordingNote& step) const;

    // Reads the text above; a step it can not read is left out with a warning naming `source`.
    [[nodiscard]] static NoteSheet Parse(std::string_view text, std::string_view source);
    // A melody file by resource path ("Melodies/Twinkle"); null with a warning when it is missing.
    [[nodiscard]] static std::shared_ptr<const NoteSheet> Load(std::string_view resourcePath);
};

}  // namespace MusicalInstruments
