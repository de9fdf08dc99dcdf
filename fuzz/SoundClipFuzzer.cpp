// A sound clip: WAV or Ogg Vorbis from a content bundle.
#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZelqFuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto clip = Engine::AudioClip::Decode("fuzz", {data, size})) {
        if (clip->samples() < 1 || clip->channels() < 1 || !(clip->length() > 0)) __builtin_trap();
    }
    return 0;
}
