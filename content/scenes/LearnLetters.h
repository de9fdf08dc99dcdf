#pragma once
// The letters scene ("LearnEnglishLetter": A to Z) and the numbers scene ("LearnNumbers": 0 to 9):
// the same game of tracing a sign and finding its words, with their own signs, cards and voices.
namespace Content::Scenes {
void RegisterLearnLetters();
}  // namespace Content::Scenes
