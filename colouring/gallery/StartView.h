#pragma once
// One entry of the gallery: the saved drawing as a small picture (the page's saved icon when the
// file is gone) with the page's line drawing; tapped, it opens the drawing in the viewer.
#include <memory>
#include <string>

#include "colouring/engine/configs/PageConfig.h"
#include "colouring/gallery/IconDecoder.h"
#include "engine/core/Component.h"

namespace Engine::UI {
class Image;
}
class TempTextureHandler;

class StartView : public Engine::Component {
public:
    static constexpr const char* IconImageKey = "IconImageKey";
    static constexpr const char* IconImageKey2 = "IconImageKey2";
    static constexpr const char* CreatedSpriteName = "Created sprite";

    int IconWidth = 256, IconHeigh = 256;
    std::string ScreenshotPath;  // of the drawing, under the data folder
    int Index = 0;               // place in the album's listing
    std::shared_ptr<Chromix::Canvas::Configs::PageConfig> Page;
    int AlbumInd = 0;
    std::string PictureName;
    Engine::Ref<Engine::UI::Image> Picture;  // the drawing; this object's image when unset

    // The entry's click: shows the drawing full screen.
    void ViewPicture();
    // Asks for the drawing's picture (decoded off the frame; shown when it arrives).
    void GetIcons();
    void TimeSincePictureOpendReset();
    // True while the picture asked for has not arrived.
    [[nodiscard]] bool IsLoadingIcon() const { return m_Ticket != 0; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show(const std::string& key, std::optional<Engine::Image> picture, const std::string& path);
    void Forget();
    Engine::Ref<TempTextureHandler> _texHandler;
    IconDecoder::Ticket m_Ticket = 0;
    std::string m_PendingKey, m_PendingPath;
};
