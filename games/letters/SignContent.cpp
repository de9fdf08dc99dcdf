/*
 * Turns the JSON strokes file and the tab-separated word list into typed records. The Load
 * functions fetch the resource and pass it to the matching Parse function, so parsing also works
 * on data already in memory. A missing file gives an empty result with a warning, and a bad stroke
 * or line is dropped without losing its neighbours.
 */
#include "games/letters/SignContent.h"

#include <charconv>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace LearnEnglishLettersAndNumbers {

namespace {
// Accepts exactly two JSON numbers, so [10, 20] is a point while [10], [10, 20, 0] and ["10", 20]
// are not.
std::optional<Engine::Vector2> ReadPoint(const nlohmann::json& p) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return std::nullopt;
    return Engine::Vector2{p[0].get<float>(), p[1].get<float>()};
}

// One pair of neighbours that differ is enough for a length above zero; repeated points elsewhere
// in the stroke are allowed.
bool Measurable(const std::vector<Engine::Vector2>& stroke) {
    if (stroke.size() < 2) return false;
    for (size_t i = 1; i < stroke.size(); ++i)
        if (Engine::Vector2::Distance(stroke[i - 1], stroke[i]) > 0) return true;
    return false;
}
}  // namespace

StrokeFile ParseStrokes(const nlohmann::json& file) {
    StrokeFile out;
    if (!file.is_object()) {
        Engine::Log::Warning("Letters: the strokes file is not a JSON object; no signs");
        return out;
    }
    // The box is replaced only when both sides are positive; otherwise the default size stays,
    // without a warning.
    if (auto box = file.find("box"); box != file.end())
        if (auto size = ReadPoint(*box); size && size->x > 0 && size->y > 0) out.box = *size;
    auto signs = file.find("signs");
    if (signs == file.end() || !signs->is_object()) {
        Engine::Log::Warning("Letters: the strokes file has no \"signs\"; no signs");
        return out;
    }
    for (auto& [glyph, strokes] : signs->items()) {
        auto sign = SignFromGlyph(glyph);
        if (!sign || !strokes.is_array()) {
            Engine::Log::Warning("Letters: strokes of \"" + glyph + "\" left out: not a sign with a list of strokes");
            continue;
        }
        Strokes kept;
        for (size_t s = 0; s < strokes.size(); ++s) {
            std::vector<Engine::Vector2> stroke;
            // One bad point refuses the whole stroke, since leaving out just that point would
            // change the stroke's shape.
            bool valid = strokes[s].is_array();
            if (valid)
                for (auto& p : strokes[s]) {
                    auto point = ReadPoint(p);
                    if (!point) {
                        valid = false;
                        break;
                    }
                    stroke.push_back(*point);
                }
            if (!valid || !Measurable(stroke)) {
                // Strokes are numbered from 1 in the warning. Later strokes move up in the kept
                // list, so its indices can differ from those in the file.
                Engine::Log::Warning("Letters: stroke " + std::to_string(s + 1) + " of \"" + glyph +
                                     "\" left out: it needs two or more distinct points [x, y]");
                continue;
            }
            kept.push_back(std::move(stroke));
        }
        // A sign that lost all its strokes gets no entry, so a sign found in the map has at least
        // one measurable stroke.
        if (!kept.empty()) out.signs[*sign] = std::move(kept);
    }
    return out;
}

StrokeFile LoadStrokes(std::string_view path) {
    auto json = Engine::Resources::LoadJson(path);
    if (!json) {
        Engine::Log::Warning("Letters: no strokes file " + std::string(path));
        return {};
    }
    return ParseStrokes(*json);
}

std::vector<WordCard> ParseWords(std::string_view text) {
    std::vector<WordCard> out;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Comments and blank lines are counted too, so the number in a warning matches the line in
        // a text editor.
        ++number;
        // Files with Windows line ends leave a carriage return here, which would otherwise become
        // part of the voice name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        // An empty cell after the last tab is not produced by getline, so a line ending in a tab
        // has one field fewer and fails the count of five.
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        WordCard card;
        auto sign = fields.size() == 5 ? SignFromGlyph(fields[0]) : std::nullopt;
        // With a wrong number of fields the whole line stands in for the count, just to give
        // from_chars something to read; the missing sign already refuses the line.
        const auto& count = fields.size() == 5 ? fields[2] : line;
        auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), card.count);
        // The test for a sign comes first because it also proves that there are five fields, which
        // makes the later indexing valid. The count must use up its whole cell: "3" and "0" pass,
        // "3x", " 3" and "-1" do not.
        if (!sign || error != std::errc{} || end != count.data() + count.size() || card.count < 0 || fields[1].empty() ||
            fields[3].empty() || fields[4].empty()) {
            Engine::Log::Warning("Letters: word line " + std::to_string(number) +
                                 " left out: it needs a sign, a picture, a count, a word and a voice");
            continue;
        }
        card.sign = *sign;
        card.picture = fields[1];
        card.word = fields[3];
        card.voice = fields[4];
        out.push_back(std::move(card));
    }
    return out;
}

std::vector<WordCard> LoadWords(std::string_view path) {
    auto text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Log::Warning("Letters: no word cards file " + std::string(path));
        return {};
    }
    return ParseWords(*text);
}

}  // namespace LearnEnglishLettersAndNumbers
