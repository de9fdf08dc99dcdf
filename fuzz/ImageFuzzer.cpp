// A picture file: PNG or JPEG from a bundle, the cache or a saved drawing.
#include "FuzzSupport.h"
#include "engine/image/ImageFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZelqFuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto image = Engine::DecodeImage({data, size}); image && !image->IsValid()) __builtin_trap();
    return 0;
}
