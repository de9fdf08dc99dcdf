#pragma once
// The end of a page: the finish saves the drawing into its album folder (then the finish panel
// shows it) when the child finished it, or on a free-colouring page, and when anything is painted;
// otherwise it goes back to the colouring home without saving. The home button (and the back key,
// Escape) opens the home pop-up with a voice; the pop-up saves and stays, or leaves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/raster/Texture.h"

namespace Engine::UI {
class Image;
}

class FinishDrawing : public Engine::Component {
public:
    static const std::vector<std::string>& HomeVoices();        // "1314", "1315", "1316"
    static const std::vector<std::string>& PaintedAllVoices();  // the praise of a fully painted page

    // --- scene data --------------------------------------------------------------------------
    // The drawing saver (the screenshot maker's SavePic): saves the drawing into its album folder;
    // with `quit` it then opens the finish panel.
    std::function<void(bool quit)> SavePic;
    Engine::Ref<Engine::GameObject> PaintedAll;  // praise of a fully painted page
    Engine::Ref<Engine::GameObject> HomePopUp;
    Engine::Ref<Engine::UI::Image> ResultImage, OutlineImage;  // of the finish panel

    void Finish(bool allDone);
    void HomeButtonPressed();
    void QuitWithoutSaving();
    void SaveWithoutQuiting();
    void ShowPaintedAllPanel();
    // Fills the finish panel: the drawing, and over it the page's outline when there is one.
    void SetSprite(const Engine::Raster::TexturePtr& reg, const Engine::Raster::TexturePtr& outline);

    void Update() override;  // the back key
};
