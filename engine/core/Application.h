#pragma once
// What the program knows of itself and its platform: folders, platform, build flags, quitting.
#include <filesystem>
#include <string>

namespace Engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer, LinuxEditor };

namespace Application {
// The persistent data folder (drawings, preferences) and the temporary cache folder.
[[nodiscard]] const std::filesystem::path& persistentDataPath();
[[nodiscard]] const std::filesystem::path& temporaryCachePath();
void SetFolders(std::filesystem::path persistentData, std::filesystem::path temporaryCache);
// The user's XDG data and cache folders for this application.
[[nodiscard]] std::filesystem::path DefaultDataFolder();
[[nodiscard]] std::filesystem::path DefaultCacheFolder();

// The build reports itself as Android so that every path written for phones runs, against the
// stand-ins; tests may choose any platform. It is never the editor.
[[nodiscard]] RuntimePlatform platform();
void SetPlatform(RuntimePlatform platform);
[[nodiscard]] bool isEditor();
[[nodiscard]] bool isMobilePlatform();
[[nodiscard]] bool isDevelopmentBuild();
void SetDevelopmentBuild(bool development);

[[nodiscard]] const std::string& identifier();  // the application id (bundle id)
[[nodiscard]] const std::string& version();
[[nodiscard]] const std::string& productName();
void SetVersion(std::string version);

// Asks the frame loop to end after this frame.
void Quit();
[[nodiscard]] bool IsQuitRequested();
void ClearQuitRequest();

[[nodiscard]] bool IsMainThread();
void MarkMainThread();  // the thread that calls this becomes the main thread

// Sends the application events to every live component (the backends call these).
void NotifyPause(bool paused);
void NotifyFocus(bool focused);
void NotifyQuit();
[[nodiscard]] bool isFocused();
}  // namespace Application

}  // namespace Engine
