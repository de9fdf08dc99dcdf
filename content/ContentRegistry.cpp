/*
 * Gathers the program's scene and template registrations into two functions of plain calls, one
 * for scenes and one for templates. No state is kept here and no result is checked, so whatever a
 * registration does or reports happens inside the function called. A new scene or template needs
 * its header included above and its call added to the matching list; the include alone registers
 * nothing.
 */
#include "content/ContentRegistry.h"

#include "content/scenes/Boot.h"
#include "content/scenes/LearnLetters.h"
#include "content/scenes/Maze.h"
#include "content/scenes/Dressing.h"
#include "content/scenes/ConnectPoints.h"
#include "content/scenes/Fireworks.h"
#include "content/scenes/MatchTwo.h"
#include "content/scenes/MenuCutScene.h"
#include "content/scenes/NeonPainting.h"
#include "content/scenes/Painter.h"
#include "content/scenes/PlayKitDemo.h"
#include "content/scenes/Puzzle.h"
#include "content/scenes/PuzzleMenu.h"
#include "content/scenes/PuzzleShape.h"
#include "content/scenes/SorterOnCar.h"
#include "content/scenes/RoadRepair.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/Sorter.h"
#include "content/scenes/Quizzes.h"
#include "content/scenes/ShapesAndColors.h"
#include "content/scenes/SorterWalk.h"
#include "content/scenes/instruments/InstrumentScenes.h"
#include "content/scenes/instruments/HornAndGuitarScenes.h"
#include "content/scenes/toys/MusicToys.h"
#include "content/scenes/Phone.h"
#include "content/scenes/SoundsOfWorld.h"
#include "content/templates/Dialogs.h"
#include "content/templates/FadeScreen.h"
#include "content/templates/FingerPrefab.h"
#include "content/templates/FireworkBursts.h"
#include "content/templates/NeonLine.h"
#include "content/templates/InstrumentTemplates.h"
#include "content/templates/ConnectPointsTemplates.h"
#include "content/templates/FrenchHornTemplates.h"
#include "content/templates/MazeTemplates.h"
#include "content/templates/PuzzleTemplates.h"
#include "content/templates/MatchTwoCard.h"
#include "content/templates/ShellTemplates.h"
#include "content/templates/FruitTemplates.h"

namespace Content {

void RegisterScenes() {
    // "InitScene" is the first scene of the build; the loader leaves it for the settings' first scene.
    Scenes::RegisterInitScene();
    // Naming each function here also makes the linker keep its object file when the scenes come
    // from a static library, which a self-registering global would not ensure by itself.
    Scenes::RegisterBoot();
    Scenes::RegisterMainMenu();
    Scenes::RegisterFunGamesMenu();
    Scenes::RegisterPlayKitDemo();
    Scenes::RegisterMenuCutScene();
    Scenes::RegisterPainter();
    Scenes::RegisterNeonPainting();
    Scenes::RegisterPiano();
    Scenes::RegisterXylophone();
    Scenes::RegisterPianoPlayMelody();
    Scenes::RegisterDrums();
    Scenes::RegisterFlute();
    Scenes::RegisterLearnLetters();
    Scenes::RegisterPuzzleMenu();
    Scenes::RegisterPuzzle();
    Scenes::RegisterMaze();
    Scenes::RegisterMatchTwo();
    Scenes::RegisterFireworks();
    Scenes::RegisterDressing();
    // Only the scene; the canvas of the same name is registered with the templates, so a change to
    // one should take the other list into account.
    Scenes::RegisterRateMeScene();
    Scenes::RegisterConnectPoints();
    Scenes::RegisterPuzzleShape();
    Scenes::RegisterSorterOnCar();
    Scenes::RegisterFrenchHorn();
    Scenes::RegisterGuitar();
    Scenes::RegisterMusicBubble();
    Scenes::RegisterMusicSpinner();
    Scenes::RegisterPhone();
    Scenes::RegisterSoundsOfWorld();
    Scenes::RegisterSorter();
    Scenes::RegisterQuizzes();
    Scenes::RegisterShapesAndColors();
    Scenes::RegisterSorterWalk();
    Scenes::RegisterRoadRepair();
}

// Kept apart from the scenes, and neither function calls the other: a caller that needs both must
// call both.
void RegisterTemplates() {
    // Registered from the Scenes namespace although it belongs to this list, as are the road
    // repair templates at the end.
    Scenes::RegisterRateMeCanvas();
    Templates::RegisterFadeScreen();
    Templates::RegisterDialogTemplates();
    Templates::RegisterFingerPrefab();
    Templates::RegisterShellTemplates();
    Templates::RegisterNeonLine();
    Templates::RegisterInstrumentTemplates();
    Templates::RegisterPuzzleTemplates();
    Templates::RegisterMazeTemplates();
    Templates::RegisterMatchTwoCard();
    Templates::RegisterFireworkBursts();
    Templates::RegisterConnectPointsTemplates();
    Templates::RegisterFruitTemplates();
    Templates::RegisterFrenchHornTemplates();
    // The matching scene is the last entry of RegisterScenes; dropping the feature means removing
    // both calls.
    Scenes::RegisterRoadRepairTemplates();
}

}  // namespace Content
