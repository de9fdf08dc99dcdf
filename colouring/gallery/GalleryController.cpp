/*
 * Turns the saved drawings of one album into pooled StartView entries and runs the full-screen
 * viewer over them. ShowGalleryAlbum hides the pool, pairs drawing files with page configs and
 * passes each pair to Fill and Place, which start the icon loading. Opening a drawing, by its
 * entry or by paging, goes through StartView::ViewPicture, which calls back into SetArrows and
 * ViewImage here. ViewImage records the picture path and save path that delete and continue work
 * on later, so a drawing has to be opened before either of them has something to act on.
 */
#include "colouring/engine/objects/InstanceSlot.h"
#include "colouring/gallery/GalleryController.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "colouring/albums/AlbumController.h"
#include "colouring/albums/AlbumsLibrary.h"
#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/files/TempTextureHandler.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/gallery/StartView.h"
#include "colouring/pages/PageSprites.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/image/ImageFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/system/DurableFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
// Alpha of an arrow that is switched off, about 0.48.
constexpr float FADED_ARROW = 123.0f / 255.0f;
}  // namespace

GalleryController* GalleryController::Instance() { return Chromix::Utils::InstanceSlot<GalleryController>().Get(); }

void GalleryController::Awake() {
    Chromix::Utils::ClaimInstance(this);
    Engine::Log::Message("Initialized");
    auto* handler = GetComponent<TempTextureHandler>();
    if (!handler) handler = gameObject()->AddComponent<TempTextureHandler>();
    _texHandler = handler;
    // This one texture serves the viewer for its whole life: ViewImage loads each picture into it,
    // and LoadImage replaces its size, so the screen size is only a starting value. The max keeps
    // both sides at least 1.
    handler->Initialize(_viewImageKey, std::max(1, Engine::Screen::width()), std::max(1, Engine::Screen::height()));
}

void GalleryController::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }

void GalleryController::Start() {
    // Entries that TakeEntry made before Start count towards PoolSize. A template that returns
    // null has to end the loop, since the pool would stop growing and the condition would stay
    // true.
    while (static_cast<int>(m_Pool.size()) < PoolSize && EntryTemplate) {
        auto* entry = EntryTemplate(PoolParent.Get() ? PoolParent.Get() : transform());
        if (!entry) break;
        entry->SetActive(false);
        m_Pool.emplace_back(entry);
    }
}

// --- albums ------------------------------------------------------------------------------------

StartView* GalleryController::TakeEntry() {
    // An inactive object counts as free. The caller must therefore activate the entry before the
    // next call, as Place does, or the same one would be handed out twice.
    for (auto& ref : m_Pool)
        if (auto* go = ref.Get(); go && !go->activeSelf())
            if (auto* view = go->GetComponentInChildren<StartView>(true)) return view;
    // With no free entry left the pool grows by one, so PoolSize is a starting count and not a
    // limit.
    if (!EntryTemplate) return nullptr;
    auto* made = EntryTemplate(PoolParent.Get() ? PoolParent.Get() : transform());
    if (!made) return nullptr;
    made->SetActive(false);
    m_Pool.emplace_back(made);
    return made->GetComponentInChildren<StartView>(true);
}

// Sets the entry's fields before calling Place, because Place ends in GetIcons, which reads
// ScreenshotPath and Page. If no entry can be had, the slot stays empty, and ShowAt and
// ShownEntries pass over it.
void GalleryController::Fill(size_t slot, const std::string& folder, const DrawingFile& file, int albumIndex,
                             std::shared_ptr<Chromix::Canvas::Configs::PageConfig> page) {
    StartView* entry = TakeEntry();
    if (!entry) return;
    entry->ScreenshotPath = (std::filesystem::path(PathNavigation::Screenshots) / folder / file.fileName).string();
    entry->Index = static_cast<int>(slot);
    entry->AlbumInd = albumIndex;
    entry->PictureName = file.name.picture;  // the whole page name: "pic12", not "pic1"
    entry->Page = std::move(page);
    Place(entry, slot);
}

// Puts a filled entry on show. The StartView may sit on a child of the pooled object, so the loop
// looks for the pool object that is the view's own object or an ancestor of it; order, scale and
// visibility are then set on that one.
void GalleryController::Place(StartView* entry, size_t slot) {
    // The pooled object is the entry's top object: shown in the listing's order.
    Engine::GameObject* root = entry->gameObject();
    for (auto& ref : m_Pool)
        if (auto* go = ref.Get(); go && (go == root || root->transform()->IsChildOf(go->transform()))) root = go;
    root->transform()->SetSiblingIndex(static_cast<int>(slot));
    root->transform()->SetLocalScale({1, 1, 1});
    // Activating the object also marks it as taken, so the next TakeEntry moves on to another.
    root->SetActive(true);
    GalleryButtons[slot] = entry;
    entry->GetIcons();
}

void GalleryController::ShowGalleryAlbum(const std::string& folder, int albumIndex) {
    if (auto* catcher = EventsCatcher::Instance()) catcher->GalleryOpen();
    _currentAlbumIndex = albumIndex;
    // ReloadGallery passes _currentAlbumPath itself as `folder`, so this can be a self-assignment,
    // which std::string allows.
    _currentAlbumPath = folder;
    const auto dir = PathNavigation::DrawingsFolder(folder);
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        Engine::Log::Warning(fmt::format("Directory {} doesnt exist", dir.string()));
    }
    // Hiding the objects returns them to the pool for TakeEntry, and StartView::OnDisable drops
    // icon requests still pending for the previous listing.
    for (auto& ref : m_Pool)
        if (auto* go = ref.Get()) go->SetActive(false);
    // Emptied before the album is looked up, so the early returns below leave an empty listing and
    // not the slots of the previous album.
    GalleryButtons.clear();
    if (albumIndex == 0) {
        ShowFreeColoringGallery(dir, folder);
        return;
    }
    const auto& infos = AlbumsLibrary::Albums();
    // An index past the end of the list, or an album without a key, falls back to a name built
    // from the index: index 7 in a list of 5 asks for "album7".
    const std::string bundle = albumIndex < static_cast<int>(infos.size()) ? infos[static_cast<size_t>(albumIndex)].key : "";
    std::shared_ptr<AlbumsLibrary::AlbumConfig> album;
    // The lambda writes to a local by reference and the next line reads it, so this relies on the
    // callback running before GetAlbum returns.
    AlbumsLibrary::GetAlbum(bundle.empty() ? fmt::format("album{}", albumIndex) : bundle, [&](auto a) { album = std::move(a); });
    if (!album) {
        Engine::Log::Error("StartFreeColoring: album bundle is null");
        return;
    }
    // Only drawings of a page this album has are listed; anything else is skipped with a log line.
    std::vector<DrawingFile> files;
    for (auto& file : ListDrawings(dir)) {
        const int page = file.name.pageNumber;
        // Page numbers in file names start at 1 while the configs start at 0. With 10 pages,
        // numbers 0 and 11 are skipped and number 10 uses element 9.
        if (page < 1 || page > static_cast<int>(album->coloringPageConfigs.size())) {
            Engine::Log::Warning(fmt::format("Gallery: {} names no page of {}, skipped", file.fileName, folder));
            continue;
        }
        files.push_back(std::move(file));
    }
    // Sized before filling because Place writes by index. Slots number the files that were kept,
    // so skipped ones leave no gaps and paging can step by one.
    GalleryButtons.assign(files.size(), {});
    for (size_t i = 0; i < files.size(); ++i)
        Fill(i, folder, files[i], albumIndex, album->coloringPageConfigs[static_cast<size_t>(files[i].name.pageNumber - 1)]);
}

// Free colouring ignores the page number in the file name and picks the page from the drawing's
// place in the listing or from the stored FREE_COL_IND.
void GalleryController::ShowFreeColoringGallery(const std::filesystem::path& dir, const std::string& folder) {
    std::shared_ptr<AlbumsLibrary::AlbumConfig> album;
    AlbumsLibrary::GetAlbum("album0", [&](auto a) { album = std::move(a); });
    if (!album) {
        Engine::Log::Error("StartFreeColoring: album bundle is null");
        return;
    }
    const auto& pages = album->coloringPageConfigs;
    const size_t n = pages.size();
    const auto files = ListDrawings(dir);
    const int lastHandedOut = Engine::PlayerPrefs::GetInt("FREE_COL_IND", -1);
    // Without pages there is nothing to bind to, and n would be a zero divisor below. With at
    // least as many drawings as pages the stored index is needed, and -1 means there is none;
    // fewer drawings do without it. An empty folder returns quietly.
    if (n == 0 || (files.size() >= n && (!Engine::PlayerPrefs::HasKey("FREE_COL_IND") || lastHandedOut == -1))) {
        if (!files.empty()) Engine::Log::Error("There were't painted any freeColoring pictures at all");
        return;
    }
    // With 5 pages, 3 drawings take pages[0] to pages[2]; 5 drawings with a stored index of 7 all
    // take pages[2], since 7 % 5 is 2.
    GalleryButtons.assign(files.size(), {});
    // Fewer drawings than pages: each on the page of its place; else all on the page last handed
    // out (an index the album no longer has wraps round).
    for (size_t i = 0; i < files.size(); ++i)
        Fill(i, folder, files[i], 0, files.size() < n ? pages[i] : pages[static_cast<size_t>(lastHandedOut) % n]);
}

// Slots whose entry is missing or hidden are left out, so the result can be shorter than
// GalleryButtons, and positions in it need not match StartView::Index.
std::vector<StartView*> GalleryController::ShownEntries() const {
    std::vector<StartView*> out;
    for (const auto& slot : GalleryButtons)
        if (auto* view = slot.Get(); view && view->gameObject()->activeInHierarchy()) out.push_back(view);
    return out;
}

// --- viewer ------------------------------------------------------------------------------------

void GalleryController::SetArrows(int index) {
    // The button and its image are set separately, so either may be missing. ShowPrev and ShowNext
    // test the interactable flag set here, which makes swipes stop at the same ends as the arrows.
    // With a single drawing, index 0 of size 1, both go off.
    auto set = [](Engine::UI::Button* button, Engine::UI::Image* image, bool on) {
        if (button) button->SetInteractable(on);
        if (image) {
            Engine::Color c = image->color();
            c.a = on ? 1.0f : FADED_ARROW;
            image->SetColor(c);
        }
    };
    set(ArrowLeft.Get(), ArrowLeftImage.Get(), index != 0);
    set(ArrowRight.Get(), ArrowRightImage.Get(), index + 1 != static_cast<int>(GalleryButtons.size()));
}

void GalleryController::ViewImage(const std::filesystem::path& path, const Chromix::Canvas::Configs::TexturePtr& outline,
                                  int index, const std::filesystem::path& savePath) {
    // These are stored before the file is checked, so delete, continue and paging refer to this
    // drawing even when it cannot be shown.
    _currentImagePath = path;
    _currentShownIndex = index;
    _saveFilePath = savePath;
    _isViewing = true;
    std::error_code ec;
    auto* image = ImageView.Get();
    auto* handler = _texHandler.Get();
    bool shown = false;
    if (std::filesystem::exists(path, ec) && outline && handler) {
        auto texture = handler->GetTexture(_viewImageKey);
        if (auto picture = Engine::LoadImageFile(path); picture && texture) {
            // Read before the next line moves the picture away; the outline's rectangle below
            // needs both values.
            const int w = picture->width, h = picture->height;
            LoadImage(*texture, std::move(*picture));
            // A new sprite is made after each load, because the texture may have changed size with
            // the picture.
            if (image) image->SetSprite(Engine::Sprite::Create(texture));
            // The outline sprite takes a rectangle of the drawing's own width and height from the
            // outline's texture, starting at 0, 0, so both sprites have the same pixel size.
            if (auto* lines = OutlineView.Get())
                if (auto whole = PageSprite(outline))
                    lines->SetSprite(
                        Engine::Sprite::Create(whole->texture(), {0, 0, static_cast<float>(w), static_cast<float>(h)}));
        }
        shown = true;
    }
    if (!shown) {
        Engine::Log::Message("no file or outline");
        if (image) image->SetSprite(nullptr);
    }
    if (auto* viewer = ImageViewGO.Get()) viewer->SetActive(true);
    // Restarts the delay for each picture opened, so Update ignores touches for the next
    // PictureOpenDelay seconds.
    TimeSincePictureOpendReset();
}

// Goes through the entry and not straight to ViewImage, so that the selected page, the names in
// GameStateHolder and the arrows change with the picture. ViewImage then updates
// _currentShownIndex. An index out of range or an empty slot does nothing.
void GalleryController::ShowAt(int index) {
    if (index < 0 || index >= static_cast<int>(GalleryButtons.size())) return;
    if (auto* entry = GalleryButtons[static_cast<size_t>(index)].Get()) entry->ViewPicture();
}

void GalleryController::ShowPrev() {
    Engine::Log::Message("Swiping right, prev pic");
    // The arrow's state stands in for a range check here, so without an arrow button there is no
    // paging either.
    auto* left = ArrowLeft.Get();
    if (!left || !left->interactable()) {
        Engine::Log::Message("Failed, this one is first");
        return;
    }
    ShowAt(_currentShownIndex - 1);
    Engine::Log::Message("success");
}

void GalleryController::ShowNext() {
    Engine::Log::Message("Swiping left, next pic");
    auto* right = ArrowRight.Get();
    if (!right || !right->interactable()) {
        Engine::Log::Message("Failed, this one is last");
        return;
    }
    ShowAt(_currentShownIndex + 1);
    Engine::Log::Message("success");
}

// Clearing the path means a later DeleteCurrentPicture removes no file. The shown index and the
// save path keep their values.
void GalleryController::CancelView() {
    _isViewing = false;
    _currentImagePath.clear();
}

// --- swipes ------------------------------------------------------------------------------------

void GalleryController::Update() {
    _timeSincePictureOpend += Engine::Time::deltaTime();
    // Until the delay has passed, or with no drawing open, touches are not looked at.
    if (_timeSincePictureOpend < PictureOpenDelay || !_isViewing) return;
    if (Engine::Input::touchCount() > 0) {
        const float x = Engine::Input::GetTouch(0).position.x;
        // The first frame of a touch fixes the start point; later frames only move _lastTapX, so
        // the swipe is judged from the start to the last position seen.
        if (!_isSwiping) {
            _tapDownX = x;
            _isSwiping = true;
        }
        _lastTapX = x;
        return;
    }
    // Reached only with no finger down, so a swipe is judged once, on release.
    if (!_isSwiping) return;
    _isSwiping = false;
    const float distance = std::fabs(_tapDownX - _lastTapX);
    Engine::Log::Message(fmt::format("{}", distance));
    // With the default of 150, a move from 400 to 200 counts as a swipe, while one of exactly 150
    // does not.
    if (distance <= SwipeTreshold) return;
    if (_tapDownX > _lastTapX) ShowPrev();
    else ShowNext();
}

// --- delete and continue -----------------------------------------------------------------------

void GalleryController::DeleteCurrentPicture() {
    std::error_code ec;
    // remove returns false both when it fails and when the file is already gone, so either case is
    // logged. An empty path skips the removal, but the gallery is still reloaded and the viewer
    // closed.
    if (!_currentImagePath.empty() && !std::filesystem::remove(_currentImagePath, ec))
        Engine::Log::Error(fmt::format("Gallery: {} could not be deleted", _currentImagePath.string()));
    // Must follow the removal, since the reload lists the folder afresh and would otherwise bring
    // the deleted drawing back as an entry.
    ReloadGallery();
    _isViewing = false;
    _currentImagePath.clear();
    if (auto* viewer = ImageViewGO.Get()) viewer->SetActive(false);
}

void GalleryController::ReloadGallery() {
    std::error_code ec;
    // This check has to come first: ShowGalleryAlbum creates a missing folder, after which its
    // absence could no longer be noticed.
    if (!std::filesystem::exists(PathNavigation::DrawingsFolder(_currentAlbumPath), ec))
        if (auto* albums = AlbumController.Get()) albums->ReloadFirstAvalible();
    ShowGalleryAlbum(_currentAlbumPath, _currentAlbumIndex);
}

void GalleryController::ContinueDrawingFromSave() {
    if (auto* catcher = EventsCatcher::Instance())
        catcher->GalleryEdit(_currentAlbumIndex, GameStateHolder::GalleryPictureName());
    std::ifstream in(_currentImagePath, std::ios::binary);
    // The file is copied byte for byte, without decoding. An unreadable file gives an empty
    // vector, which skips the write below and so keeps the page's old state.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto target = _saveFilePath;
    // Appends to the file name and adds no path component: "Saves/x" becomes "Saves/x.jpg".
    target += PathNavigation::JpgExt;
    // Written whole and renamed over the page's old state before the page opens and reads it.
    if (bytes.empty()) Engine::Log::Error(fmt::format("Gallery: cannot read {}", _currentImagePath.string()));
    else if (auto failure = Engine::System::WriteFileDurably(target, bytes); !failure.empty())
        Engine::Log::Error(fmt::format("Gallery: continuing {} failed: {}", _currentImagePath.string(), failure));
    if (auto* idle = InactivityManager::Instance()) idle->StartScreenInactivityTracking(InactivityManager::Screen::Coloring);
}
