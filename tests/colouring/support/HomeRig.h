/*
 * Builds a connected album screen and gallery in one constructor and keeps pointers to the parts a
 * test presses or inspects. The gallery and its viewer are put together first, then the root is
 * switched off while AlbumController is added and given its albums, page buttons and views. The
 * two controllers are linked to each other before the root is switched on again. Marked() relies
 * on the child order the constructor lays down in each album button.
 */
#pragma once
// The album screen and the gallery of the colouring home, built as the scene builds them but
// without pictures: a strip of album buttons (each with its selection mark) in a scroll view, the
// page buttons, the album's name, the two views, and the gallery with its pooled entries and viewer.
#include <string>
#include <vector>

#include "colouring/albums/AlbumController.h"
#include "colouring/gallery/GalleryController.h"
#include "colouring/gallery/StartView.h"
#include "colouring/pages/StartDrawing.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace StudioTest {

// Holds plain pointers into the scene and deletes nothing, so a rig is only usable while those
// objects live.
struct HomeRig {
    AlbumController* albums = nullptr;
    GalleryController* gallery = nullptr;
    Engine::UI::ScrollRect* strip = nullptr;
    std::vector<Engine::GameObject*> albumButtons;
    std::vector<Chromix::Demo::ColoringBook::StartDrawing*> pages;
    Engine::UI::Text* albumName = nullptr;
    Engine::GameObject *galleryView = nullptr, *pagesView = nullptr, *viewer = nullptr;
    Engine::UI::Button *left = nullptr, *right = nullptr;
    Engine::UI::Image *leftImage = nullptr, *rightImage = nullptr, *viewImage = nullptr, *outlineImage = nullptr;

    // Takes the number of album buttons and of page buttons. Neither count is tied to the library,
    // so a test that needs both has to fill the library with a matching number of albums itself.
    explicit HomeRig(int albumCount, int pageButtons = 16) {
        auto* root = Engine::GameObject::CreateUI("Albums");
        auto* view = Engine::GameObject::CreateUI("Strip", root->transform());
        view->rectTransform()->SetSizeDelta({600, 200});
        strip = view->AddComponent<Engine::UI::ScrollRect>();
        strip->vertical = false;
        // Without inertia the strip does not glide on after a move, so its position stays where it
        // was put.
        strip->inertia = false;
        auto* content = Engine::GameObject::CreateUI("Content", view->transform())->rectTransform();
        content->SetAnchorMin({0, 0.5f});
        content->SetAnchorMax({0, 0.5f});
        content->SetPivot({0, 0.5f});
        // The two extra widths keep this true for a single album: (1 + 2) * 300 is 900, against a
        // view of 600.
        content->SetSizeDelta({static_cast<float>(albumCount + 2) * 300, 200});  // wider than the view
        strip->SetContent(content);
        pagesView = Engine::GameObject::CreateUI("Pages", root->transform());
        galleryView = Engine::GameObject::CreateUI("GalleryView", root->transform());
        albumName = Engine::GameObject::CreateUI("Name", root->transform())->AddComponent<Engine::UI::Text>();

        auto* galleryObject = Engine::GameObject::CreateUI("Gallery", galleryView->transform());
        // A child of the root and not of the gallery view, so hiding that view leaves the viewer's
        // own state alone.
        viewer = Engine::GameObject::CreateUI("Viewer", root->transform());
        viewImage = Engine::GameObject::CreateUI("Drawing", viewer->transform())->AddComponent<Engine::UI::Image>();
        outlineImage = Engine::GameObject::CreateUI("Outline", viewer->transform())->AddComponent<Engine::UI::Image>();
        leftImage = Engine::GameObject::CreateUI("Left", viewer->transform())->AddComponent<Engine::UI::Image>();
        // Each arrow's button sits on the same object as its image, so switching that object off
        // takes both away.
        left = leftImage->gameObject()->AddComponent<Engine::UI::Button>();
        rightImage = Engine::GameObject::CreateUI("Right", viewer->transform())->AddComponent<Engine::UI::Image>();
        right = rightImage->gameObject()->AddComponent<Engine::UI::Button>();
        viewer->SetActive(false);
        gallery = galleryObject->AddComponent<GalleryController>();
        gallery->PoolParent = galleryObject->transform();
        gallery->PoolSize = 4;
        // Makes one pooled entry: an image on the entry itself and a second on its child.
        // StartView is added last, when both images are already there.
        gallery->EntryTemplate = [](Engine::Transform* parent) {
            auto* entry = Engine::GameObject::CreateUI("Entry", parent);
            entry->AddComponent<Engine::UI::Image>();
            Engine::GameObject::CreateUI("Lines", entry->transform())->AddComponent<Engine::UI::Image>();
            entry->AddComponent<StartView>();
            return entry;
        };
        gallery->ImageViewGO = viewer;
        gallery->ImageView = viewImage;
        gallery->OutlineView = outlineImage;
        gallery->ArrowLeft = left;
        gallery->ArrowRight = right;
        gallery->ArrowLeftImage = leftImage;
        gallery->ArrowRightImage = rightImage;

        root->SetActive(false);  // the controller starts with the fields set, as in a built scene
        albums = root->AddComponent<AlbumController>();
        for (int i = 0; i < albumCount; ++i) {
            auto* button = Engine::GameObject::CreateUI("Album " + std::to_string(i), content);
            // Has to stay the first child, because Marked() looks it up by index 0. It starts
            // inactive, so no album is marked until the controller marks one.
            Engine::GameObject::CreateUI("Mark", button->transform())->SetActive(false);
            albumButtons.push_back(button);
            // The name key and folder are spelled as Fixture::Albums spells them, so album 2 here,
            // with "album_2" and "Album_02", matches the third album a test puts into the library.
            albums->albums.push_back(
                {button, "album_" + std::to_string(i), "Album_0" + std::to_string(i), "album" + std::to_string(i)});
        }
        for (int i = 0; i < pageButtons; ++i) {
            auto* button = Engine::GameObject::CreateUI("Page " + std::to_string(i), pagesView->transform());
            button->AddComponent<Engine::UI::Button>();
            // Page is left unset here; the rig only supplies the three images the button draws
            // into.
            auto* page = button->AddComponent<Chromix::Demo::ColoringBook::StartDrawing>();
            page->m_BG = Engine::GameObject::CreateUI("BG", button->transform())->AddComponent<Engine::UI::Image>();
            page->m_Color = Engine::GameObject::CreateUI("Color", button->transform())->AddComponent<Engine::UI::Image>();
            page->m_Contour = Engine::GameObject::CreateUI("Contour", button->transform())->AddComponent<Engine::UI::Image>();
            pages.push_back(page);
            // The same buttons in the same order as in pages, so an index means the same button in
            // both lists.
            albums->StartDrawingButtons.emplace_back(page);
        }
        albums->ScrollRect = strip;
        albums->AlbumNameUI = albumName;
        albums->GalleryAlbumScroll = galleryView;
        albums->ColoringAlbumScroll = pagesView;
        albums->GalleryController = gallery;
        gallery->AlbumController = albums;
        // Has to stay last: the controller starts once the root is active, and by then its albums,
        // buttons, views and gallery link must be in place.
        root->SetActive(true);
    }
    // Reads the mark's own flag, so the answer does not depend on whether the strip or the root is
    // showing. The index must lie from 0 to one below the album count; it is not checked.
    [[nodiscard]] bool Marked(int album) const {
        return albumButtons[static_cast<size_t>(album)]->transform()->GetChild(0)->gameObject()->activeSelf();
    }
};

}  // namespace StudioTest
