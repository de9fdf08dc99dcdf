/*
 * Turns the JSON files of the albums folder into page configs and keeps them in one class-wide
 * store, by key and as an ordered list. Albums() fills the store on first use through LoadAll and
 * Parse, while Cache puts a ready-made list in its place. GetAlbum only looks up, so one of these
 * has to run before it can find anything.
 */
#include "colouring/albums/AlbumsLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "colouring/albums/AlbumPage.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"

namespace {
struct Store {
    std::map<std::string, std::shared_ptr<AlbumsLibrary::AlbumConfig>> albums;  // m_cachedAlbums
    std::vector<AlbumsLibrary::AlbumInfo> infos;
};
Store& TheCache() {
    static Engine::ClassWide<Store> cache;
    return *cache;
}
}  // namespace

std::shared_ptr<AlbumsLibrary::AlbumInfo> AlbumsLibrary::Parse(const std::string& text, const std::string& source) {
    // Parsing without exceptions gives a discarded value for bad text, which the next check
    // refuses.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    auto refuse = [&](const char* why) {
        Engine::Log::Error(fmt::format("Albums: {} is no album ({})", source, why));
        return nullptr;
    };
    if (json.is_discarded() || !json.is_object()) return refuse("not a JSON object");
    // Each key is checked before it is read, because indexing a const JSON object with a missing
    // key is undefined.
    if (!json.contains("folder") || !json["folder"].is_string() || !json.contains("pages") || !json["pages"].is_array())
        return refuse("it needs a folder and a list of pages");
    auto info = std::make_shared<AlbumInfo>();
    info->folder = json["folder"].get<std::string>();
    if (json.contains("name") && json["name"].is_string()) info->nameKey = json["name"].get<std::string>();
    info->config = std::make_shared<AlbumConfig>();
    info->config->name = info->folder;
    for (const auto& page : json["pages"]) {
        // One bad entry refuses the whole album, not just that page.
        if (!page.is_string() || page.get<std::string>().empty()) return refuse("a page is not a name");
        const std::string name = page.get<std::string>();
        std::string id = name;
        // "Animals/Cat" gets the id "Animals_Cat", while its folder keeps the slash.
        std::replace(id.begin(), id.end(), '/', '_');
        info->config->coloringPageConfigs.push_back(AlbumPage::Make(id, std::string(PagesPath) + "/" + name));
    }
    return info;
}

void AlbumsLibrary::LoadAll() {
    auto& cache = TheCache();
    const auto folder = Engine::Resources::Root() / AlbumsPath;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (files.empty()) Engine::Log::Warning(fmt::format("Albums: none in {}", folder.string()));
    // Directory order is unspecified, and the keys below depend on position. The sort is by text,
    // so "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    std::vector<AlbumInfo> infos;
    for (const auto& file : files) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto info = Parse(text, file.filename().string());
        if (!info) continue;
        // Numbered by accepted albums: if the second of three files is refused, the third becomes
        // "album1".
        info->key = fmt::format("album{}", infos.size());
        // A config already stored under this key is reused, so those holding it and the new list
        // share the same pages.
        if (auto it = cache.albums.find(info->key); it != cache.albums.end()) info->config = it->second;
        else cache.albums[info->key] = info->config;
        infos.push_back(*info);
    }
    // A list already in place is kept when LoadAll runs again.
    if (cache.infos.empty()) cache.infos = std::move(infos);
}

// Drops the whole store first, then keys the given albums by position, overwriting any key they
// carried.
void AlbumsLibrary::Cache(std::vector<AlbumInfo> albums) {
    auto& cache = TheCache();
    cache = Store{};
    for (size_t i = 0; i < albums.size(); ++i) {
        albums[i].key = fmt::format("album{}", i);
        cache.albums[albums[i].key] = albums[i].config;
    }
    cache.infos = std::move(albums);
}

const std::vector<AlbumsLibrary::AlbumInfo>& AlbumsLibrary::Albums() {
    // An empty list counts as not loaded, so the folder is scanned again on each call until an
    // album is found.
    if (TheCache().infos.empty()) LoadAll();
    return TheCache().infos;
}

// Calls back before returning, with null for an unknown key.
void AlbumsLibrary::GetAlbum(const std::string& key, const std::function<void(std::shared_ptr<AlbumConfig>)>& callback) {
    if (!callback) return;
    auto& albums = TheCache().albums;
    auto it = albums.find(key);
    callback(it == albums.end() ? nullptr : it->second);
}
