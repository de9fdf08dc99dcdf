#pragma once
#include "app/Options.h"

namespace App {
// Starts the engine and the application, runs the frame loop until quit (or the frame count), and
// shuts down cleanly: quit callbacks run and preferences are saved. Returns the exit code.
int Run(const Options& options);
}  // namespace App
