/*
 * Turns melody text into steps and works out how long they last. Load fetches the text and hands
 * it to Parse, which cuts it into lines and the lines into tokens; ParseStep then reads each token
 * with Tone::Parse and ParseNumber. A bad token or speed costs only itself and a warning, so a
 * typo does not lose the rest of the melody.
 */
#include "music/notes/NoteSheet.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace MusicalInstruments {
namespace {

// The carriage return counts as a blank because Parse splits at '\n' only, so text with CRLF line
// ends leaves one at the end of the line.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<float> ParseNumber(std::string_view s) {
    float value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be a number: "4x" stops early and is refused. from_chars also reads
    // "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "C4:4", "E4:8", "G4:2." (dotted)
std::optional<RecordingNote> ParseStep(std::string_view token) {
    const size_t colon = token.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto tone = Tone::Parse(token.substr(0, colon));
    std::string_view type = token.substr(colon + 1);
    const bool dotted = !type.empty() && type.back() == '.';
    if (dotted) type.remove_suffix(1);
    auto value = ParseNumber(type);
    if (!tone || !value || *value < 0) return std::nullopt;
    // The type is a divisor, so a longer step needs a smaller one: "G4:2." gives 2 / 1.5 = 1.33,
    // which at speed 2 lasts 1.5 s instead of 1 s.
    return RecordingNote{*tone, dotted ? *value / 1.5f : *value};
}

}  // namespace

float NoteSheet::StepLength(const RecordingNote& step) const {
    // Written as a negation so that a NaN type ends here too.
    if (!(step.NoteType > 0)) return 0;
    const float length = m_Speed / step.NoteType;
    return std::isfinite(length) && length > 0 ? length : 0;
}

float NoteSheet::Duration() const {
    float total = 0;
    for (const auto& step : m_Notes) total += StepLength(step);
    return total;
}

NoteSheet NoteSheet::Parse(std::string_view text, std::string_view source) {
    NoteSheet sheet;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may have no newline; end + 1 would then wrap round to 0, nothing would be
        // removed and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Cut before the keywords are looked for, so a title can not contain '#'.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        if (line.starts_with("title:")) {
            sheet.m_Title = std::string(Trim(line.substr(6)));
            continue;
        }
        if (line.starts_with("speed:")) {
            auto speed = ParseNumber(Trim(line.substr(6)));
            // A refused speed leaves the earlier value, 2 if none was set. The speed belongs to
            // the whole sheet, so the last good line also counts for steps above it.
            if (speed && *speed > 0) sheet.m_Speed = *speed;
            else
                Engine::Log::Warning(
                    fmt::format("Melodies: {} line {}: the speed must be a number of seconds above 0", source, lineNumber));
            continue;
        }
        while (!line.empty()) {
            const size_t space = line.find_first_of(" \t");
            const std::string_view token = line.substr(0, space);
            // Trimming the rest makes the next token start at a non-blank; two spaces in a row
            // would otherwise yield an empty token and a warning.
            line = Trim(line.substr(space == std::string_view::npos ? line.size() : space));
            auto step = ParseStep(token);
            if (!step) {
                Engine::Log::Warning(
                    fmt::format("Melodies: {} line {}: \"{}\" is not a step like C4:4; left out", source, lineNumber, token));
                continue;
            }
            if (step->NoteType == 0)
                Engine::Log::Warning(
                    fmt::format("Melodies: {} line {}: \"{}\" has note type 0 and no length; it is played as "
                                "the shortest note",
                                source, lineNumber, token));
            sheet.m_Notes.push_back(*step);
        }
    }
    return sheet;
}

std::shared_ptr<const NoteSheet> NoteSheet::Load(std::string_view resourcePath) {
    auto text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        Engine::Log::Warning(fmt::format("Melodies: no melody {}", resourcePath));
        return nullptr;
    }
    return std::make_shared<const NoteSheet>(Parse(*text, resourcePath));
}

}  // namespace MusicalInstruments
