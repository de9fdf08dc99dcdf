#pragma once
// The colouring home ("MainMenu"): the main panel with the doors to the albums, free colouring, the
// gallery and the games; the albums panel with the album strip, the page buttons, the gallery of
// saved drawings and its viewer; the settings (languages) and rating panels.
namespace Content::Scenes {
void RegisterMainMenu();

// Names of the home's controls, for tests that tap them.
namespace MainMenuNames {
inline constexpr const char* ALBUMS_DOOR = "Albums door";
inline constexpr const char* FREE_DOOR = "Free colouring door";
inline constexpr const char* GALLERY_DOOR = "Gallery door";
inline constexpr const char* GAMES_DOOR = "Games door";
inline constexpr const char* SETTINGS = "Settings";
inline constexpr const char* HOME = "Home";
inline constexpr const char* VIEW_SWITCH = "View switch";
inline constexpr const char* VIEWER_CLOSE = "Viewer close";
inline constexpr const char* VIEWER_DELETE = "Viewer delete";
inline constexpr const char* DELETE_YES = "Delete yes";
inline constexpr const char* DELETE_NO = "Delete no";
inline constexpr const char* VIEWER_CONTINUE = "Viewer continue";
inline constexpr const char* VIEWER_SHARE = "Viewer share";
inline constexpr const char* VIEWER_LEFT = "Viewer left";
inline constexpr const char* VIEWER_RIGHT = "Viewer right";
// "Album 0", "Album 1", ...; "Page 0", "Page 1", ...; "Entry"; "Language 0" ...; "Star 1" ... "Star 5"; "Submit".
}  // namespace MainMenuNames
}  // namespace Content::Scenes
