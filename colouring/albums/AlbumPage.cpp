/*
 * Serves a page's pictures on demand: one set on the page wins, then a copy still alive elsewhere,
 * then the file. The page holds weak references, so a picture is freed when its last user lets go.
 * The one exception is the outline read by GetSize, held until OutlineTexture hands it over.
 */
#include "colouring/albums/AlbumPage.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using Chromix::Canvas::Configs::LoadTextureFile;
using Chromix::Canvas::Configs::TexturePtr;

std::shared_ptr<AlbumPage> AlbumPage::Make(std::string uniqueId, std::string folder) {
    auto page = std::make_shared<AlbumPage>();
    // Copied before the next line moves uniqueId away.
    page->name = uniqueId;
    page->UniqueId = std::move(uniqueId);
    page->Folder = std::move(folder);
    return page;
}

TexturePtr AlbumPage::Load(std::weak_ptr<Engine::Raster::Texture>& held, const char* file) {
    if (auto live = held.lock()) return live;
    auto loaded = LoadTextureFile(Engine::Resources::Root() / Folder / file);
    if (!loaded) Engine::Log::Error(fmt::format("Page {}: no {} in {}", name, file, Folder));
    // After a failed read this stays empty, so the next request tries the file again and logs
    // again.
    held = loaded;
    return loaded;
}

TexturePtr AlbumPage::OutlineTexture() {
    if (outlineTexture) return outlineTexture;  // given, not read
    auto outline = Load(m_Outline, "Outline.png");
    if (outline) m_Size = outline->size();
    // Released only after Load has taken its own reference; earlier, the weak one could expire and
    // the file be read twice.
    m_SizeRead.reset();  // handed on: the caller holds it now
    return outline;
}

TexturePtr AlbumPage::RegionTexture() { return regionTexture ? regionTexture : Load(m_Region, "Regions.png"); }
TexturePtr AlbumPage::RegionIconTexture() { return regionIconSprite ? regionIconSprite : Load(m_Preview, "Preview.png"); }
TexturePtr AlbumPage::Icon() { return iconSprite ? iconSprite : Load(m_Icon, "Icon.png"); }

Engine::Vector2 AlbumPage::GetSize() {
    if (outlineTexture) return outlineTexture->size();
    // Once an outline has been read its size is remembered, so later calls need no picture in
    // memory.
    if (m_Size.x > 0) return m_Size;
    // The canvas asks for the size first and for the outline right after: keep it for that call.
    auto outline = OutlineTexture();
    if (!outline) {
        Engine::Log::Error(fmt::format("Outline picture must be set at {}", name));
        return {0, 0};
    }
    m_SizeRead = std::move(outline);
    return m_Size;
}
