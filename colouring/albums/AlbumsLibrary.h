#pragma once
// The album assets: every album file under the resources' "GamePictures/Albums" (JSON, read in the
// order of their file names), cached class-wide under "album" and its place from 0, so the
// blank-page album that free colouring uses comes first as "album0".
//
//   { "folder": "Album_01", "name": "album_animals",
//     "pages": ["Animals/Cat", "Animals/Dog", ...] }     pages under "GamePictures/Pages"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "colouring/engine/configs/PageConfig.h"
#include "engine/core/Component.h"

class AlbumsLibrary : public Engine::Component {
public:
    static constexpr const char* AlbumsPath = "GamePictures/Albums";
    static constexpr const char* PagesPath = "GamePictures/Pages";

    using AlbumConfig = Chromix::Canvas::Configs::AlbumConfig;

    // What an album file says besides its pages: the drawings folder and the name's text key.
    struct AlbumInfo {
        std::string key;     // "album0", "album1", ...
        std::string folder;  // "Album_00"
        std::string nameKey;
        std::shared_ptr<AlbumConfig> config;
    };

    // Calls `callback` once with the cached album, or with null when `key` is not cached; no
    // callback, nothing happens.
    static void GetAlbum(const std::string& key, const std::function<void(std::shared_ptr<AlbumConfig>)>& callback);
    // Loads the album files into the cache (keys already cached stay as they are).
    static void LoadAll();
    // The albums read, in order (loads them first when nothing is cached).
    [[nodiscard]] static const std::vector<AlbumInfo>& Albums();

    // Puts albums into the cache in place of the files (tests and tools); their keys are set here.
    static void Cache(std::vector<AlbumInfo> albums);

    void Awake() override { LoadAll(); }

    // Reads one album file's text; null (logged) when it is not a valid album.
    static std::shared_ptr<AlbumInfo> Parse(const std::string& text, const std::string& source);
};
