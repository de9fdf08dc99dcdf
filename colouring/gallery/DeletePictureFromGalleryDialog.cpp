/*
 * Reports the presses of the delete dialog to EventsCatcher, and does nothing when there is none;
 * the album index and picture are read from GameStateHolder at the moment of the press, where
 * StartView::ViewPicture puts them on opening a drawing.
 */
#include "colouring/gallery/DeletePictureFromGalleryDialog.h"

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/page/GameStateHolder.h"

void DeletePictureFromGalleryDialog::DeletePictureTouch() {
    if (auto* c = EventsCatcher::Instance())
        c->GalleryPictureDelete(GameStateHolder::GalleryAlbumIndex(), GameStateHolder::CurrentPicture());
}
void DeletePictureFromGalleryDialog::DeletePictureConfirm() {
    if (auto* c = EventsCatcher::Instance())
        c->GalleryPictureDeleteYes(GameStateHolder::GalleryAlbumIndex(), GameStateHolder::CurrentPicture());
}
void DeletePictureFromGalleryDialog::DeletePictureCancel() {
    if (auto* c = EventsCatcher::Instance())
        c->GalleryPictureDeleteCancel(GameStateHolder::GalleryAlbumIndex(), GameStateHolder::CurrentPicture());
}
