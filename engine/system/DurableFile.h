#pragma once
// Writing a file so that a crash, a kill or a power cut at any moment leaves either the old file or
// the new one, whole. Every writer of the program's own files (drawings, preferences, pictures,
// downloaded bundles, cached text tables, level saves) goes through this one function.
//
// The bytes go to a temporary file beside the target ("<name>.tmp-<pid>-<n>"), which is flushed to
// the disk, renamed over the target, and then the folder itself is flushed so that the rename lasts
// too. A write that is killed half way leaves only its temporary file; RemoveStaleTemporaryFiles
// clears those at the next start.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Engine::System {

// Replaces `path` with `bytes`, making missing folders. Returns an empty string, or why it failed
// ("cannot write /x/Cat.jpg.tmp-12-0: No space left on device"); the old file is then untouched
// and no temporary file is left behind. Safe to call from any thread; two writes of one path at
// once each stay whole, and the later rename wins.
[[nodiscard]] std::string WriteFileDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes);
[[nodiscard]] std::string WriteFileDurably(const std::filesystem::path& path, std::string_view text);

// True for the name of a temporary file of WriteFileDurably; the writer's process id in `pid`.
[[nodiscard]] bool IsDurableTemporaryName(std::string_view fileName, long* pid = nullptr);

// Removes, in `folder` and below, the temporary files of writes whose process no longer runs.
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace Engine::System
