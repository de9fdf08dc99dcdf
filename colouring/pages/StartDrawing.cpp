/*
 * Fills a page button's pictures and, on a press, writes the chosen page into the state the
 * painter reads. Awake makes sure of a texture handler, Start puts GetIcons off for a moment, and
 * GetIcons can run again at will because flags guard its one-time steps. A click passes through
 * OnButtonClick to InitController once in the button's life.
 */
#include "colouring/pages/StartDrawing.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/files/TempTextureHandler.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/pages/PageSprites.h"
#include "colouring/voices/StudioVoices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace Chromix::Demo::ColoringBook {

void StartDrawing::Initialize() {
    if (_initialized) return;
    auto* handler = GetComponent<TempTextureHandler>();
    // A handler already on the object is reused; otherwise one is added. Either way it is set up
    // under IconImageKey, the key GetIcons later asks for.
    if (!handler) handler = gameObject()->AddComponent<TempTextureHandler>();
    _texHandler = handler;
    handler->Initialize(IconImageKey, IconWidth, IconHeigh);
    _initialized = true;
}

void StartDrawing::Start() {
    // The delayed call holds a reference it checks, not a bare pointer, so a button gone within
    // the 0.01 s is skipped.
    Engine::Ref<StartDrawing> self = this;
    CustomInvoke::Invoke(
        [self] {
            if (auto* button = self.Get()) button->GetIcons();
        },
        0.01f);
}

void StartDrawing::SetIconAspect() {
    const int h = Engine::Screen::height();
    const float aspect = h > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(h) : 1.0f;
    // For a 1920 by 1080 screen the aspect is 1.778, so the value is (1 - 1.843) * 0.5 = -0.421; a
    // height of 0 counts as a square screen and gives -0.0325.
    m_ScreenAspect = (1.0f - (aspect + _aspectShift)) * 0.5f;
}

namespace {
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    // A file that can't be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

void StartDrawing::GetIcons() {
    if (!_initialized) Initialize();
    SetIconAspect();
    // GetIcons runs more than once for a button, so the flag keeps a single listener on it. The
    // listener is added before the page is checked, so a button without a colouring page still
    // takes clicks.
    if (!m_Listening)
        if (auto* button = GetComponent<Engine::UI::Button>()) {
            Engine::Ref<StartDrawing> self = this;
            button->onClick.AddListener([self] {
                if (auto* s = self.Get()) s->OnButtonClick();
            });
            m_Listening = true;
        }
    auto* page = dynamic_cast<Chromix::Canvas::Configs::ColoringPageConfig*>(Page.get());
    if (!page) return;
    if (auto* bg = m_BG.Get()) bg->SetSprite(PageSprite(page->RegionIconTexture()));
    if (auto* contour = m_Contour.Get()) contour->SetSprite(PageSprite(page->Icon()));

    auto* color = m_Color.Get();
    if (!color) return;
    auto* handler = _texHandler.Get();
    const auto path = page->IconSavePath();
    std::error_code ec;
    auto texture = handler && handler->HasTexture(IconImageKey) ? handler->GetTexture(IconImageKey) : nullptr;
    // The conditions run left to right, so the file is read and decoded last, once it exists, the
    // page has an id and the handler has a texture to decode into. The error code keeps a failing
    // file check from throwing.
    if (std::filesystem::exists(path, ec) && !page->UniqueId.empty() && texture && LoadImage(*texture, ReadFile(path))) {
        color->SetColor({1, 1, 1, 1});
        // The canvas writes the icon 256 by 256, whatever the texture was made for.
        color->SetSprite(Engine::Sprite::Create(texture, {0, 0, 256, 256}, {0.5f, 0.5f}));
    } else {
        // Without a usable saved icon the image is made fully transparent, so the preview and line
        // drawing show alone.
        color->SetColor({1, 1, 1, 0});
    }
}

void StartDrawing::OnButtonClick() {
    if (_clicked) return;
    _clicked = true;
    InitController();
}

void StartDrawing::InitController() {
    GameStateHolder::CurrentPicture() = PictureName;
    if (auto* catcher = EventsCatcher::Instance()) catcher->CleanOnStartBlocker = false;
    // The page is selected before the campaign controller is told its play mode.
    Chromix::Canvas::AppData::SelectedPageConfig() = Page;
    CampaignController::Instance()->SetPlaymode(PlayMode, PlayModeArgument);
    StudioVoices::PlayRandom({"69", "71", "95", "120", "165", "166", "297", "310", "452", "954"});
}

}  // namespace Chromix::Demo::ColoringBook
