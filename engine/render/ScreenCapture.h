#pragma once
// Screen captures: the picture of this frame, as drawn, written to a PNG at the end of the frame.
#include <filesystem>

namespace Engine::ScreenCapture {
// Asks for this frame's picture to be written to `path` (relative paths are in the persistent data
// folder) at the end of the frame, through a temporary file and a rename. A second request in the
// same frame replaces the first. Without a window nothing is written (logged).
void CaptureScreenshot(const std::filesystem::path& path);
// Captures asked for and not written yet.
[[nodiscard]] int PendingCount();
}  // namespace Engine::ScreenCapture
