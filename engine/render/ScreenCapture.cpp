/*
 * Keeps at most one requested path, which an end-of-frame hook takes and uses to save the
 * backend's pixels as an image file.
 */
#include "engine/render/ScreenCapture.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"

namespace Engine::ScreenCapture {
namespace {
std::optional<std::filesystem::path>& Pending() {
    static ClassWide<std::optional<std::filesystem::path>> pending;
    return *pending;
}

void WritePending() {
    auto& pending = Pending();
    if (!pending) return;
    const std::filesystem::path path = std::move(*pending);
    // Moving from the optional leaves it engaged, so this reset is what ends the request; without
    // a backend it is dropped, not retried next frame.
    pending.reset();
    auto* backend = Platform::Current();
    if (!backend) {
        Log::Warning("ScreenCapture: no window, nothing captured for " + path.string());
        return;
    }
    SaveImageFile(path, backend->ReadPixels());
}
}  // namespace

// The first call also registers the hook, through a static initialised once, so later calls add no
// second one.
void CaptureScreenshot(const std::filesystem::path& path) {
    // After the frame is drawn and before it is shown: the picture is what the child sees.
    static const bool hooked = (Frame::AddHook(Frame::Phase::EndOfFrame, "ScreenCapture", WritePending), true);
    (void)hooked;
    Pending() = path.is_absolute() ? path : Application::persistentDataPath() / path;
}

int PendingCount() { return Pending() ? 1 : 0; }
}  // namespace Engine::ScreenCapture
