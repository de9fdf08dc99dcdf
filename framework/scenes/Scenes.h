#pragma once
// The game's scenes. A scene is loaded by its member's name; the numbers are fixed, not positions.
#include <optional>
#include <string_view>

#include "framework/utils/EnumNames.h"

namespace Zelq {

enum class Scenes : int {
    None = 0,
    MainMenu = 1,
    RateMeScene = 2,
    HomeADSBox = 4,
    NewAdsDemo = 5,
    DebugScene = 6,
    Piano = 7,
    Maze = 8,
    Sorter = 9,
    Fireworks = 10,
    Puzzle = 11,
    MatchTwo = 12,
    PutRightDetails = 13,
    Phone = 14,
    MusicBubble = 15,
    Dinner = 16,
    DinnerDishWashing = 17,
    LearnEnglishLetter = 18,
    ConnectPoints = 19,
    LearnNumbers = 20,
    Painter = 21,
    Dressing = 22,
    DrawShapes = 23,
    PuzzleShape = 24,
    Guitar = 25,
    MaybeRunner = 26,
    SorterOnCar = 27,
    Xylophone = 28,
    Drums = 29,
    FrenchHorn = 30,
    MusicSpinner = 31,
    MenuCutScene = 33,
    PianoPlayMelody = 34,
    Flute = 35,
    NeonPainting = 36,
    FunGamesMenu = 37,
    PuzzleMenu = 39,
    SOWInstruments = 40,
    SOWTransports = 41,
    SOWEnimals = 42,
    SOWPets = 43,
};

// Every member with its name, for the enum operations of framework/utils/EnumNames.h.
EnumTable<Scenes, 41> EnumNames(Scenes);
// The member's name, the scene name the loader gets ("" for a number with no member).
std::string_view SceneName(Scenes scene);
// The member of a scene name, ignoring case and surrounding blanks, as every enum is parsed; a name
// that is no member gives None ("InitScene" among them).
Scenes ParseScene(std::string_view name);

}  // namespace Zelq
