/*
 * Logs a press on the swipe area and passes the reset call on to the gallery when there is one.
 */
#include "colouring/gallery/SwipeCatcher.h"

#include "colouring/gallery/GalleryController.h"
#include "engine/core/Log.h"

void SwipeCatcher::OnPointerDown(Engine::UI::PointerEventData&) { Engine::Log::Message("mouse down"); }

void SwipeCatcher::TimeSincePictureOpendReset() {
    if (auto* gallery = GalleryController::Instance()) gallery->TimeSincePictureOpendReset();
}
