#pragma once
// Memory the program has freed goes back to the system only when the allocator chooses; after a
// big change (a scene built, a page opened) most of what the old one held sits free in the heap's
// middle, where it would stay counted against the program until reused.

namespace Engine::System {
// Gives the system back the free pages of every heap the allocator keeps. Takes a little time
// (it walks the free lists), so call it where a change has just ended, not every frame.
void ReturnFreedMemory();
}  // namespace Engine::System
