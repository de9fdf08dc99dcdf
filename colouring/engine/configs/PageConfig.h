#pragma once
// Colouring pages and albums as data: a unique id (the key of the page's files), an optional start
// image, a size and, for album pages, the outline, the region map and previews. The page chosen on
// the album screen reaches the canvas through AppData::SelectedPageConfig.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/raster/Texture.h"

namespace Chromix::Canvas::Configs {

using Engine::Raster::TexturePtr;

class PageConfig {
public:
    virtual ~PageConfig() = default;
    std::string name;      // the asset's name, used in log lines
    std::string UniqueId;  // key of "Saves"/UniqueId.jpg and "icons"/UniqueId.jpg
    TexturePtr startImageTexture;

    // Width and height of the canvas in pixels.
    [[nodiscard]] virtual Engine::Vector2 GetSize() = 0;
    // persistentData/icons/UniqueId.jpg; creates the folder when it is missing.
    [[nodiscard]] std::filesystem::path IconSavePath() const;
    [[nodiscard]] const TexturePtr& StartImageTexture() const { return startImageTexture; }
};

class AdvancedPageConfig : public PageConfig {
public:
    [[nodiscard]] virtual TexturePtr OutlineTexture() = 0;
    [[nodiscard]] virtual TexturePtr RegionTexture() = 0;
    [[nodiscard]] virtual TexturePtr RegionIconTexture() = 0;  // the small coloured preview
};

class ColoringPageConfig : public AdvancedPageConfig {
public:
    TexturePtr outlineTexture, regionTexture, regionIconSprite, iconSprite;

    // The outline's size; (0, 0) and an error when the page has no outline.
    [[nodiscard]] Engine::Vector2 GetSize() override;
    [[nodiscard]] TexturePtr OutlineTexture() override { return outlineTexture; }
    [[nodiscard]] TexturePtr RegionTexture() override { return regionTexture; }
    [[nodiscard]] TexturePtr RegionIconTexture() override { return regionIconSprite; }
    [[nodiscard]] virtual TexturePtr Icon() { return iconSprite; }  // the page's line drawing, small
};

// A page whose pictures are PNG files beside the installation (the resources folder), loaded on
// first use and kept. A missing or unreadable file logs a warning and gives no texture (size 0).
class StreamingColoringPageConfig : public AdvancedPageConfig {
public:
    std::string OutlinePngPath, RegionPngPath;  // relative to the resources folder

    [[nodiscard]] Engine::Vector2 GetSize() override;
    [[nodiscard]] TexturePtr OutlineTexture() override;
    [[nodiscard]] TexturePtr RegionTexture() override;
    [[nodiscard]] TexturePtr RegionIconTexture() override { return nullptr; }

private:
    TexturePtr m_Outline, m_Region;
    bool m_OutlineTried = false, m_RegionTried = false;  // a failed load is not retried every frame
};

class BlankPageConfig : public PageConfig {
public:
    Engine::Vector2 Size{};
    [[nodiscard]] Engine::Vector2 GetSize() override { return Size; }
};

struct AlbumConfig {
    std::string name;
    std::vector<std::shared_ptr<ColoringPageConfig>> coloringPageConfigs;
};

// Loads a PNG or JPEG from a path into a texture; empty (and logged) on failure.
[[nodiscard]] TexturePtr LoadTextureFile(const std::filesystem::path& path);

}  // namespace Chromix::Canvas::Configs

namespace Chromix::Canvas {
// The page handed from the album screen (or gallery, or free colouring) to the canvas; lives for
// the whole run. Shared: the album keeps the page too.
struct AppData {
    static std::shared_ptr<Configs::PageConfig>& SelectedPageConfig();
};
}  // namespace Chromix::Canvas
