#include "framework/scenes/Scenes.h"

#include <array>
#include <utility>

namespace Zelq {
namespace {
using S = Scenes;
constexpr std::array<std::pair<S, std::string_view>, 41> NAMES{{
    {S::None, "None"},
    {S::MainMenu, "MainMenu"},
    {S::RateMeScene, "RateMeScene"},
    {S::HomeADSBox, "HomeADSBox"},
    {S::NewAdsDemo, "NewAdsDemo"},
    {S::DebugScene, "DebugScene"},
    {S::Piano, "Piano"},
    {S::Maze, "Maze"},
    {S::Sorter, "Sorter"},
    {S::Fireworks, "Fireworks"},
    {S::Puzzle, "Puzzle"},
    {S::MatchTwo, "MatchTwo"},
    {S::PutRightDetails, "PutRightDetails"},
    {S::Phone, "Phone"},
    {S::MusicBubble, "MusicBubble"},
    {S::Dinner, "Dinner"},
    {S::DinnerDishWashing, "DinnerDishWashing"},
    {S::LearnEnglishLetter, "LearnEnglishLetter"},
    {S::ConnectPoints, "ConnectPoints"},
    {S::LearnNumbers, "LearnNumbers"},
    {S::Painter, "Painter"},
    {S::Dressing, "Dressing"},
    {S::DrawShapes, "DrawShapes"},
    {S::PuzzleShape, "PuzzleShape"},
    {S::Guitar, "Guitar"},
    {S::MaybeRunner, "MaybeRunner"},
    {S::SorterOnCar, "SorterOnCar"},
    {S::Xylophone, "Xylophone"},
    {S::Drums, "Drums"},
    {S::FrenchHorn, "FrenchHorn"},
    {S::MusicSpinner, "MusicSpinner"},
    {S::MenuCutScene, "MenuCutScene"},
    {S::PianoPlayMelody, "PianoPlayMelody"},
    {S::Flute, "Flute"},
    {S::NeonPainting, "NeonPainting"},
    {S::FunGamesMenu, "FunGamesMenu"},
    {S::PuzzleMenu, "PuzzleMenu"},
    {S::SOWInstruments, "SOWInstruments"},
    {S::SOWTransports, "SOWTransports"},
    {S::SOWEnimals, "SOWEnimals"},
    {S::SOWPets, "SOWPets"},
}};
}  // namespace

std::string_view SceneName(Scenes scene) {
    for (auto& [s, n] : NAMES)
        if (s == scene) return n;
    return {};
}

Scenes ParseScene(std::string_view name) {
    for (auto& [s, n] : NAMES)
        if (n == name) return s;
    return Scenes::None;
}

}  // namespace Zelq
