#pragma once
// The pitch model of every instrument: a natural note in an octave. There are no sharps or flats,
// and tones have no order: keys, bank entries and melody steps are matched by equality only.
// Names read as in scientific pitch notation, "C4" being middle C.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace MusicalInstruments {

enum class Note : int32_t { C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6 };

class Tone {
public:
    constexpr Tone() = default;
    constexpr Tone(MusicalInstruments::Note note, int octave) : m_Note(note), m_Octave(octave) {}

    [[nodiscard]] constexpr MusicalInstruments::Note Note() const { return m_Note; }
    [[nodiscard]] constexpr int Octave() const { return m_Octave; }

    constexpr bool operator==(const Tone&) const = default;
    // A missing tone is equal to no tone, a missing one included.
    [[nodiscard]] bool Equals(const std::optional<Tone>& other) const { return other && *other == *this; }

    // "C4", "a5": a letter C..B and a signed octave; empty for anything else.
    [[nodiscard]] static std::optional<Tone> Parse(std::string_view name);
    [[nodiscard]] std::string Name() const;

    MusicalInstruments::Note m_Note = MusicalInstruments::Note::C;
    int32_t m_Octave = 4;
};

// Both present and equal.
[[nodiscard]] inline bool SameTone(const std::optional<Tone>& a, const std::optional<Tone>& b) { return a && a->Equals(b); }

}  // namespace MusicalInstruments
