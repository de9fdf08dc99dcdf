/*
 * Reads an animal key's mark from PlayerPrefs and tints its picture to match; the scene name in
 * the preference key keeps equal m_Key values in different scenes apart.
 */
#include "music/phone/PhoneButtons.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"

namespace PhoneGames {

std::string PhoneButtonAnimals::PrefKey() const { return Engine::SceneManager::GetActiveScene().name() + m_Key; }

void PhoneButtonAnimals::UpdateIconAnimal() {
    auto* image = m_AnimalSpriteRenderer.Get();
    if (!image) return;
    const bool called = Engine::PlayerPrefs::GetInt(PrefKey(), 0) != 0;
    image->SetColor(called ? Engine::Color{1, 1, 1, 1} : Engine::Color{0, 0, 0, 1});
}

}  // namespace PhoneGames
