/*
 * Keeps the number of open blank pages in the player preferences and switches the row's child
 * objects on or off to match. Enabling and adding a page both store the count before refreshing
 * the row.
 */
#include "colouring/albums/BlankPagesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"

void BlankPagesController::OnEnable() {
    _openPagesCount = Engine::PlayerPrefs::GetInt("OpenPagesCount", _defaultCount);
    Engine::PlayerPrefs::SetInt("OpenPagesCount", _openPagesCount);
    UpdateBlanks();
}

void BlankPagesController::AddPage() {
    ++_openPagesCount;
    Engine::PlayerPrefs::SetInt("OpenPagesCount", _openPagesCount);
    UpdateBlanks();
}

void BlankPagesController::UpdateBlanks() {
    // Starts at 1 so child 0 stays as it is; the childCount test ends the loop early on a row
    // shorter than _maxCount.
    for (int i = 1; i <= _maxCount && i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->SetActive(i < _openPagesCount);
}
