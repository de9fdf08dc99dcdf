/*
 * Handles the ways out of a page and the panels shown around them. Finish either hands over to the
 * SavePic callback or switches to the main menu, while the home button only opens a pop-up whose
 * choices lead to QuitWithoutSaving or SaveWithoutQuiting. SetSprite fills the finish panel's
 * images from textures it is given. Scene references are looked up at each use, and a missing one
 * is skipped.
 */
#include "colouring/page/FinishDrawing.h"

#include "audio/game/AudioController.h"
#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/page/DrawingProgressChecker.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/page/PlayModeController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdsManager.h"
#include "framework/scenes/SceneLoader.h"

namespace {
// The list must not be empty, because the random index is used without a check; both lists in this
// file are fixed and have entries.
void PlayOneOf(const std::vector<std::string>& voices) {
    Zelq::AudioController::Release(Zelq::StreamGroup::VOICE);
    const auto& name = voices[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(voices.size())))];
    Zelq::AudioController::PlayVoice(name, 1.0f, false);
}
std::shared_ptr<Engine::Sprite> WholeSprite(const Engine::Raster::Texture& texture) {
    return Engine::Sprite::Create(Engine::Texture2D::Create(Engine::Image(texture.image())));
}
}  // namespace

const std::vector<std::string>& FinishDrawing::HomeVoices() {
    static const std::vector<std::string> voices{"1314", "1315", "1316"};
    return voices;
}
const std::vector<std::string>& FinishDrawing::PaintedAllVoices() {
    static const std::vector<std::string> voices{"3", "46", "162", "208", "564", "577", "976", "1044"};
    return voices;
}

void FinishDrawing::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) HomeButtonPressed();
}

// Idle tracking and the banner are stopped on every path, before the outcome is chosen. Progress
// is a whole percent rounded down, so a finished page with 0.9 percent painted reads 0 and goes
// home unsaved, while 1 percent is saved. A page not marked done is saved only in free colouring;
// without a play mode controller it counts as not free.
void FinishDrawing::Finish(bool allDone) {
    if (auto* idle = InactivityManager::Instance()) idle->StopTrackingScreens();
    Zelq::AdsManager::HideSmallBanner();
    auto* mode = PlayModeController::Instance();
    const bool free = mode && mode->GetCurrentPlayMode() == CampaignController::PlayMode::FreeColoring;
    if ((allDone || free) && DrawingProgressChecker::GetProgressInInt() >= 1) {
        if (SavePic) {
            SavePic(true);
            // No scene switch here: with true, the saver takes over the rest of the exit.
            return;
        }
        Engine::Log::Error("FinishDrawing: no drawing saver in the scene; going home without saving");
    }
    Zelq::SceneLoader::SwitchToScene(Zelq::Scenes::MainMenu, -1.0f);
}

void FinishDrawing::HomeButtonPressed() {
    if (auto* catcher = EventsCatcher::Instance()) catcher->HomeButton();
    PlayOneOf(HomeVoices());
    if (auto* popUp = HomePopUp.Get()) popUp->SetActive(true);
}

void FinishDrawing::QuitWithoutSaving() { Zelq::SceneLoader::SwitchToScene(Zelq::Scenes::MainMenu, -1.0f); }

// The button press is reported even when no saver is set; the page stays open in both cases.
void FinishDrawing::SaveWithoutQuiting() {
    if (auto* catcher = EventsCatcher::Instance()) catcher->SavePictureButton();
    if (SavePic) SavePic(false);
}

void FinishDrawing::ShowPaintedAllPanel() {
    // Album "Album_01" with picture "pic3" gives "ALBAlbum_01PICpic3", a different key from
    // ClearController::PageKey. It is written once, but the voice and the panel come on every
    // call.
    const std::string key = "ALB" + GameStateHolder::CurrentAlbum() + "PIC" + GameStateHolder::CurrentPicture();
    if (!Engine::PlayerPrefs::HasKey(key)) Engine::PlayerPrefs::SetInt(key, 1);
    PlayOneOf(PaintedAllVoices());
    if (auto* panel = PaintedAll.Get()) panel->SetActive(true);
}

void FinishDrawing::SetSprite(const Engine::Raster::TexturePtr& reg, const Engine::Raster::TexturePtr& outline) {
    // Without a valid drawing both images keep what they showed before.
    if (!reg || !reg->IsValid()) return;
    if (auto* result = ResultImage.Get()) {
        result->SetSprite(WholeSprite(*reg));
        result->preserveAspect = true;
    }
    auto* lines = OutlineImage.Get();
    if (!lines) return;
    if (!outline || outline->height() <= 0 || !outline->IsValid()) {
        // A clear colour hides the outline of an earlier page. The branch below must set white
        // again, or an outline shown after a page without one would stay invisible.
        lines->SetColor({0, 0, 0, 0});
        return;
    }
    lines->SetColor({1, 1, 1, 1});
    lines->SetSprite(WholeSprite(*outline));
    lines->preserveAspect = true;
}
