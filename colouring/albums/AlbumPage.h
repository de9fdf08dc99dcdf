#pragma once
// A page of an album, made by the page tool: its outline and region map are large, so they are
// read from the resources when the canvas asks and kept only while something uses them; the small
// preview and line drawing are read with the album. Pictures set on the page itself are used as
// they are.
#include <memory>
#include <string>

#include "colouring/engine/configs/PageConfig.h"

class AlbumPage : public Chromix::Canvas::Configs::ColoringPageConfig {
public:
    // Resource folder of the page's pictures ("GamePictures/Pages/Animals/Cat").
    std::string Folder;

    [[nodiscard]] Engine::Vector2 GetSize() override;
    [[nodiscard]] Chromix::Canvas::Configs::TexturePtr OutlineTexture() override;
    [[nodiscard]] Chromix::Canvas::Configs::TexturePtr RegionTexture() override;

    // A page of `folder` (preview and line drawing read now; a missing one is logged). Its files
    // are keyed by `uniqueId`.
    static std::shared_ptr<AlbumPage> Make(std::string uniqueId, std::string folder);

private:
    Chromix::Canvas::Configs::TexturePtr Load(std::weak_ptr<Engine::Raster::Texture>& held, const char* file);
    std::weak_ptr<Engine::Raster::Texture> m_Outline, m_Region;
    Chromix::Canvas::Configs::TexturePtr m_SizeRead;  // the outline read for its size, until asked for
    Engine::Vector2 m_Size{};
};
