#include "engine/system/Memory.h"

#include <cstdlib>  // the C library's own header first: it says which library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine::System {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace Engine::System
