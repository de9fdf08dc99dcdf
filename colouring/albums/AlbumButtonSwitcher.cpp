/*
 * Each time it is enabled, asks the AlbumController how many drawings are saved and sets the
 * button's visibility and pulse from that; Awake has fetched the pulse component beforehand.
 */
#include "colouring/albums/AlbumButtonSwitcher.h"

#include "colouring/albums/AlbumController.h"
#include "shell/attention/PulsatorScript.h"

void AlbumButtonSwitcher::Awake() { Pulsator = GetComponent<PulsatorScript>(); }

void AlbumButtonSwitcher::OnEnable() {
    auto* albums = AlbumController.Get();
    if (!albums) return;
    if (auto* button = AlbumButton.Get()) button->SetActive(!albums->CheckIfAllAlbumsEmpty());
    if (auto* pulse = Pulsator.Get()) {
        const bool one = albums->IsOnlyOnePictureSaved();
        pulse->SetEnabled(one);
        if (one) pulse->Init();
    }
}
