#pragma once
// The look of a key: it animates presses and releases and shows the lesson's highlight. The key
// (NoteInput) plays the sound; a view only moves. `isPlayer` is true for the child's touch and
// false when code drives the key (the melody playback, the controller's releases).
#include "engine/core/Component.h"

namespace MusicalInstruments {

class NoteInputView : public Engine::Component {
public:
    virtual void OnPress(bool isPlayer) = 0;
    virtual void OnCancel(bool isPlayer) = 0;
    virtual void SetHighlight(bool value) = 0;  // the lesson marks the key to play
};

}  // namespace MusicalInstruments
