/*
 * Converts between scene members and their names through one table. SceneName walks the table to
 * find a member's row, and ParseScene reads text with the shared enum parser, then uses SceneName
 * to reject a result that has no row.
 */
#include "framework/scenes/Scenes.h"

namespace Zelq {

// The argument has no name because only its type matters: it picks this overload, and its value is
// never read.
EnumTable<Scenes, 41> EnumNames(Scenes) {
    using S = Scenes;
    // A new member needs a row here, and the 41 must be raised here, in the return type and in the
    // header.
    static constexpr EnumTable<Scenes, 41> TABLE{{
        {"None", S::None},
        {"MainMenu", S::MainMenu},
        {"RateMeScene", S::RateMeScene},
        {"HomeADSBox", S::HomeADSBox},
        {"NewAdsDemo", S::NewAdsDemo},
        {"DebugScene", S::DebugScene},
        {"Piano", S::Piano},
        {"Maze", S::Maze},
        {"Sorter", S::Sorter},
        {"Fireworks", S::Fireworks},
        {"Puzzle", S::Puzzle},
        {"MatchTwo", S::MatchTwo},
        {"PutRightDetails", S::PutRightDetails},
        {"Phone", S::Phone},
        {"MusicBubble", S::MusicBubble},
        {"Dinner", S::Dinner},
        {"DinnerDishWashing", S::DinnerDishWashing},
        {"LearnEnglishLetter", S::LearnEnglishLetter},
        {"ConnectPoints", S::ConnectPoints},
        {"LearnNumbers", S::LearnNumbers},
        {"Painter", S::Painter},
        {"Dressing", S::Dressing},
        {"DrawShapes", S::DrawShapes},
        {"PuzzleShape", S::PuzzleShape},
        {"Guitar", S::Guitar},
        {"MaybeRunner", S::MaybeRunner},
        {"SorterOnCar", S::SorterOnCar},
        {"Xylophone", S::Xylophone},
        {"Drums", S::Drums},
        {"FrenchHorn", S::FrenchHorn},
        {"MusicSpinner", S::MusicSpinner},
        {"MenuCutScene", S::MenuCutScene},
        {"PianoPlayMelody", S::PianoPlayMelody},
        {"Flute", S::Flute},
        {"NeonPainting", S::NeonPainting},
        {"FunGamesMenu", S::FunGamesMenu},
        {"PuzzleMenu", S::PuzzleMenu},
        {"SOWInstruments", S::SOWInstruments},
        {"SOWTransports", S::SOWTransports},
        {"SOWEnimals", S::SOWEnimals},
        {"SOWPets", S::SOWPets},
    }};
    return TABLE;
}

std::string_view SceneName(Scenes scene) {
    for (auto& [n, s] : EnumNames(scene))
        if (s == scene) return n;
    return {};
}

Scenes ParseScene(std::string_view name) {
    const Scenes scene = Utils::ToEnum(name, Scenes::None);
    // The numbers have gaps, so a value such as 3 belongs to no member. SceneName gives an empty
    // view for it, and the result becomes None.
    return SceneName(scene).empty() ? Scenes::None : scene;
}

}  // namespace Zelq
