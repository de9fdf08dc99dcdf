#pragma once
// The delete dialog's reports: asked, confirmed, cancelled (the buttons also do the deleting and
// closing, wired beside these).
#include "engine/core/Component.h"

class DeletePictureFromGalleryDialog : public Engine::Component {
public:
    void DeletePictureTouch();
    void DeletePictureConfirm();
    void DeletePictureCancel();
};
