/*
 * Decides at Start between playing the intro and going straight to the target scene. The decision
 * compares the date stored in PlayerPrefs with the present local time. When the intro plays, Start
 * records the new date, starts the music, the camera zoom and the timeline, and NextScene later
 * makes the switch.
 */
#include "shell/cutscene/CutScene.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/tween/Tween.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/camera/CameraFitSprite.h"
#include "shell/cutscene/CutSceneDate.h"

namespace {
Engine::Routine SwitchWhenNoTransition(Zelq::Scenes target) {
    co_await Engine::WaitUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::GetTransitionHandler(); });
    Zelq::SceneLoader::SwitchToScene(target);
}
}  // namespace

// Plays once the span reaches the cool-down. With the default of 86400 seconds, a showing at 20:00
// blocks the intro at 19:00 the next day (82800 seconds) and allows it from 20:00. The year 1
// fallback lies so far back that it passes.
bool CutScene::ShouldPlay() const {
    // An absent or unreadable date counts as never shown.
    auto stored =
        CutSceneDate::Parse(Engine::PlayerPrefs::GetString(CUTSCENE_DATE_KEY, CutSceneDate::Format(CutSceneDate::MIN_VALUE)))
            .value_or(CutSceneDate::MIN_VALUE);
    auto now = CutSceneDate::ToLocal(Engine::Time::Now());
    // A stored time in the future (the clock moved back) gives a negative span: still within the day.
    return CutSceneDate::SecondsBetween(stored, now) >= m_ShowCutSceneCooldown.count();
}

void CutScene::Start() {
    if (!ShouldPlay()) {
        Engine::StartRoutine(this, SwitchWhenNoTransition(m_TargetScene));
        return;
    }
    // Stored before anything plays, so an intro that is left halfway still counts as shown.
    Engine::PlayerPrefs::SetString(CUTSCENE_DATE_KEY, CutSceneDate::Format(CutSceneDate::ToLocal(Engine::Time::Now())));
    Zelq::Audio::AudioControllerBase::PlayMusic(MUSIC, 1.0f, false);
    if (auto* cover = m_FakeFadeScreen.Get()) cover->SetActive(false);
    if (auto* cam = m_MainCamera.Get()) {
        float size =
            PlayIC::CameraFitSprite::GetTargetOrthoSize(m_TargetSprite.Get(), PlayIC::CameraFitSprite::FitType::Horizontal);
        Engine::Ref<Engine::Camera> ref(cam);
        // The tween starts from the camera's present size and runs over several frames. Both
        // callbacks hold a Ref and test it, because the camera can be destroyed with its scene
        // before the tween ends.
        Engine::Tween::To<float>([ref] { return ref ? ref->orthographicSize : 0.0f; },
                                 [ref](float v) {
                                     if (ref) ref->orthographicSize = v;
                                 },
                                 size, m_TimeDoOrthoSize, cam)
            .SetEase(m_EaseOrthoSize);
    }
    if (auto* director = m_PlayableDirector.Get()) director->Play();
}

void CutScene::NextScene() { Zelq::SceneLoader::SwitchToScene(m_TargetScene); }

void GameManager::Initialization() { Engine::Input::SetMultiTouchEnabled(false); }
