// Packs content folders into bundles and writes the main manifest beside them.
//
//   zelq_bundle_tool <input folder> <output folder> [platform folder name, default AndroidBundles]
//
// Every subfolder of the input folder becomes one bundle named after the subfolder
// ("english.locale", "nonlanguage.locale"); its .ogg, .wav and .png files become the bundle's
// assets, named by their file names without extension. The output folder receives each bundle
// and the manifest bundle, named after the platform folder, whose entry "AssetBundleManifest"
// lists every bundle with the MD5 of its archive. Put the output under
// <server root>/<platform folder>/[<version>/] to serve it.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/Hash128.h"
#include "engine/core/Ascii.h"

namespace fs = std::filesystem;

namespace {
constexpr time_t FIXED_TIME = 315532800;  // 1980-01-01: the same input gives the same archive

std::vector<uint8_t> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One archive from (entry name, bytes) pairs; false on failure.
bool WriteArchive(const fs::path& target, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(target.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        std::fprintf(stderr, "cannot create %s\n", target.string().c_str());
        return false;
    }
    for (auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            std::fprintf(stderr, "cannot add %s: %s\n", name.c_str(), zip_strerror(archive));
            zip_discard(archive);
            return false;
        }
        auto ext = Engine::Ascii::ToLower(fs::path(name).extension().string());
        // Ogg and PNG are compressed already.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 ext == ".wav" || ext.empty() ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), FIXED_TIME, 0);
    }
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", target.string().c_str(), zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <input folder> <output folder> [platform folder name]\n", argv[0]);
        return 2;
    }
    const fs::path input = argv[1], output = argv[2];
    const std::string platform = argc > 3 ? argv[3] : "AndroidBundles";
    if (!Engine::Caching::IsSafeName(platform)) {
        std::fprintf(stderr, "bad platform folder name\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(output, ec);

    std::vector<fs::path> folders;
    for (auto& item : fs::directory_iterator(input, ec))
        if (item.is_directory()) folders.push_back(item.path());
    std::sort(folders.begin(), folders.end());

    std::vector<Engine::AssetBundleManifest::Entry> manifest;
    for (auto& folder : folders) {
        const std::string name = folder.filename().string();
        if (!Engine::Caching::IsSafeName(name) || name == platform) {
            std::fprintf(stderr, "skipped bundle folder %s: not a usable bundle name\n", name.c_str());
            continue;
        }
        std::vector<fs::path> files;
        for (auto& item : fs::directory_iterator(folder, ec)) {
            auto ext = Engine::Ascii::ToLower(item.path().extension().string());
            if (item.is_regular_file() && (ext == ".ogg" || ext == ".wav" || ext == ".png")) files.push_back(item.path());
        }
        std::sort(files.begin(), files.end());
        if (files.empty()) {  // an archive without entries is never written
            std::fprintf(stderr, "skipped bundle folder %s: no assets\n", name.c_str());
            continue;
        }
        std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
        for (auto& file : files) entries.emplace_back(file.filename().string(), ReadFile(file));
        const fs::path target = output / name;
        if (!WriteArchive(target, entries)) return 1;
        manifest.push_back({name, Engine::Hash128::Compute(ReadFile(target))});
        std::printf("%s: %zu assets\n", name.c_str(), entries.size());
    }

    const std::string document = Engine::AssetBundleManifest::Write(manifest);
    if (!WriteArchive(output / platform, {{"AssetBundleManifest", std::vector<uint8_t>(document.begin(), document.end())}}))
        return 1;
    std::printf("%s: manifest of %zu bundles\n", platform.c_str(), manifest.size());
    return 0;
}
