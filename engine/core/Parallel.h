#pragma once
// Splitting one piece of work that the caller waits for (a frame's pixels, say) over a few threads
// kept for it. The threads start on first use and end with the program.
#include <functional>

namespace Engine::Parallel {

// How many threads the parts run on, the caller's own included (1 to 4).
[[nodiscard]] int Width();
// Runs job(0) .. job(parts - 1) and returns when all have ended: part 0 on the calling thread, the
// others on whichever thread is free first. The parts must not touch the same data. A call made
// while another runs (from a part, or from a second thread) runs its parts one after another on its
// own thread. What a part throws is thrown here once every part has ended (the first, if several).
void Run(int parts, const std::function<void(int part)>& job);
// Runs job(from, to) over rows [first, last) split into a few bands a thread, so a thread done with
// a light band takes the next; bands hold `fewest` rows or more. As Run, the bands must not touch
// the same data.
void RunRows(int first, int last, int fewest, const std::function<void(int from, int to)>& job);

}  // namespace Engine::Parallel
