#include "games/repair/BaseLevelMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "games/repair/GroundTile.h"
#include "games/repair/Transport.h"

namespace PutRightDetails {

const char* BaseLevelMap::LocationName(LocationType type) {
    switch (type) {
        case LocationType::Field: return "Field";
        case LocationType::Desert: return "Desert";
        case LocationType::Sea: return "Sea";
        case LocationType::Volcano: return "Volcano";
    }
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
    object->SetLocalScale({0, 0, 0});
    object->gameObject()->SetActive(true);
    Engine::Tween::Scale(object,
                         {.to = {1, 1, 1}, .duration = Engine::Random::Range(SHOW_MIN, SHOW_MAX), .ease = Engine::Ease::OutBack});
}

void BaseLevelMap::DeactivateObject(Engine::Transform* object, float duration) {
    if (!object) return;
    if (duration == 0) duration = Engine::Random::Range(SHOW_MIN, SHOW_MAX);
    Engine::Tween::Scale(object, {.to = {0, 0, 0}, .duration = duration, .ease = Engine::Ease::InBack});
}

void BaseLevelMap::ShrinkAndHide(Engine::Transform* object, float duration) {
    if (!object) return;
    Engine::Ref<Engine::Transform> ref = object;
    Engine::Tween::Scale(object, {.to = {0, 0, 0}, .duration = duration, .ease = Engine::Ease::InBack}).OnComplete([ref] {
        if (auto* t = ref.Get()) {
            t->gameObject()->SetActive(false);
            t->SetLocalScale({1, 1, 1});
        }
    });
}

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

}  // namespace PutRightDetails
