#pragma once
// The phone's keys that carry data: a number key (its digit and the voice that says it) and an
// animal key (the animal, its ringing screen, its sound and the key its "called once" mark is
// stored under).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class PhoneButtonNumbers : public Engine::Component {
public:
    int m_Number = 0;
    std::string m_VoiceComment;
    [[nodiscard]] int Number() const { return m_Number; }
    [[nodiscard]] const std::string& VoiceComment() const { return m_VoiceComment; }
};

namespace PhoneGames {

class PhoneButtonAnimals : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> m_Content;     // the animal shown after the ringing
    Engine::Ref<Engine::GameObject> m_CallScreen;  // shown while it rings
    std::string m_Audio;                           // the animal's sound
    std::string m_Key;                             // stored under the scene's name followed by this
    Engine::Ref<Engine::UI::Image> m_AnimalSpriteRenderer;

    [[nodiscard]] const std::string& Key() const { return m_Key; }
    [[nodiscard]] Engine::GameObject* Content() const { return m_Content.Get(); }
    [[nodiscard]] Engine::GameObject* CallScreen() const { return m_CallScreen.Get(); }
    [[nodiscard]] const std::string& Audio() const { return m_Audio; }

    // The preference key of this animal's mark in the active scene.
    [[nodiscard]] std::string PrefKey() const;
    // White once the animal was called, black before.
    void UpdateIconAnimal();
    void OnEnable() override { UpdateIconAnimal(); }
};

}  // namespace PhoneGames
