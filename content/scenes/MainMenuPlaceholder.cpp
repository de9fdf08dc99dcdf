#include "content/Palette.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/dialogs/QuitMenu.h"
#include "framework/langui/LanguageText.h"
#include "framework/localization/Languages.h"
#include "framework/scenes/SceneComponents.h"

namespace Content::Scenes {

// The colouring home stands here until it exists: the big door leads, through the once-a-day
// intro, to the fun-games menu.
void RegisterMainMenu() {
    Engine::SceneManager::Register("MainMenu", [] {
        SceneKit::MakeCamera(Palette::Cream);
        auto* canvas = SceneKit::MakeCanvas("Canvas");
        SceneKit::AddPanel(canvas, "Sky", {0, 380}, {1920, 320}, Palette::Sky);
        SceneKit::AddLabel(canvas, "Zelq", {0, 400}, {1200, 200}, 150, Palette::White);
        SceneKit::AddSceneButton(canvas, SceneKit::Icon::Play, "MenuCutScene", {0, -60}, {420, 300}, Palette::Orange);
        // The painter: a brush-coloured door beside the big one.
        SceneKit::AddSceneButton(canvas, SceneKit::Icon::Brush, "Painter", {-560, -60}, {300, 300}, Palette::Pink);
        // The play word in the child's language, under the button.
        auto* word = SceneKit::AddLabel(canvas, "", {0, -300}, {600, 120}, 80, Palette::Outline);
        word->AddComponent<Zelq::Localization::LanguageText>();
        // The back key asks whether to quit.
        Engine::GameObject::Create("Quit")->AddComponent<Zelq::QuitMenu>();
        // A grown-up's corner button: the next language.
        auto* lang = SceneKit::AddPanel(canvas, "Language", {820, -430}, {180, 140}, Palette::Violet);
        lang->AddComponent<Engine::UI::Button>()->onClick.AddListener(
            [] { Languages::SetLanguage(Languages::GetNextLanguage()); });
        SceneKit::AddLabel(lang->rectTransform(), "A/Я", {0, 0}, {160, 120}, 60, Palette::White);
    });
}

}  // namespace Content::Scenes
