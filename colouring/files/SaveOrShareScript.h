#pragma once
// A button that saves the drawing and finishes the page when it is clicked.
#include "engine/core/Component.h"

class ScreenshotMakerScript;

class SaveOrShareScript : public Engine::Component {
public:
    Engine::Ref<ScreenshotMakerScript> Maker;
    void Start() override;  // adds the click listener to the button of its own object
};
