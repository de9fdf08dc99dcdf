#pragma once
// Sharing a picture with other programs. On a phone this is the system's share sheet; this desktop
// build stands in for it: the picture is copied into the user's pictures folder (XDG) under a
// fresh name, written completely (a temporary file, then a rename that never replaces a file) before
// the request is recorded. Nothing goes through a shell.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::System {
// Shares the picture that `url` names: "file://" or "content://" and an absolute path. `caption`
// is the text that goes with it; `mime` the type the caller names (recorded; the copy's extension
// follows the picture's own kind). Only JPEG and PNG pictures are shared. Returns the path of the
// copy, or empty (logged) when the URL or the file is refused or the copy fails.
std::filesystem::path SharePicture(std::string_view url, std::string_view caption, std::string_view mime);

// Every request since start, refused ones included: [{"url", "caption", "mime", "saved"}], where
// "saved" is the copy's path or "" when nothing was written.
[[nodiscard]] nlohmann::json ShareRequests();

// The user's pictures folder: $XDG_PICTURES_DIR, else the one named in user-dirs.dirs, else
// ~/Pictures.
[[nodiscard]] std::filesystem::path PicturesFolder();
// Tests: where shared pictures go instead; empty restores the user's folder. Reset between tests.
void SetPicturesFolderForTests(std::filesystem::path folder);
}  // namespace Engine::System
