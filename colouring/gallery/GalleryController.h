#pragma once
// The gallery view of the colouring home: one entry per saved drawing of the album chosen in the
// gallery's strip, and the full-screen viewer with the page's outline over the drawing, arrows and
// swipes between drawings, delete, and continue (the drawing becomes the page's working state).
//
// Index: scene data | albums | viewer | swipes | delete and continue
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colouring/engine/configs/PageConfig.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/gallery/IconDecoder.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI
class AlbumController;
class StartView;
class TempTextureHandler;

class GalleryController : public Engine::Component {
public:
    static constexpr const char* _viewImageKey = "viewImageKey";
    static constexpr float PictureOpenDelay = 1.85f;  // seconds before swipes count

    [[nodiscard]] static GalleryController* Instance();

    // --- scene data --------------------------------------------------------------------------
    Engine::Ref<::AlbumController> AlbumController;
    // The entries' pool: copies of the template under PoolParent, reused for every album shown and
    // made as needed, so every drawing gets its entry.
    std::function<Engine::GameObject*(Engine::Transform* parent)> EntryTemplate;
    Engine::Ref<Engine::Transform> PoolParent;
    int PoolSize = 12;                            // made at the start
    Engine::Ref<Engine::GameObject> ImageViewGO;  // the full-screen viewer
    Engine::Ref<Engine::UI::Image> ImageView, OutlineView;
    Engine::Ref<Engine::UI::Button> ArrowLeft, ArrowRight;
    Engine::Ref<Engine::UI::Image> ArrowLeftImage, ArrowRightImage;
    std::vector<Engine::Ref<StartView>> GalleryButtons;  // one slot per drawing listed
    Engine::Ref<Engine::GameObject> SwipeCatcher;
    float SwipeTreshold = 150;  // screen pixels a finger travels for a swipe

    // --- albums ------------------------------------------------------------------------------
    // Lists the drawings of `folder` (album `albumIndex`; 0 is free colouring).
    void ShowGalleryAlbum(const std::string& folder, int albumIndex);
    void ShowFreeColoringGallery(const std::filesystem::path& dir, const std::string& folder);

    // --- viewer ------------------------------------------------------------------------------
    void ViewImage(const std::filesystem::path& path, const Chromix::Canvas::Configs::TexturePtr& outline, int index,
                   const std::filesystem::path& savePath);
    void ShowPrev();
    void ShowNext();
    void CancelView();
    // Arrows for the drawing at `index`: faded and off at either end.
    void SetArrows(int index);
    void TimeSincePictureOpendReset() { _timeSincePictureOpend = 0; }
    [[nodiscard]] bool IsViewing() const { return _isViewing; }
    [[nodiscard]] int CurrentShownIndex() const { return _currentShownIndex; }
    [[nodiscard]] const std::filesystem::path& CurrentImagePath() const { return _currentImagePath; }

    // --- delete and continue -----------------------------------------------------------------
    void DeleteCurrentPicture();
    void ReloadGallery();
    // The drawing shown becomes its page's working state, completely, before the page opens.
    void ContinueDrawingFromSave();

    [[nodiscard]] IconDecoder& Icons() { return *m_Icons; }
    // The entries in use now, in listing order.
    [[nodiscard]] std::vector<StartView*> ShownEntries() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    StartView* TakeEntry();
    // A pooled entry for `file` of `folder` in `slot`, bound to `page`, with its picture asked for.
    void Fill(size_t slot, const std::string& folder, const DrawingFile& file, int albumIndex,
              std::shared_ptr<Chromix::Canvas::Configs::PageConfig> page);
    void Place(StartView* entry, size_t slot);
    void ShowAt(int index);
    std::unique_ptr<IconDecoder> m_Icons = std::make_unique<IconDecoder>();
    std::vector<Engine::Ref<Engine::GameObject>> m_Pool;
    Engine::Ref<TempTextureHandler> _texHandler;
    int _currentShownIndex = 0;
    bool _isSwiping = false, _isViewing = false;
    float _tapDownX = 0, _lastTapX = 0, _timeSincePictureOpend = 0;
    std::filesystem::path _saveFilePath;  // the page's working state, without ".jpg"
    std::string _currentAlbumPath;
    int _currentAlbumIndex = 0;
    std::filesystem::path _currentImagePath;
};
