/*
 * Swaps the button's picture to match the given state; without an image nothing happens.
 */
#include "music/melodies/PlaybackButton.h"

#include "engine/ui/Image.h"

namespace MusicalInstruments {

void PlaybackButton::SetIsPlaying(bool playing) {
    if (auto* image = m_Image.Get()) image->SetSprite(playing ? m_IsPlayingSprite : m_IsNotPlayingSprite);
}

}  // namespace MusicalInstruments
