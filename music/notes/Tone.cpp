/*
 * Reads and writes a tone's name, a letter followed by an octave. Both directions rely on the
 * letters standing in the order of the Note enum.
 */
#include "music/notes/Tone.h"

#include <charconv>

namespace MusicalInstruments {

std::optional<Tone> Tone::Parse(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr std::string_view LETTERS = "CDEFGAB";
    const char letter = name[0] >= 'a' && name[0] <= 'z' ? static_cast<char>(name[0] - 'a' + 'A') : name[0];
    const size_t index = LETTERS.find(letter);
    if (index == std::string_view::npos) return std::nullopt;
    int octave = 0;
    const auto* first = name.data() + 1;
    const auto* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, octave);
    // The number must reach the end of the name: "C-1" is octave -1, while "C4x" and "C#4" are
    // refused.
    if (error != std::errc() || end != last) return std::nullopt;
    // The letter's place is the note's value: "a5" finds 'A' at 5, which is Note::A.
    return Tone(static_cast<MusicalInstruments::Note>(index), octave);
}

std::string Tone::Name() const {
    static constexpr char LETTERS[] = "CDEFGAB";
    const auto index = static_cast<size_t>(m_Note);
    return std::string(1, index < 7 ? LETTERS[index] : '?') + std::to_string(m_Octave);
}

}  // namespace MusicalInstruments
