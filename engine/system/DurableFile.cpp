/*
 * Replaces a file in one step by writing a temporary file beside it, flushing that to disk and
 * renaming it over the target. The temporary name carries the writer's process id, which lets the
 * clean-up tell leftovers of ended programs from writes still under way. Write errors come back as
 * text, and an empty string means success.
 */
#include "engine/system/DurableFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace Engine::System {
namespace {
constexpr std::string_view TEMPORARY_MARK = ".tmp-";

std::string Why(std::string_view step, const std::filesystem::path& path, int err) {
    return fmt::format("cannot {} {}: {}", step, path.string(), std::strerror(err));
}

// Closes on every path out; a failed close after a successful fsync is still reported.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int Close() {
        const int r = ::close(fd);
        // Cleared even when close fails, so neither the destructor nor the failure path closes the
        // same number twice.
        fd = -1;
        return r;
    }
};

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // A write may take only part of the data, so the loop goes on from where it stopped; a
        // signal merely repeats the call.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool IsRunning(long pid) {
    // Zero and negative ids would address process groups. Signal 0 below delivers nothing and only
    // tests for existence.
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;  // EPERM: it runs, as someone else
}
}  // namespace

std::string WriteFileDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::error_code ec;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, ec);
    // A name of our own per write, so two writes of the same file never share a temporary file.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += fmt::format("{}{}-{}", TEMPORARY_MARK, ::getpid(), counter++);

    Fd file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
    if (file.fd < 0) return Why("write", temp, errno);
    auto fail = [&](std::string_view step, const std::filesystem::path& what) {
        // Taken first, because closing and unlinking may overwrite errno.
        const int err = errno ? errno : EIO;
        if (file.fd >= 0) file.Close();
        ::unlink(temp.c_str());
        return Why(step, what, err);
    };
    if (!WriteAll(file.fd, bytes.data(), bytes.size())) return fail("write", temp);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(file.fd) != 0) return fail("flush", temp);
    if (file.Close() != 0) return fail("write", temp);
    // Both names share a folder, so the rename swaps the file whole: readers find the old content
    // or the new.
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replace", path);
    // The rename is an entry in the folder; without this a power cut may bring the old entry back.
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    return {};
}

std::string WriteFileDurably(const std::filesystem::path& path, std::string_view text) {
    return WriteFileDurably(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool IsDurableTemporaryName(std::string_view name, long* pid) {
    // In "save.json.tmp-812-3" the last mark is at 9, leaving "812-3": process 812, write 3. A
    // name that starts with the mark is refused, as no target name precedes it.
    const size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view rest = name.substr(mark + TEMPORARY_MARK.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
    long writer = 0;
    unsigned long n = 0;
    const auto [p1, e1] = std::from_chars(rest.data(), rest.data() + dash, writer);
    const auto [p2, e2] = std::from_chars(rest.data() + dash + 1, rest.data() + rest.size(), n);
    // Both numbers must use up their whole part, so "812x-3" is not taken for a temporary file and
    // deleted.
    if (e1 != std::errc{} || p1 != rest.data() + dash || e2 != std::errc{} || p2 != rest.data() + rest.size()) return false;
    if (pid) *pid = writer;
    return true;
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return 0;
    int removed = 0;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        long pid = 0;
        if (!it->is_regular_file(ec) || !IsDurableTemporaryName(it->path().filename().string(), &pid)) continue;
        if (IsRunning(pid)) continue;  // a write of a program that still runs
        if (std::filesystem::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

}  // namespace Engine::System
