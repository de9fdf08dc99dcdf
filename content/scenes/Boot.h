#pragma once
// The boot screen's scene, "Boot": the first scene of the application's own content.
namespace Content::Scenes {
inline constexpr const char* BOOT_SCENE = "Boot";
void RegisterBoot();
}  // namespace Content::Scenes
