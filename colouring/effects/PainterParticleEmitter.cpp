/*
 * Moves the current tool's particle effect and plays its sound while the pointer is held off the
 * interface, and separately runs stars that follow a finger. For the tool effect, the stroke
 * filter's event keeps mousePos up to date, SetCurrentParticle picks effect and sound from the
 * tool list, and Update combines both with the button state each frame. The star emitter shares
 * none of this and reads the input directly.
 */
#include "colouring/effects/PainterParticleEmitter.h"

#include "audio/game/AudioController.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/tools/filters/Filters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "shell/congratulation/UIParticleSystem.h"
#include "shell/extensions/Extensions.h"

void PainterParticleEmitter::OnEnable() {
    // The handler captures this, so the subscription is kept in m_Points and given up in
    // OnDisable.
    m_Points = Chromix::Tools::Filters::SetLastPointReadyToApply::OnPointStatusUpdate().Subscribe(
        [this](Engine::Vector2 at) { mousePos = at; });
}

void PainterParticleEmitter::OnDisable() {
    m_Points = {};
    m_CurrentPlayingSound.Stop();
}

void PainterParticleEmitter::SetCurrentParticle(ToolController::Tool tool) {
    // The old effect is hidden and the settings emptied before the search, so a tool without a
    // record ends up with no particle and no sound.
    if (auto* current = m_CurrentParticle.Get()) current->gameObject()->SetActive(false);
    m_CurrentParticle.Reset();
    m_CurrentFXSound.clear();
    m_PlayOncePerClick = false;
    for (const auto& record : m_ToolParticles) {
        if (record.Tool != tool) continue;
        if (auto* particle = record.Particle.Get()) {
            particle->gameObject()->SetActive(true);
            m_CurrentParticle = particle;
        }
        m_CurrentFXSound = record.FXSound;
        m_PlayOncePerClick = record.PlayMouseUp;
        // The first record for a tool wins; later ones for the same tool are not looked at.
        return;
    }
}

void PainterParticleEmitter::Update() {
    if (Engine::Input::GetMouseButton(0) && !Utils::IsPointerOverUI()) {
        if (auto* particle = m_CurrentParticle.Get()) {
            Engine::Vector3 at{mousePos.x, mousePos.y, 0};
            // Without a screen camera the world point is used as the position unchanged.
            if (auto* screen = ScreenCamera.Get()) {
                const Engine::Vector3 s = screen->Camera().WorldToScreenPoint(at);
                at = {s.x, s.y, 0};
            }
            particle->SetPosition(at);
        }
        // A once-per-press sound is held back by m_IsPlayed until release; other sounds start
        // again as soon as the last one has ended.
        const bool mayPlay = !m_PlayOncePerClick || !m_IsPlayed;
        if (!m_CurrentFXSound.empty() && !m_CurrentPlayingSound.IsPlaying() && mayPlay) {
            m_CurrentPlayingSound = Zelq::AudioController::PlaySound(m_CurrentFXSound, Zelq::StreamGroup::FX, 1.0f, false);
            m_IsPlayed = true;
        }
    }
    // Stands outside the interface test above, so a finger lifted over a button still cuts the
    // sound and readies the next press.
    if (Engine::Input::GetMouseButtonUp(0)) {
        if (m_CurrentPlayingSound.IsPlaying() && !m_PlayOncePerClick) m_CurrentPlayingSound.Stop();
        m_IsPlayed = false;
    }
}

void PaintebleObjectsEmitter::Update() {
    // Exactly one touch counts: with two fingers down, only a mouse button reported as held keeps
    // the stars going.
    const bool held = Engine::Input::touchCount() == 1 || Engine::Input::GetMouseButton(0);
    auto* stars = StarsParticles.Get();
    if (held) {
        if (auto* follower = Follower.Get()) {
            const Engine::Vector2 at =
                Engine::Input::touchCount() == 1 ? Engine::Input::GetTouch(0).position : Engine::Input::mousePosition();
            follower->SetPosition({at.x, at.y, 0});
        }
        // _emitting makes Play and Stop run only when the held state changes, not on every frame.
        if (!_emitting && stars) stars->Play();
        _emitting = true;
    } else if (_emitting) {
        if (stars) stars->Stop();
        _emitting = false;
    }
}
