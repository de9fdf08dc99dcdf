#pragma once
// The music toys: "MusicBubble" (pop bubbles to play a melody) and "MusicSpinner" (pinwheels that
// play tunes while the dancer dances). Each registers under its name.
namespace Content::Scenes {
void RegisterMusicBubble();
void RegisterMusicSpinner();
}  // namespace Content::Scenes
