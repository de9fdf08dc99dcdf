/*
 * Supplies the shared steps of a repair level: growing the map in, handling dropped pieces and
 * playing the ending. Objects appear and vanish through scale tweens, either staying active at
 * zero size or being deactivated and restored to full size. RunEndSequence chains the ending
 * through delayed calls: panel away, level ready, decorations, drive, then ClearMap. OnLevelReady
 * fires before the drive and OnLevelComplete after the clearing has been started.
 */
#include "games/repair/BaseLevelMap.h"

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "games/repair/GroundTile.h"
#include "games/repair/Transport.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace PutRightDetails {

const char* BaseLevelMap::LocationName(LocationType type) {
    switch (type) {
        case LocationType::Field: return "Field";
        case LocationType::Desert: return "Desert";
        case LocationType::Sea: return "Sea";
        case LocationType::Volcano: return "Volcano";
    }
    // Reached only by a value outside the enum; HornSound answers such a value with an empty name
    // instead.
    return "Field";
}

std::string BaseLevelMap::HornSound(LocationType type) {
    switch (type) {
        case LocationType::Field:
            return FIELD_HORNS[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(FIELD_HORNS.size())))];
        case LocationType::Desert: return "Jeep signal";
        case LocationType::Sea: return "Ship signal";
        case LocationType::Volcano: return "Train signal";
    }
    return {};
}

void BaseLevelMap::ActivateObject(Engine::Transform* object) {
    if (!object) return;
    // Zero size has to be set before activation, or the object could show at full size before the
    // tween starts.
    object->SetLocalScale({0, 0, 0});
    object->gameObject()->SetActive(true);
    Engine::Tween::Scale(object,
                         {.to = {1, 1, 1}, .duration = Engine::Random::Range(SHOW_MIN, SHOW_MAX), .ease = Engine::Ease::OutBack});
}

void BaseLevelMap::DeactivateObject(Engine::Transform* object, float duration) {
    if (!object) return;
    // Exactly 0 asks for a random time, so a group hidden with 0 shrinks unevenly, each object at
    // its own pace.
    if (duration == 0) duration = Engine::Random::Range(SHOW_MIN, SHOW_MAX);
    Engine::Tween::Scale(object, {.to = {0, 0, 0}, .duration = duration, .ease = Engine::Ease::InBack});
}

void BaseLevelMap::ShrinkAndHide(Engine::Transform* object, float duration) {
    if (!object) return;
    // The tween outlasts this call and the object may be destroyed meanwhile, so the callback
    // holds a Ref and checks it.
    Engine::Ref<Engine::Transform> ref = object;
    Engine::Tween::Scale(object, {.to = {0, 0, 0}, .duration = duration, .ease = Engine::Ease::InBack}).OnComplete([ref] {
        if (auto* t = ref.Get()) {
            // Deactivated first, so that the return to full size on the next line is not seen.
            t->gameObject()->SetActive(false);
            t->SetLocalScale({1, 1, 1});
        }
    });
}

// Keeps the order of the points and skips missing ones; the positions are copies, so later
// movement of the points does not change the path.
std::vector<Engine::Vector3> BaseLevelMap::CreatePath(const std::vector<Engine::Ref<Engine::Transform>>& points) {
    std::vector<Engine::Vector3> path;
    for (const auto& ref : points)
        if (auto* t = ref.Get()) path.push_back(t->position());
    return path;
}

void BaseLevelMap::ClearTiles(const std::vector<Engine::Ref<GroundTile>>& tiles) {
    for (const auto& ref : tiles)
        if (auto* tile = ref.Get()) ShrinkAndHide(tile->transform(), Engine::Random::Range(SHOW_MIN, SHOW_MAX));
}

void BaseLevelMap::ClearVehicle(Transport* vehicle) {
    if (vehicle) ShrinkAndHide(vehicle->transform(), VEHICLE_SHRINK);
}

void BaseLevelMap::ShowConstantEnvironment() {
    for (const auto& ref : m_ConstantEnvironment) ActivateObject(ref.Get());
}

void BaseLevelMap::HideConstantEnvironment() {
    for (const auto& ref : m_ConstantEnvironment) DeactivateObject(ref.Get(), 0);
}

void BaseLevelMap::ShowMap(Engine::Transform* panel) {
    if (auto* vehicle = m_Transport.Get()) ActivateObject(vehicle->transform());
    ActivateObject(panel);
    for (auto& ref : m_GroundTiles)
        if (auto* tile = ref.Get()) ActivateObject(tile->transform());
    ShowConstantEnvironment();
}

std::vector<Engine::Collider2D*> BaseLevelMap::CollidersUnder(const PlayIC::DragNDrop2D* piece) {
    // The depth is dropped, as the physics query works in two dimensions.
    const Engine::Vector3 at = piece->transform()->position();
    return Engine::Physics2D::OverlapPointAll({at.x, at.y});
}

void BaseLevelMap::TakePiece(PlayIC::DragNDrop2D* piece, Engine::SpriteRenderer* renderer) {
    if (renderer) renderer->SetSprite(nullptr);
    Zelq::AudioController::PlaySound(CORRECT_ANSWER, Zelq::StreamGroup::VOICE, 1.0f, false);
    // What shrinks is the slot the piece came from, not the piece, whose picture has already gone.
    ShrinkAndHide(piece->DefaultPosition.Get(), HOME_SHRINK);
    Zelq::AudioController::PlaySound("bell", Zelq::StreamGroup::FX, 1.0f, false);
}

void BaseLevelMap::SayTryAgain() {
    const auto& voices = INCORRECT_ANSWER;
    Zelq::AudioController::PlaySound(voices[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(voices.size())))],
                                     Zelq::StreamGroup::VOICE, 1.0f, false);
}

// Counted from the call: the panel shrinks from 0 to 1 s, OnLevelReady fires at 1 s, and the drive
// begins at 2 s. Decoration 3 is started with a delay of 0.75 s, so at about 1.75 s. The clearing
// waits for the end of the drive, however long that takes.
void BaseLevelMap::RunEndSequence(Engine::Transform* panel, std::function<void()> clearAlso) {
    DeactivateObject(panel, PANEL_SHRINK);
    CoroutineExtensions::DelayedCall(this, READY_DELAY, [this, clearAlso = std::move(clearAlso)] {
        OnLevelReady.Invoke();
        // Taken before the decorations start and carried by copy into the later call, since this
        // local is gone by then.
        auto path = CreatePath(m_CheckPoints);
        for (size_t i = 0; i < m_Environment.size(); ++i)
            if (auto* decoration = m_Environment[i].Get()) decoration->Activate(static_cast<float>(i) * DECORATION_STEP);
        CoroutineExtensions::DelayedCall(this, DRIVE_DELAY, [this, path, clearAlso] {
            if (auto* vehicle = m_Transport.Get())
                vehicle->MovePath(path)->OnComplete([this, clearAlso] { ClearMap(clearAlso); });
            else ClearMap(clearAlso);
        });
    });
}

// The steps only start their tweens and do not wait for them: tiles take up to 1.25 s and the
// vehicle 0.7 s.
void BaseLevelMap::ClearMap(const std::function<void()>& clearAlso) {
    ClearTiles(m_GroundTiles);
    for (auto& ref : m_Environment)
        if (auto* decoration = ref.Get()) decoration->Deactivate();
    HideConstantEnvironment();
    if (clearAlso) clearAlso();
    ClearVehicle(m_Transport.Get());
    // Comes last, once everything has been told to go; listeners hear it while the shrinking is
    // still running, so removing the level right away would cut it short.
    OnLevelComplete.Invoke();
}

}  // namespace PutRightDetails
