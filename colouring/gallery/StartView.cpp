/*
 * Loads the small picture of one gallery entry and opens its drawing in the viewer. GetIcons
 * chooses the file and asks the gallery's IconDecoder for it, Update polls for the answer, and
 * Show puts it into a texture of the entry's own TempTextureHandler. m_Ticket is nonzero only
 * while an answer is awaited; Forget cancels it when the entry is disabled or asks for another
 * picture. ViewPicture stores the selection in shared state before handing the drawing to
 * GalleryController.
 */
#include "colouring/gallery/StartView.h"

#include <fmt/format.h>

#include <system_error>

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/files/TempTextureHandler.h"
#include "colouring/gallery/GalleryController.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/pages/PageSprites.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

void StartView::Awake() {
    auto* handler = GetComponent<TempTextureHandler>();
    if (!handler) handler = gameObject()->AddComponent<TempTextureHandler>();
    _texHandler = handler;
    // Only the drawing's texture is made up front; the one for the page's saved icon, under
    // IconImageKey2, is made by Show when first needed.
    handler->Initialize(IconImageKey, IconWidth, IconHeigh);
    if (!Picture) Picture = GetComponent<Engine::UI::Image>();
}

void StartView::Forget() {
    if (m_Ticket == 0) return;
    // An answer that nobody takes would stay in the decoder's map, so dropping the ticket here
    // alone is not enough.
    if (auto* gallery = GalleryController::Instance()) gallery->Icons().Cancel(m_Ticket);
    m_Ticket = 0;
}

void StartView::OnDisable() { Forget(); }

void StartView::GetIcons() {
    Forget();
    // Entries are reused, so the previous drawing would otherwise stay visible until the new one
    // arrives.
    if (auto* image = Picture.Get()) image->SetSprite(nullptr);
    const auto data = Engine::Application::persistentDataPath();
    const auto path = data / ScreenshotPath;
    std::error_code ec;
    std::string key = IconImageKey;
    std::filesystem::path file = path;
    if (!std::filesystem::exists(path, ec)) {
        Engine::Log::Message("no file at " + path.string());
        // The fallback is the page's own saved icon, kept under the second key so that it has a
        // texture apart from the drawing's. With no page or no such file, nothing is requested and
        // the picture stays blank.
        file = Page ? Page->IconSavePath() : std::filesystem::path();
        key = IconImageKey2;
        if (file.empty() || !std::filesystem::exists(file, ec)) {
            Engine::Log::Message("no file at " + file.string());
            file.clear();
        }
    }
    if (!file.empty()) {
        if (auto* gallery = GalleryController::Instance()) {
            // Asks for three quarters of the height: the default 256 by 256 entry requests at
            // least 256 by 192.
            m_Ticket = gallery->Icons().Request(file, IconWidth, IconHeigh * 3 / 4);
            m_PendingKey = key;
            m_PendingPath = file.string();
        } else {
            // Without a gallery there are no workers, so the picture is decoded on this thread and
            // shown at once.
            Show(key, IconDecoder::Decode(file, IconWidth, IconHeigh * 3 / 4), file.string());
        }
    }
    // The page's line drawing over the picture.
    if (transform()->childCount() > 0) {
        auto* child = transform()->GetChild(0)->gameObject();
        // The cast gives null for a missing page as well as for another kind of page, and the
        // child is hidden in both cases.
        auto* coloring = dynamic_cast<Chromix::Canvas::Configs::ColoringPageConfig*>(Page.get());
        child->SetActive(coloring != nullptr);
        if (coloring)
            if (auto* image = child->GetComponent<Engine::UI::Image>()) image->SetSprite(PageSprite(coloring->Icon()));
    }
}

void StartView::Update() {
    if (m_Ticket == 0) return;
    auto* gallery = GalleryController::Instance();
    if (!gallery) return;
    auto result = gallery->Icons().Take(m_Ticket);
    // An empty outer optional means still pending. An empty inner one is a finished failure, which
    // Show logs.
    if (!result) return;
    m_Ticket = 0;
    Show(m_PendingKey, std::move(*result), m_PendingPath);
}

void StartView::Show(const std::string& key, std::optional<Engine::Image> picture, const std::string& path) {
    auto* image = Picture.Get();
    if (!picture) {
        Engine::Log::Error(fmt::format("File {} failed to load!", path));
        if (image) image->SetSprite(nullptr);
        return;
    }
    auto* handler = _texHandler.Get();
    if (!handler) return;
    // The size given here does not last, as LoadImage replaces it with the picture's own.
    if (!handler->HasTexture(key)) handler->Initialize(key, IconWidth, IconHeigh);
    auto texture = handler->GetTexture(key);
    LoadImage(*texture, std::move(*picture));
    if (!image) return;
    auto sprite = Engine::Sprite::Create(texture);
    sprite->name = CreatedSpriteName;
    image->SetSprite(sprite);
}

void StartView::ViewPicture() {
    if (auto* catcher = EventsCatcher::Instance()) catcher->GalleryPictureOpen(AlbumInd, PictureName);
    GameStateHolder::GalleryAlbumIndex() = AlbumInd;
    GameStateHolder::GalleryPictureName() = PictureName;
    GameStateHolder::CurrentPicture() = PictureName;
    if (auto* catcher = EventsCatcher::Instance()) catcher->CleanOnStartBlocker = true;
    // Carries no extension; ContinueDrawingFromSave appends it when writing.
    const auto savePath = Engine::Application::persistentDataPath() / "Saves" / (Page ? Page->UniqueId : std::string());
    Chromix::Canvas::AppData::SelectedPageConfig() = Page;
    auto* gallery = GalleryController::Instance();
    if (!gallery) return;
    // Uses the gallery's current slot count, so Index must belong to the listing now shown.
    gallery->SetArrows(Index);
    auto* advanced = dynamic_cast<Chromix::Canvas::Configs::AdvancedPageConfig*>(Page.get());
    if (!advanced) {
        Engine::Log::Error("Advanced PageConfig is null");
        return;
    }
    gallery->ViewImage(Engine::Application::persistentDataPath() / ScreenshotPath, advanced->OutlineTexture(), Index, savePath);
}

void StartView::TimeSincePictureOpendReset() {
    if (auto* gallery = GalleryController::Instance()) gallery->TimeSincePictureOpendReset();
}
