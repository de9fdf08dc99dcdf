#pragma once
// A page of an album, made by the page tool: its pictures are read from the resources when first
// asked for and kept only while something uses them (an album has many pages, and a screen shows a
// few). Pictures set on the page itself are used as they are.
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
    [[nodiscard]] Chromix::Canvas::Configs::TexturePtr RegionIconTexture() override;
    [[nodiscard]] Chromix::Canvas::Configs::TexturePtr Icon() override;

    // A page of `folder`; its files are keyed by `uniqueId`. A missing picture is logged when asked for.
    static std::shared_ptr<AlbumPage> Make(std::string uniqueId, std::string folder);

private:
    Chromix::Canvas::Configs::TexturePtr Load(std::weak_ptr<Engine::Raster::Texture>& held, const char* file);
    std::weak_ptr<Engine::Raster::Texture> m_Outline, m_Region, m_Preview, m_Icon;
    Chromix::Canvas::Configs::TexturePtr m_SizeRead;  // the outline read for its size, until asked for
    Engine::Vector2 m_Size{};
};
