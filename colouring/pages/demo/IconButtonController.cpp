/*
 * Dresses a page list button with the page's saved icon and line drawing, and opens the page when
 * pressed. Start does all the set-up once, so Page has to be assigned before it runs. The choice
 * travels to the next scene through the shared selected page config.
 */
#include "colouring/pages/demo/IconButtonController.h"

#include <system_error>

#include "colouring/engine/analytics/AnalyticsWrapper.h"
#include "colouring/pages/PageSprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Chromix::Demo::ColoringBook {

void IconButtonController::Start() {
    auto* button = GetComponent<Engine::UI::Button>();
    if (button) {
        Engine::Ref<IconButtonController> self = this;
        button->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnButtonClick();
        });
    }
    // Without a page the pictures are left alone, but the click listener above stays.
    if (!Page) return;
    const auto path = Page->IconSavePath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !Page->UniqueId.empty())
        if (auto image = Engine::LoadImageFile(path)) {
            // An opaque 256 by 256 picture: the icon as the canvas wrote it.
            Engine::Image icon(256, 256, {0, 0, 0, 255});
            // Copies the part both pictures share, so a file of another size never reads or writes
            // out of bounds: one 300 wide and 200 high gives its first 256 columns, and rows 200
            // to 255 stay opaque black.
            for (int y = 0; y < std::min(256, image->height); ++y)
                for (int x = 0; x < std::min(256, image->width); ++x) icon.At(x, y) = image->At(x, y);
            auto texture = Engine::Texture2D::Create(std::move(icon));
            texture->Apply();
            // With a button the icon goes to its target graphic, if that is an Image; without one
            // it goes to the Image on this object.
            if (auto* target =
                    button ? dynamic_cast<Engine::UI::Image*>(button->targetGraphic()) : GetComponent<Engine::UI::Image>())
                target->SetSprite(Engine::Sprite::Create(texture, {0, 0, 256, 256}, {0.5f, 0.5f}));
        }
    // The line drawing goes to the Image on the first child; a page of another kind, or no child,
    // leaves it unchanged.
    if (auto* coloring = dynamic_cast<Chromix::Canvas::Configs::ColoringPageConfig*>(Page.get()))
        if (auto* child = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr)
            if (auto* image = child->gameObject()->GetComponent<Engine::UI::Image>())
                image->SetSprite(PageSprite(coloring->Icon()));
}

void IconButtonController::OnButtonClick() {
    // Stored before the scene is loaded, so the new scene can find the page. A null page is stored
    // too, and is reported with an empty name.
    Chromix::Canvas::AppData::SelectedPageConfig() = Page;
    Chromix::AnalyticsWrapper::CustomEvent("SelectPicture", {{"PictureName", Page ? Page->name : std::string()}});
    Engine::SceneManager::LoadScene("ColoringBook");
}

}  // namespace Chromix::Demo::ColoringBook
