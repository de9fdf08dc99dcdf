/*
 * Builds the paths under which drawings are saved and reads such names back when a folder is
 * listed. NextDrawingPath takes a number from the stored counter and joins folder and file name;
 * ListDrawings passes each regular file through ParseDrawingName and sorts what is accepted. The
 * two directions share the ".jpg" and underscore layout, so a change to DrawingFileName needs the
 * same change in the parser.
 */
#include "colouring/files/PathNavigation.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

std::filesystem::path PathNavigation::DrawingsFolder(std::string_view album) {
    return Engine::Application::persistentDataPath() / Screenshots / std::string(album);
}

std::string PathNavigation::SaveCounterKey(std::string_view album, std::string_view picture) {
    return fmt::format("{}{}{}{}", Alb, album, PIC, picture);
}

std::string PathNavigation::DrawingFileName(std::string_view picture, int counter) {
    return fmt::format("{}_{}{}", picture, counter, JpgExt);
}

std::filesystem::path PathNavigation::NextDrawingPath(std::string_view album, std::string_view picture) {
    const std::string key = SaveCounterKey(album, picture);
    const int counter = Engine::PlayerPrefs::HasKey(key) ? Engine::PlayerPrefs::GetInt(key) + 1 : 1;
    // Stored before the drawing is written, so a save that fails later leaves a gap in the numbers
    // and its name is not handed out again.
    Engine::PlayerPrefs::SetInt(key, counter);
    const auto folder = DrawingsFolder(album);
    std::error_code ec;
    // The error code form does not throw; if the folder could not be made, the path is returned
    // all the same and the caller's write has to report the failure.
    std::filesystem::create_directories(folder, ec);
    return folder / DrawingFileName(picture, counter);
}

namespace {
// A whole run of decimal digits as a positive int; nothing for an empty run, a sign or an overflow.
std::optional<int> ReadNumber(std::string_view digits) {
    // Nine digits reach at most 999999999, which fits a 32-bit int.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}
}  // namespace

// For "pic12_3.jpg" the stem is "pic12_3", the last underscore splits it into "pic12" and "3", and
// the result is page 12, counter 3. For "_1.jpg" the part before the underscore is empty, so the
// page number stays 0. The extension is compared with case, so "pic12_3.JPG" is refused.
std::optional<DrawingName> ParseDrawingName(std::string_view fileName) {
    const std::string_view ext = PathNavigation::JpgExt;
    if (fileName.size() <= ext.size() || fileName.substr(fileName.size() - ext.size()) != ext) return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - ext.size());
    const size_t underscore = stem.rfind('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const auto counter = ReadNumber(stem.substr(underscore + 1));
    if (!counter || *counter < 1) return std::nullopt;
    DrawingName name;
    name.counter = *counter;
    const std::string_view picture = stem.substr(0, underscore);
    if (picture.empty()) return name;
    const std::string_view prefix = PathNavigation::Pic;
    if (picture.substr(0, prefix.size()) != prefix) return std::nullopt;
    const auto page = ReadNumber(picture.substr(prefix.size()));
    if (!page || *page < 1) return std::nullopt;
    name.picture = std::string(picture);
    name.pageNumber = *page;
    return name;
}

std::vector<DrawingFile> ListDrawings(const std::filesystem::path& folder, bool logSkipped) {
    std::vector<DrawingFile> files;
    std::error_code ec;
    // With error codes a missing folder ends the loop at once instead of throwing, and an error
    // partway keeps the files found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        std::error_code typeError;
        auto name = it->is_regular_file(typeError) ? ParseDrawingName(fileName) : std::nullopt;
        if (!name) {
            if (logSkipped) Engine::Log::Warning(fmt::format("Gallery: {} is no drawing, skipped", (folder / fileName).string()));
            continue;
        }
        files.push_back({fileName, std::move(*name)});
    }
    // Numbers are compared as ints, since as text "pic10" would come before "pic2". Drawings
    // without a page name have page 0 and come first. The file name settles ties, because
    // std::sort does not keep the order of equal elements.
    std::sort(files.begin(), files.end(), [](const DrawingFile& a, const DrawingFile& b) {
        if (a.name.pageNumber != b.name.pageNumber) return a.name.pageNumber < b.name.pageNumber;
        if (a.name.counter != b.name.counter) return a.name.counter < b.name.counter;
        return a.fileName < b.fileName;
    });
    return files;
}
