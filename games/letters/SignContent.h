#pragma once
// Reading the signs' data files: the strokes of each sign (content/Resources/Letters/Strokes.json)
// and the word cards of each sign (Words.tsv). Bad entries give one warning each and are left out.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "games/letters/SignData.h"

namespace LearnEnglishLettersAndNumbers {

inline constexpr const char* STROKES_PATH = "Letters/Strokes.json";
inline constexpr const char* WORDS_PATH = "Letters/Words.tsv";

// A sign's strokes in writing order, each its control points in the file's box units.
using Strokes = std::vector<std::vector<Engine::Vector2>>;
struct StrokeFile {
    Engine::Vector2 box{100, 140};  // width and height of the box the points are given in
    std::map<Sign, Strokes> signs;
};
// A stroke needs at least two distinct control points: with fewer there is nothing to measure and
// the traced share could not be worked out, so such strokes are refused here.
[[nodiscard]] StrokeFile ParseStrokes(const nlohmann::json& file);
[[nodiscard]] StrokeFile LoadStrokes(std::string_view path = STROKES_PATH);

struct WordCard {
    Sign sign = Sign::A;
    std::string picture;  // a picture name (content/Pictures.tsv)
    int count = 1;        // how many of the picture the card shows
    std::string word;     // "Apple"
    std::string voice;    // "word_apple"
};
[[nodiscard]] std::vector<WordCard> ParseWords(std::string_view text);
[[nodiscard]] std::vector<WordCard> LoadWords(std::string_view path = WORDS_PATH);

}  // namespace LearnEnglishLettersAndNumbers
