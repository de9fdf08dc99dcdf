#pragma once
// The gallery button of the colouring home: hidden while there is no drawing, pulsing to be noticed
// while there is exactly one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class AlbumController;
class PulsatorScript;

class AlbumButtonSwitcher : public Engine::Component {
public:
    Engine::Ref<::AlbumController> AlbumController;
    Engine::Ref<Engine::GameObject> AlbumButton;
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<PulsatorScript> Pulsator;
};
