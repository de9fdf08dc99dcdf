#pragma once
// The folder and file names of saved drawings. A finished drawing is a JPEG in a folder per album,
// named after its page and a per-page save counter kept in the preferences:
//
//   <data>/Screenshots/<album folder>/<picture>_<n>.jpg     counter key "ALB" + album + "PIC" + picture
//
// The counters only grow, so a name is never used twice, even after a drawing was deleted.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PathNavigation {
    static constexpr const char* Saves = "Saves";
    static constexpr const char* ScreenshotFileName = "screenshot.png";
    static constexpr const char* Screenshots = "Screenshots";
    static constexpr const char* Pic = "pic";
    static constexpr const char* Alb = "ALB";
    static constexpr const char* PIC = "PIC";
    static constexpr const char* JpgExt = ".jpg";
    static constexpr const char* Album = "album";
    static constexpr const char* Configs = "Configs";

    // <data>/Screenshots/<album>; not created.
    [[nodiscard]] static std::filesystem::path DrawingsFolder(std::string_view album);
    // "ALB" + album + "PIC" + picture: the page's save counter.
    [[nodiscard]] static std::string SaveCounterKey(std::string_view album, std::string_view picture);
    // picture + "_" + counter + ".jpg"
    [[nodiscard]] static std::string DrawingFileName(std::string_view picture, int counter);
    // Raises the page's save counter (1 when absent), stores it, creates the album's folder and
    // returns the path of the new drawing.
    [[nodiscard]] static std::filesystem::path NextDrawingPath(std::string_view album, std::string_view picture);
};

// A drawing's file name read back. Only names the save code makes are accepted: an optional page
// name ("pic" and a number from 1), "_", the save counter, ".jpg". A free-colouring drawing saved
// before any page was opened has no page name ("_1.jpg").
struct DrawingName {
    std::string picture;  // "pic12", or "" without a page name
    int pageNumber = 0;   // 12; 0 without a page name
    int counter = 0;
};
[[nodiscard]] std::optional<DrawingName> ParseDrawingName(std::string_view fileName);

// The drawings of an album folder: regular files whose names parse, in page order and then save
// order (pic2 before pic10). Anything else in the folder is skipped, with a log line when asked.
// Empty when the folder is missing.
struct DrawingFile {
    std::string fileName;
    DrawingName name;
};
[[nodiscard]] std::vector<DrawingFile> ListDrawings(const std::filesystem::path& folder, bool logSkipped = true);
