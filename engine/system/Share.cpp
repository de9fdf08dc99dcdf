/*
 * Copies a JPEG or PNG named by a link into the pictures folder and records the request.
 * SharePicture leads the way: PathOf takes the path out of the link, Extension judges the kind by
 * the first bytes, PicturesFolder picks the place and WriteFresh makes the copy. A step that fails
 * leaves a reason and an empty path. Success and failure meet again at the end, where the outcome
 * is logged and the record appended to the shared state.
 */
#include "engine/system/Share.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

namespace Engine::System {
namespace {
struct State {
    // A default json value is null; starting with an array makes ShareRequests give [] before the
    // first request.
    nlohmann::json requests = nlohmann::json::array();
    std::filesystem::path testFolder;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    // An empty HOME would otherwise make ".config" relative to the working folder.
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

// XDG_PICTURES_DIR="$HOME/Pictures" as user-dirs.dirs writes it; only $HOME is expanded there.
std::filesystem::path FromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path base = config && *config ? std::filesystem::path(config) : Home() / ".config";
    std::ifstream in(base / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    // A missing file fails at the first getline, so the result is empty and PicturesFolder moves
    // on to its default.
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // "$HOME/Pictures" leaves "/Pictures" after five characters. relative_path drops the
        // slash, since joining an absolute path would discard Home().
        if (value.rfind("$HOME", 0) == 0) return Home() / std::filesystem::path(value.substr(5)).relative_path();
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

// The absolute path after an allowed scheme, or empty.
std::filesystem::path PathOf(std::string_view url) {
    for (std::string_view scheme : {"file://", "content://"}) {
        if (url.substr(0, scheme.size()) != scheme) continue;
        std::filesystem::path path(std::string(url.substr(scheme.size())));
        if (path.is_absolute()) return path;
    }
    return {};
}

// The picture's own kind decides the copy's extension (callers may name a PNG type for a JPEG).
std::string Extension(const std::vector<char>& bytes) {
    auto starts = [&](std::string_view magic) {
        // The size is tested first because std::equal would read past the end of a shorter file's
        // bytes.
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (starts("\xFF\xD8\xFF")) return ".jpg";
    if (starts("\x89PNG\r\n\x1A\n")) return ".png";
    return {};
}

// Writes all of `bytes` to a temporary file in `folder`, then links it under the first free name
// "Zelq drawing N<ext>": a file of that name is never replaced. Returns the new path or what failed.
std::filesystem::path WriteFresh(const std::filesystem::path& folder, const std::string& ext, const std::vector<char>& bytes,
                                 std::string& failure) {
    std::error_code ec;
    // An error here is not reported on its own: without the folder, mkstemp fails next and gives
    // the reason.
    std::filesystem::create_directories(folder, ec);
    // The temporary file must be in the target folder because a hard link cannot cross file
    // systems. mkstemp fills in the X characters in place.
    std::string temp = (folder / ".zelq-share-XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        failure = fmt::format("cannot write in {} ({})", folder.string(), std::strerror(errno));
        return {};
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so each pass goes on from done. An interrupted call
    // is repeated; another failure leaves done short of the size.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Flushed before it is linked, so the final name never appears on a copy whose write or flush
    // failed.
    const bool written = done == bytes.size() && ::fsync(fd) == 0;
    ::fchmod(fd, 0644);
    // close stands first in the test so that the descriptor is released even after a failed write;
    // it can also report a late write error itself.
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        failure = fmt::format("cannot write {}", temp);
        return {};
    }
    for (int n = 1; n < 100000; ++n) {
        const auto target = folder / fmt::format("Zelq drawing {}{}", n, ext);
        // link fails when the name exists, so testing and claiming a name are one step. With 1 and
        // 2 taken, the copy becomes 3, and two programs at once cannot get the same number.
        if (::link(temp.c_str(), target.c_str()) == 0) {
            ::unlink(temp.c_str());
            return target;
        }
        // Only a taken name is worth another number. Other errors end the search, and the message
        // below reads errno before unlink can change it.
        if (errno != EEXIST) break;
    }
    failure = fmt::format("no free name in {} ({})", folder.string(), std::strerror(errno));
    ::unlink(temp.c_str());
    return {};
}
}  // namespace

std::filesystem::path PicturesFolder() {
    if (!S().testFolder.empty()) return S().testFolder;
    if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir == '/') return dir;
    if (auto fromFile = FromUserDirs(); !fromFile.empty()) return fromFile;
    return Home() / "Pictures";
}

void SetPicturesFolderForTests(std::filesystem::path folder) { S().testFolder = std::move(folder); }

std::filesystem::path SharePicture(std::string_view url, std::string_view caption, std::string_view mime) {
    // "saved" starts empty so that a refused request is recorded with the same four fields.
    nlohmann::json request = {{"url", url}, {"caption", caption}, {"mime", mime}, {"saved", ""}};
    std::filesystem::path saved;
    std::string failure;
    const auto source = PathOf(url);
    // With an error code is_regular_file does not throw; a path that cannot be examined counts as
    // no picture.
    std::error_code ec;
    if (source.empty()) failure = "only file:// and content:// with an absolute path are shared";
    else if (!std::filesystem::is_regular_file(source, ec)) failure = "no picture at " + source.string();
    else {
        std::ifstream in(source, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string ext = Extension(bytes);
        if (ext.empty()) failure = source.string() + " is no JPEG or PNG picture";
        else saved = WriteFresh(PicturesFolder(), ext, bytes, failure);
    }
    if (saved.empty()) Log::Error(fmt::format("Share: {} not shared: {}", url, failure));
    else {
        request["saved"] = saved.string();
        Log::Message(fmt::format("Share: {} saved as {}", url, saved.string()));
    }
    S().requests.push_back(std::move(request));
    return saved;
}

nlohmann::json ShareRequests() { return S().requests; }
}  // namespace Engine::System
