/*
 * Finds, loads and sizes the pictures of a colouring page. The streaming page loads its outline
 * and region files from the resources folder on the first request and then hands out the kept
 * pointer; its GetSize goes through OutlineTexture, so asking for the size can read the file. The
 * selected page is one shared slot that callers read or replace through the returned reference.
 */
#include "colouring/engine/configs/PageConfig.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/image/ImageFile.h"

namespace Chromix::Canvas::Configs {

std::filesystem::path PageConfig::IconSavePath() const {
    const auto folder = Engine::Application::persistentDataPath() / "icons";
    // The error code versions do not throw; a folder that cannot be made goes unreported here, and
    // the path is returned all the same.
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
    return folder / (UniqueId + ".jpg");
}

Engine::Vector2 ColoringPageConfig::GetSize() {
    if (!outlineTexture) {
        Engine::Log::Error(fmt::format("Outline picture must be set at {}", name));
        return {0, 0};
    }
    return outlineTexture->size();
}

TexturePtr LoadTextureFile(const std::filesystem::path& path) {
    auto image = Engine::LoadImageFile(path);
    if (!image) return nullptr;
    return std::make_shared<Engine::Raster::Texture>(std::move(*image), path.filename().string());
}

TexturePtr StreamingColoringPageConfig::OutlineTexture() {
    if (!m_Outline && !m_OutlineTried) {
        // Set before the load, so a missing file is tried and warned about once per page object.
        m_OutlineTried = true;
        m_Outline = LoadTextureFile(Engine::Resources::Root() / OutlinePngPath);
        if (!m_Outline) Engine::Log::Warning(fmt::format("Page {}: no outline picture at {}", name, OutlinePngPath));
    }
    return m_Outline;
}

TexturePtr StreamingColoringPageConfig::RegionTexture() {
    if (!m_Region && !m_RegionTried) {
        m_RegionTried = true;
        m_Region = LoadTextureFile(Engine::Resources::Root() / RegionPngPath);
        if (!m_Region) Engine::Log::Warning(fmt::format("Page {}: no region map at {}", name, RegionPngPath));
    }
    return m_Region;
}

Engine::Vector2 StreamingColoringPageConfig::GetSize() {
    auto outline = OutlineTexture();
    return outline ? outline->size() : Engine::Vector2{0, 0};
}

}  // namespace Chromix::Canvas::Configs

namespace Chromix::Canvas {
std::shared_ptr<Configs::PageConfig>& AppData::SelectedPageConfig() {
    static Engine::ClassWide<std::shared_ptr<Configs::PageConfig>> selected;
    return *selected;
}
}  // namespace Chromix::Canvas
