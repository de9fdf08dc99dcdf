#include "content/scenes/Painter.h"

// Index: layout and tables | pictures | building blocks | the page's engine (cameras, tool,
// canvas) | the page's hub | top bar | colour side | tools side | bottom bar | panels | Build
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colouring/albums/AlbumHolder.h"
#include "colouring/albums/AlbumsLibrary.h"
#include "colouring/effects/PainterParticleEmitter.h"
#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasScreenView.h"
#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/configs/PageConfig.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/controls/BrushColorToggleController.h"
#include "colouring/engine/controls/ChangeBrushOnClickController.h"
#include "colouring/engine/controls/FullScreenButtonController.h"
#include "colouring/engine/controls/SliderValueBinder.h"
#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/engine/tools/filters/RenderSwatch.h"
#include "colouring/engine/undo/UndoRedoButtons.h"
#include "colouring/files/ScreenshotMakerScript.h"
#include "colouring/files/ShareScript.h"
#include "colouring/page/ClearController.h"
#include "colouring/page/DrawingProgressChecker.h"
#include "colouring/page/FinishDrawing.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/page/PainterAudioController.h"
#include "colouring/page/PainterController.h"
#include "colouring/page/PlayModeController.h"
#include "colouring/page/StuffExchange.h"
#include "colouring/page/TimerController.h"
#include "colouring/pages/PageSprites.h"
#include "colouring/palette/BeltEdgeFade.h"
#include "colouring/palette/ColorManager.h"
#include "colouring/palette/ColorPickerController.h"
#include "colouring/palette/ColorbeltController.h"
#include "colouring/palette/PaletteController.h"
#include "colouring/tools/PaintingToolsPopUp.h"
#include "colouring/tools/StampTexturesPanel.h"
#include "colouring/tools/ToolBrushes.h"
#include "colouring/tools/ToolController.h"
#include "audio/game/ButtonClickSound.h"
#include "content/kit/Kit.h"
#include "content/kit/QuarterImage.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "shell/congratulation/UIParticleSystem.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/widgets/BuildOnFirstShow.h"
#include "shell/widgets/Shrinker.h"

namespace Content::Scenes {
namespace {
using namespace Chromix;
using Tool = ToolController::Tool;
using Engine::Color;
using Engine::Vector2;
namespace Kit = Content::Kit;

// --- layout and tables ---------------------------------------------------------------------------
// Canvas units: pixels at 1920x1080; the kit canvas shows that area whole at any window shape (the
// width is always 1920 units; taller windows get more height). The page's camera draws in the band
// PAGE_BAND of the screen's height, where the fitted page takes 85%: it leaves at least 190 units
// above and below the page, and from 295 units at each side (5:4) to 490 (16:9).
constexpr float BUTTON = 112;     // round buttons of the bars
constexpr float CORNER = 110;     // a corner button's centre from both edges
constexpr float TOOL = 108;       // tool buttons
constexpr float TOOL_STEP = 118;  // between tools in the column
constexpr float TOOL_X = -120;    // the tool column's centre from the right edge

// The colour belt: a wooden disc whose centre lies off the left edge, turned by the finger, with
// a ring of colours on it; five of them are in reach at a time.
constexpr float BELT_CENTRE_X = -310;
constexpr float BELT_DISC = 590;                       // radius
constexpr float BELT_RING = 520;                       // radius of the colours' centres
constexpr Engine::Rect PAGE_BAND{0, 0.12f, 1, 0.76f};  // of the screen, for the page's camera
constexpr float DOT = 84;                              // a colour's side; 1.2 times that when not chosen, 1.5 times when chosen
const std::array<Color, 20> BELT_COLOURS = {
    Palette::Red,   Palette::Orange,   Palette::Yellow, Palette::Lime,     Palette::Green,     Palette::Teal,    Palette::Sky,
    Palette::Blue,  Palette::Indigo,   Palette::Violet, Palette::Lavender, Palette::Pink,      Palette::Magenta, Palette::Peach,
    Palette::Brown, Palette::DarkGrey, Palette::Black,  Palette::White,    Palette::LightGrey, Palette::Mint,
};
const std::array<Color, 7> RAINBOW = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Green,
                                      Palette::Sky, Palette::Blue,   Palette::Violet};
// The mixing palette's paints.
const std::array<Color, 8> PAINTS = {Palette::Red,   Palette::Yellow, Palette::Blue, Palette::White,
                                     Palette::Black, Palette::Green,  Palette::Pink, Palette::Orange};

// What a tool effect shows and sounds like while the finger paints with it.
enum class Effect { None, Stars, Splash, Confetti };
struct ToolRow {
    Tool tool;
    const char* picture;  // a picture of a thing, or art under painter/
    Color face;
    bool noSizeSlider, noColours;
    const char* sound;
    bool oncePerPress;
    Effect effect;
};
// The column shows the first five and the chosen one of the rest; the pop-up holds the others.
const std::array<ToolRow, ToolController::TOOL_COUNT> TOOLS = {{
    {Tool::Pencil, "pencil", Palette::Sky, false, false, "scribble", false, Effect::None},
    {Tool::Brush, "paintbrush", Palette::Sky, false, false, "swish", false, Effect::None},
    {Tool::Bucket, "bucket", Palette::Sky, true, false, "splash", true, Effect::Splash},
    {Tool::Eraser, "sponge", Palette::Sky, false, true, "rub", false, Effect::None},
    {Tool::Stamp, "painter/Stamp", Palette::Sky, true, true, "thump", true, Effect::None},
    {Tool::Magic, "magic-wand", Palette::Violet, false, true, "twinkle", false, Effect::Stars},
    {Tool::Ink, "fountain-pen", Palette::Violet, false, false, "scribble", false, Effect::None},
    {Tool::RandomBrush, "confetti", Palette::Violet, false, true, "confetti", false, Effect::Confetti},
    {Tool::RandonPencil, "crayon", Palette::Violet, false, true, "scribble", false, Effect::None},
    {Tool::ColorStamp, "painter/ColorStamp", Palette::Violet, true, false, "thump", true, Effect::None},
    {Tool::Spray, "painter/SprayCan", Palette::Violet, false, false, "hiss", false, Effect::None},
}};
constexpr int COLUMN_TOOLS = 5;  // TOOLS[0..4] stand in the column; TOOLS[5] starts in the chosen slot

// Pictures of things for the stamp panels: in their own colours, and in the chosen colour.
const std::array<const char*, 16> STAMPS = {"cat",     "dog",        "butterfly",     "tulip",    "sun-face", "glowing-star",
                                            "apple",   "car",        "tropical-fish", "ladybug",  "rainbow",  "dinosaur",
                                            "balloon", "teddy-bear", "ice-cream",     "red-heart"};
const std::array<const char*, 12> COLOUR_STAMPS = {"star", "butterfly", "cat",  "apple", "car",      "blossom",
                                                   "leaf", "snowflake", "moon", "fish",  "dinosaur", "red-heart"};
constexpr float STAMP_PIXELS = 240;  // a stamp's width on the page, page pixels (the font draws 136)

// --- pictures ------------------------------------------------------------------------------------
// A tool's or a control's picture: art of the painter (a "painter/" path) or a picture of a thing.
std::shared_ptr<Engine::Sprite> Picture(const std::string& name, float side) {
    if (name.rfind("painter/", 0) == 0) return Kit::Art(name, {side, side});
    return Kit::Picture(name, side);
}

// A picture of a thing at page pixels, for stamping; `tintable` makes it light and grey so the
// chosen colour shades it.
Engine::Raster::TexturePtr StampTexture(const std::string& name, bool tintable) {
    auto image = Engine::LoadImageFile(Engine::Resources::Root() / "Pictures" / (name + ".png"));
    if (!image || !image->IsValid()) return nullptr;
    const int w = static_cast<int>(STAMP_PIXELS);
    const int h = static_cast<int>(STAMP_PIXELS * static_cast<float>(image->height) / static_cast<float>(image->width));
    Engine::Image big = Draw::Resample(*image, w, h);
    if (tintable)
        for (auto& p : big.pixels) {
            const float luma = (0.3f * p.r + 0.59f * p.g + 0.11f * p.b) / 255.0f;
            const auto v = static_cast<uint8_t>(std::lround((0.5f + 0.5f * luma) * 255.0f));
            p.r = p.g = p.b = v;
        }
    return std::make_shared<Engine::Raster::Texture>(std::move(big), name);
}

// The belt's wooden disc, drawn at the screen's pixels: its upper-right quarter, which the belt
// shows four times (a quarter of the pixels of the whole disc). Lit evenly, so it looks the same
// every way round as it turns.
std::shared_ptr<Engine::Sprite> BeltQuarterSprite() {
    const int n = std::max(4, static_cast<int>(std::lround(BELT_DISC * Kit::PixelScale())));
    Engine::Image img(n, n);
    const float r = static_cast<float>(n);
    const Vector2 c{0, 0};  // the disc's centre is the quarter's lower-left corner
    const float outline = Draw::OUTLINE * Kit::PixelScale();
    Draw::PaintOutlined(
        img, Palette::Peach, [&](float x, float y) { return Draw::Circle(x, y, c, r - outline); }, outline);
    // A groove where the colours sit.
    const float ring = BELT_RING / BELT_DISC * (r - outline);
    Draw::Paint(img, Draw::Darker(Palette::Peach, 0.18f),
                [&](float x, float y) { return Draw::Ring(Draw::Circle(x, y, c, ring), 60 * Kit::PixelScale()); });
    return Draw::ToSprite(std::move(img));
}

// A filled disc with a dark outline (size marks of the slider, the chosen-tool ring).
std::shared_ptr<Engine::Sprite> DiscSprite(float side, Color fill, bool ringOnly = false) {
    const int n = std::max(4, static_cast<int>(std::lround(side * Kit::PixelScale())));
    Engine::Image img(n, n);
    const float r = static_cast<float>(n) / 2;
    const float outline = std::max(2.0f, Draw::OUTLINE * Kit::PixelScale());
    if (ringOnly)
        Draw::PaintOutlined(
            img, fill,
            [&](float x, float y) {
                return Draw::Ring(Draw::Circle(x, y, {r, r}, r - 2 * outline), outline);
            },
            outline * 0.6f);
    else
        Draw::PaintOutlined(
            img, fill,
            [&](float x, float y) {
                return Draw::Circle(x, y, {r, r}, r - outline);
            },
            outline);
    return Draw::ToSprite(std::move(img));
}

// --- building blocks -----------------------------------------------------------------------------
Engine::RectTransform* PinnedRect(Engine::RectTransform* parent, const std::string& name, Vector2 anchor, Vector2 at,
                                  Vector2 size) {
    auto* rt = Engine::GameObject::CreateUI(name, parent)->rectTransform();
    Kit::Pin(rt, anchor);
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    return rt;
}

// A round skinned button pinned to `anchor` of its parent, with a picture.
Engine::UI::Button* RoundButton(Engine::RectTransform* parent, const std::string& name, Vector2 anchor, Vector2 at, float side,
                                Color colour, std::shared_ptr<Engine::Sprite> picture) {
    auto* b = Kit::AddButton(parent, name, at, {side, side},
                             {.colour = colour, .form = Kit::Form::Round, .picture = std::move(picture), .pictureSize = 0.66f});
    Kit::Pin(b->gameObject()->rectTransform(), anchor);
    return b;
}

// A full-screen catcher behind a panel: it keeps touches off the page and closes the panel.
Engine::UI::Button* AddBlocker(Engine::RectTransform* parent, const std::string& name, float dim) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    go->rectTransform()->Stretch();
    auto* image = go->AddComponent<Engine::UI::Image>();
    image->SetColor({0.1f, 0.1f, 0.15f, dim});
    auto* button = go->AddComponent<Engine::UI::Button>();
    button->transition = Engine::UI::Selectable::Transition::None;
    go->SetActive(false);
    return button;
}

void OnClick(Engine::UI::Button* button, std::function<void()> action) { button->onClick.AddListener(std::move(action)); }

// --- the page's engine ---------------------------------------------------------------------------
struct Engine3 {
    Engine::GameObject* camera = nullptr;
    Controllers::ScreenCameraController* screen = nullptr;
    Controllers::CanvasController* canvas = nullptr;
    Tools::LineConfig* tool = nullptr;
    ToolBrushes* brushes = nullptr;
};

// The album of pictures the painter offers when it opens without a page handed over: the first
// album that is not free colouring's blank pages.
const AlbumsLibrary::AlbumInfo* PicturesAlbum() {
    for (const auto& info : AlbumsLibrary::Albums())
        if (info.config && info.folder != "Album_00" && !info.config->coloringPageConfigs.empty()) return &info;
    return nullptr;
}

// The page when none was handed over (the scene opened straight): the first page of that album,
// else a blank sheet. The pictures panel offers the others.
std::shared_ptr<Canvas::Configs::PageConfig> FallbackPage() {
    if (const auto* album = PicturesAlbum()) return album->config->coloringPageConfigs.front();
    auto blank = std::make_shared<Canvas::Configs::BlankPageConfig>();
    blank->name = blank->UniqueId = "Blank";
    blank->Size = {2048, 1536};
    return blank;
}

constexpr int BACKDROP_LAYER = 8;  // of the meadow behind the page

void SetLayer(Engine::GameObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    for (const auto& child : go->children()) SetLayer(child.get(), layer);
}

Engine3 BuildPageEngine() {
    Engine3 e;
    // A backdrop seen by a camera of its own, drawn first: the page's camera zooms and pans, the
    // meadow stays. Each camera sees only its own layer.
    auto* backdropObject = Engine::GameObject::Create("Backdrop Camera");
    backdropObject->transform()->SetLocalPosition({100000, 0, -10});
    auto* backdrop = backdropObject->AddComponent<Engine::Camera>();
    backdrop->depth = -1;
    backdrop->backgroundColor = Palette::SkyBottom;
    backdrop->cullingMask = 1 << BACKDROP_LAYER;
    SetLayer(Kit::AddBackground(backdrop, {.horizon = 0.22f, .clouds = 4, .sun = false, .seed = 21}), BACKDROP_LAYER);

    e.camera = SceneKit::MakeCamera(Palette::Cream);
    auto* pageCamera = e.camera->GetComponent<Engine::Camera>();
    pageCamera->clearFlags = Engine::Camera::ClearFlags::Nothing;
    pageCamera->cullingMask = ~(1 << BACKDROP_LAYER);
    auto* canvasCamera = Engine::GameObject::Create("CanvasCamera")->AddComponent<Controllers::CanvasCameraController>();

    auto* toolObject = Engine::GameObject::Create("LineConfig");
    e.tool = toolObject->AddComponent<Tools::LineConfig>();
    e.brushes = toolObject->AddComponent<ToolBrushes>();  // they live as long as the tools
    e.brushes->Load();

    e.screen = e.camera->AddComponent<Controllers::ScreenCameraController>();
    e.screen->LineConfig = e.tool;
    e.screen->Magnifier = e.brushes->Magnifier();   // two fingers zoom and pan the page
    e.screen->CameraSize.ViewPortRect = PAGE_BAND;  // the bars above and below the page stay clear

    auto* canvasObject = Engine::GameObject::Create("Canvas");
    e.canvas = canvasObject->AddComponent<Controllers::CanvasController>();
    e.canvas->PageConfig = FallbackPage();  // the colouring home's choice replaces it when there is one
    e.canvas->DefaultBGColor = Palette::White;
    e.canvas->CanvasCameraController = canvasCamera;
    e.canvas->ScreenCameraController = e.screen;
    e.canvas->OutlineMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Outline(), "Outline");
    e.screen->Canvas = e.canvas;
    auto* view = canvasObject->AddComponent<Controllers::CanvasScreenView>();
    view->Canvas = e.canvas;
    view->ScreenCamera = e.screen;
    view->Camera = e.camera->GetComponent<Engine::Camera>();
    return e;
}

// The clear cover: a white sheet over the page (the clear controller sizes it to the page), shown
// while the page clears.
Engine::SpriteRenderer* AddCover(Controllers::CanvasController* canvas) {
    auto* go = Engine::GameObject::Create("Cover", canvas->transform());
    go->transform()->SetLocalPosition({0, 0, -50});
    auto* cover = go->AddComponent<Engine::SpriteRenderer>();
    cover->SetSprite(
        Engine::Sprite::Create(Engine::Texture2D::Create(4, 4, {255, 255, 255, 255}), {0, 0, 4, 4}, {0.5f, 0.5f}, 1));
    cover->color = {1, 1, 1, 0};
    cover->sortingOrder = 10;
    return cover;
}

// --- Build ---------------------------------------------------------------------------------------
struct Page {
    Engine3 e;
    Engine::GameObject* hubObject = nullptr;
    StuffExchange* hub = nullptr;
    ToolController* tools = nullptr;
    PlayModeController* modes = nullptr;
    FinishDrawing* finish = nullptr;
    ClearController* clear = nullptr;
    PainterParticleEmitter* effects = nullptr;
    Painting::ColorManager* colours = nullptr;
    ColorPickerController* picker = nullptr;
    PaletteButton* paletteButton = nullptr;
    PaletteController* palette = nullptr;
    ScreenshotMakerScript* saver = nullptr;
    Engine::RectTransform* ui = nullptr;
    Engine::RectTransform* panels = nullptr;  // over everything
    StampTexturesPanel* stamps = nullptr;
    StampTexturesPanel* colourStamps = nullptr;
    Engine::GameObject* bucketButton = nullptr;
};

void BuildHub(Page& p) {
    p.hubObject = Engine::GameObject::Create("Page");
    auto* go = p.hubObject;
    p.hub = go->AddComponent<StuffExchange>();
    p.hub->ScreenCameraController = p.e.screen;
    p.hub->LineConfig = p.e.tool;
    p.tools = go->AddComponent<ToolController>();  // before the mode: a bucket-only page chooses after it
    p.modes = go->AddComponent<PlayModeController>();
    p.modes->ToolController = p.tools;
    auto* checker = go->AddComponent<DrawingProgressChecker>();
    checker->CanvasController = p.e.canvas;
    p.finish = go->AddComponent<FinishDrawing>();
    p.clear = go->AddComponent<ClearController>();
    p.clear->Canvas = p.e.canvas;
    p.clear->ScreenCamera = p.e.screen;
    p.clear->Cleaner = AddCover(p.e.canvas);
    p.effects = go->AddComponent<PainterParticleEmitter>();
    p.effects->ScreenCamera = p.e.screen;
    p.hub->PainterParticleEmitter = p.effects;
    auto* catcher = go->AddComponent<DrawingEventsCatcher>();
    Engine::Ref<PlayModeController> modes = p.modes;
    catcher->IfFreeColoring = [modes] { return modes && modes->IfFreeColoring(); };
    p.colours = go->AddComponent<Painting::ColorManager>();
    p.colours->m_LineConfig = p.e.tool;
    p.colours->m_CurrentColor = BELT_COLOURS[0];
    p.saver = go->AddComponent<ScreenshotMakerScript>();
    p.saver->ScreenCam = p.e.screen;
    p.saver->CanvasController = p.e.canvas;
    Engine::Ref<ScreenshotMakerScript> saver = p.saver;
    p.finish->SavePic = [saver](bool quit) {
        if (auto* s = saver.Get()) s->SavePic(quit);
    };
    go->AddComponent<ShareScript>();
    // A page chosen on the painter itself (its pictures panel) opens behind a fade.
    auto* painter = go->AddComponent<PainterController>();
    painter->CanvasController = p.e.canvas;
    painter->m_PaintingCamera = p.e.camera->GetComponent<Engine::Camera>();
    auto* pictures = go->AddComponent<PicturesPanel>();
    (void)pictures;

    // The canvas's calls into the page: the belt starts with a page; another page clears under the cover.
    Engine::Ref<Controllers::CanvasController> canvas = p.e.canvas;
    Engine::Ref<ClearController> clear = p.clear;
    p.e.canvas->ClearController = [clear, canvas] {
        auto* c = clear.Get();
        if (!c) {
            if (auto* cv = canvas.Get()) cv->ClearCanvas();
            return;
        }
        c->Clear([canvas] {
            if (auto* cv = canvas.Get()) cv->ClearCanvas();
        });
    };
    p.e.screen->EnableHomeButtonPulsationIfNeeded = [modes] {
        auto* m = modes.Get();
        if (auto* hub = StuffExchange::Instance();
            hub && m && m->GetCurrentPlayMode() != CampaignController::PlayMode::FreeColoring)
            hub->EnableHomeButtonPulsationIfNeeded();
    };
}

void BuildTopBar(Page& p) {
    auto* ui = p.ui;
    auto* home =
        RoundButton(ui, "Home", {0, 1}, {CORNER, -CORNER}, BUTTON, Palette::Orange, Kit::IconSprite(Kit::Icon::Home, BUTTON));
    Engine::Ref<FinishDrawing> finish = p.finish;
    OnClick(home, [finish] {
        if (auto* f = finish.Get()) f->HomeButtonPressed();
    });

    auto* undo =
        RoundButton(ui, "Undo", {0, 1}, {CORNER + 150, -CORNER}, BUTTON, Palette::Teal, Kit::IconSprite(Kit::Icon::Back, BUTTON));
    undo->gameObject()->AddComponent<Chromyx::UI::UndoActiveButtonController>()->Canvas = p.e.canvas;
    auto* redo =
        RoundButton(ui, "Redo", {0, 1}, {CORNER + 290, -CORNER}, BUTTON, Palette::Teal, Kit::IconSprite(Kit::Icon::Next, BUTTON));
    redo->gameObject()->AddComponent<Chromyx::UI::RedoActiveButtonController>()->Canvas = p.e.canvas;
    auto* clear = RoundButton(ui, "Clear", {0, 1}, {CORNER + 440, -CORNER}, BUTTON, Palette::Yellow, Picture("broom", BUTTON));
    Engine::Ref<ClearController> clearRef = p.clear;
    OnClick(clear, [clearRef] {
        if (auto* c = clearRef.Get())
            if (auto* offer = c->StartClearPicPanel.Get()) offer->SetActive(true);
    });

    auto* done =
        RoundButton(ui, "Finish", {1, 1}, {-280, -CORNER}, BUTTON, Palette::Green, Kit::IconSprite(Kit::Icon::Check, BUTTON));
    OnClick(done, [finish] {
        if (auto* f = finish.Get()) f->Finish(true);
    });
    auto* mute =
        RoundButton(ui, "Mute", {1, 1}, {-420, -CORNER}, BUTTON, Palette::Sky, Kit::Art("painter/SoundOn", {BUTTON, BUTTON}));
    auto* audio = mute->gameObject()->AddComponent<PainterAudioController>();
    audio->m_ButtonIcon = mute->gameObject()->transform()->Find("Icon")->gameObject()->GetComponent<Engine::UI::Image>();
    audio->m_IsOnIcon = Kit::Art("painter/SoundOn", {BUTTON, BUTTON});
    audio->m_IsOffIcon = Kit::Art("painter/SoundOff", {BUTTON, BUTTON});
    Engine::Ref<PainterAudioController> audioRef = audio;
    OnClick(mute, [audioRef] {
        if (auto* a = audioRef.Get()) a->MuteButton();
    });
    auto* full = RoundButton(ui, "Full screen", {1, 1}, {-560, -CORNER}, BUTTON, Palette::Lavender,
                             Kit::Art("painter/FullScreen", {BUTTON, BUTTON}));
    full->gameObject()->AddComponent<Chromyx::UI::FullScreenButtonController>();

    // The count-down of a timed page, between the two groups; hidden on other pages.
    auto* timerRect = PinnedRect(ui, "Timer", {0.5f, 1}, {0, -CORNER}, {220, 90});
    auto* timer = timerRect->gameObject()->AddComponent<TimerController>();
    auto* text = timerRect->gameObject()->AddComponent<Engine::UI::Text>();
    text->fontSize = 64;
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    timer->Timer = text;
    timer->FinishDrawing = p.finish;
    p.modes->Timer = timer;
}

void BuildColourSide(Page& p) {
    auto* ui = p.ui;
    // The picker: a plain rectangle at the belt's centre (it takes no touches itself); the disc
    // that turns, and the colours on it.
    auto* pickerRect = PinnedRect(ui, "Colour picker", {0, 0.5f}, {BELT_CENTRE_X, 0}, {2 * BELT_DISC, 2 * BELT_DISC});
    auto* beltImage = Engine::GameObject::CreateUI("Belt", pickerRect)->AddComponent<Kit::QuarterImage>();
    beltImage->rectTransform()->SetSizeDelta({2 * BELT_DISC, 2 * BELT_DISC});
    beltImage->SetSprite(BeltQuarterSprite());
    beltImage->raycastTarget = true;
    beltImage->alphaHitTestMinimumThreshold = 0.5f;  // the disc, not its square
    auto* belt = pickerRect->gameObject()->AddComponent<ColorbeltController>();
    belt->ColorBelt = beltImage->rectTransform();
    p.picker = pickerRect->gameObject()->AddComponent<ColorPickerController>();
    p.picker->ColorBelt = beltImage;
    p.picker->m_ColorbeltController = belt;
    p.picker->LineConfig = p.e.tool;
    belt->ColorPickerController = p.picker;
    p.hub->ColorBeltHoriz = p.picker;
    auto* fade = pickerRect->gameObject()->AddComponent<BeltEdgeFade>();
    for (size_t i = 0; i < BELT_COLOURS.size(); ++i) {
        const float a = static_cast<float>(i) * 2 * Engine::Mathf::PI / static_cast<float>(BELT_COLOURS.size());
        auto* dot = Kit::AddPicture(beltImage->rectTransform(), "Colour " + std::to_string(i),
                                    {BELT_RING * std::cos(a), BELT_RING * std::sin(a)}, {DOT, DOT},
                                    Kit::FaceSprite({DOT, DOT}, BELT_COLOURS[i], Kit::Form::Round));
        dot->raycastTarget = true;
        dot->preserveAspect = false;
        const float scale = i == 0 ? 1.5f : ColorPickerController::ImageScale;
        dot->transform()->SetLocalScale({scale, scale, i == 0 ? 0.0f : scale});
        auto* toggle = dot->gameObject()->AddComponent<Engine::UI::Toggle>();
        toggle->SetIsOnWithoutNotify(false);
        toggle->transition = Engine::UI::Selectable::Transition::None;
        fade->Colours.emplace_back(dot->gameObject()->AddComponent<Engine::UI::CanvasGroup>());
        auto* colour = dot->gameObject()->AddComponent<Demo::ColoringBook::BrushColorToggleController>();
        colour->LineConfig = p.e.tool;
        colour->Color = BELT_COLOURS[i];
        p.picker->ColorTogglers.emplace_back(colour);
        p.picker->Togglers.emplace_back(toggle);
        p.picker->ColorTogglersIcons.emplace_back(dot);
    }
    p.picker->Colors.assign(BELT_COLOURS.begin(), BELT_COLOURS.begin() + 14);  // the bright ones for the random pencil
    p.picker->RainbowColors.assign(RAINBOW.begin(), RAINBOW.end());
    Engine::Ref<ColorPickerController> picker = p.picker;
    p.e.canvas->OnPageInit = [picker] {
        if (auto* c = picker.Get()) c->Init();
    };
    p.e.screen->RandomColor = [picker] {
        if (auto* c = picker.Get()) c->RandomColor();
    };
    p.e.screen->RainbowColor = [picker] {
        if (auto* c = picker.Get()) c->RainbowColor();
    };

    // The colour in use (or the stamp), and the button of the mixing palette, at the bottom left.
    auto* iconRect = PinnedRect(ui, "Colour in use", {0, 0}, {CORNER, CORNER}, {BUTTON, BUTTON});
    Kit::AddPicture(iconRect, "Rim", {0, 0}, {BUTTON, BUTTON}, DiscSprite(BUTTON, Palette::White));
    auto drop = DiscSprite(BUTTON * 0.72f, Palette::White);
    auto* icon = Kit::AddPicture(iconRect, "Icon", {0, 0}, {BUTTON * 0.72f, BUTTON * 0.72f}, drop);
    p.picker->ColorIcon = icon;
    p.picker->m_ColorPickerIcon = drop;
    p.colours->m_ColorSelector = icon;

    auto* paletteButton =
        RoundButton(ui, "Palette", {0, 0}, {CORNER + 150, CORNER}, BUTTON, Palette::Cream, Picture("palette", BUTTON));
    p.paletteButton = paletteButton->gameObject()->AddComponent<PaletteButton>();
    paletteButton->gameObject()->AddComponent<Shrinker>();
}

void BuildToolsSide(Page& p) {
    auto* ui = p.ui;
    auto* group = Engine::GameObject::CreateUI("Tool choice", ui)->AddComponent<Engine::UI::ToggleGroup>();
    auto* column = PinnedRect(ui, "Tools", {1, 0.5f}, {TOOL_X, 0}, {TOOL, 7 * TOOL_STEP});

    // The pop-up with the other tools, and the slot of the chosen one of them.
    auto* popUpObject = Engine::GameObject::CreateUI("Tools pop-up", ui);
    auto* popUp = popUpObject->AddComponent<PaintingToolsPopUp>();
    auto* popUpPanel = Kit::AddPanel(ui, "More tools", {0, 0}, {276, 400}, Palette::White, Palette::Violet)->gameObject();
    // The card behind the tools keeps out of the grid's layout.
    if (auto* card = popUpPanel->transform()->Find("Card"))
        card->gameObject()->AddComponent<Engine::UI::LayoutElement>()->ignore = true;
    Kit::Pin(popUpPanel->rectTransform(), {1, 0.5f});
    popUpPanel->rectTransform()->SetAnchoredPosition({TOOL_X - 240, -2 * TOOL_STEP});
    auto* grid = popUpPanel->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->cellSize = {TOOL, TOOL};
    grid->spacing = {20, 16};
    grid->padding = {20, 20, 20, 20};
    grid->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto* slot = PinnedRect(column, "Chosen tool", {0.5f, 0.5f}, {0, -2 * TOOL_STEP}, {TOOL, TOOL});
    popUp->PopUp = popUpPanel;
    popUp->Grid = popUpPanel->rectTransform();
    popUp->Changeble = slot;
    popUp->RotationOnChange = 0;
    auto* more = RoundButton(column, "More tools", {0.5f, 0.5f}, {0, -3 * TOOL_STEP}, TOOL, Palette::Lavender,
                             Kit::IconSprite(Kit::Icon::Plus, TOOL));
    popUp->PButton = more->gameObject();
    Engine::Ref<PaintingToolsPopUp> popUpRef = popUp;
    OnClick(more, [popUpRef] {
        if (auto* u = popUpRef.Get()) u->Switch();
    });

    Engine::Ref<Controllers::ScreenCameraController> screen = p.e.screen;
    Engine::Ref<PaletteButton> paletteButton = p.paletteButton;
    const auto chosenRing = DiscSprite(TOOL * 1.22f, Palette::Yellow, true);  // one picture for every tool's ring
    for (size_t i = 0; i < TOOLS.size(); ++i) {
        const ToolRow& row = TOOLS[i];
        Engine::RectTransform* parent = i < COLUMN_TOOLS ? column : (i == COLUMN_TOOLS ? slot : popUpPanel->rectTransform());
        const Vector2 at = i < COLUMN_TOOLS ? Vector2{0, 3 * TOOL_STEP - static_cast<float>(i) * TOOL_STEP} : Vector2{0, 0};
        auto* b = Kit::AddButton(
            parent, ToolName(row.tool), at, {TOOL, TOOL},
            {.colour = row.face, .form = Kit::Form::Round, .picture = Picture(row.picture, TOOL), .pictureSize = 0.7f});
        auto* go = b->gameObject();
        if (auto* click = go->GetComponent<Zelq::ButtonClickSound>()) Engine::DestroyImmediate(click);  // the tool pops instead
        // The chosen tool wears a ring.
        auto* ring = Kit::AddPicture(go->rectTransform(), "Chosen", {0, 0}, {TOOL * 1.22f, TOOL * 1.22f}, chosenRing);
        auto* toggle = go->AddComponent<Engine::UI::Toggle>();
        toggle->SetIsOnWithoutNotify(row.tool == Tool::Brush);
        toggle->transition = Engine::UI::Selectable::Transition::None;
        toggle->SetGraphic(ring);
        toggle->SetGroup(group);
        auto* button = go->AddComponent<Chromyx::UI::ChangeBrushOnClickController>();
        button->LineConfig = p.e.tool;
        button->Brush = p.e.brushes->Get(row.tool);
        button->Tool = row.tool;
        button->DisableBrushSizeSlider = row.noSizeSlider;
        button->DisableColorpicker = row.noColours;
        p.tools->ToolsHoris.emplace_back(button);
        if (i >= COLUMN_TOOLS) {
            auto* change = go->AddComponent<ChangeTool>();
            change->PopUpController = popUp;
            change->Chosen = i == COLUMN_TOOLS;
            if (change->Chosen) popUp->CurrentChosen = go->rectTransform();
        }
        if (row.tool == Tool::Bucket) p.bucketButton = go;
        // What the scene does when the tool is chosen: the colour pencils' switches, the palette
        // button, and the stamp panels.
        const Tool tool = row.tool;
        const bool colours = !row.noColours;
        button->OnToolSelected.AddListener([screen, paletteButton, tool, colours] {
            if (auto* s = screen.Get()) {
                s->RainbowPencil = tool == Tool::Magic;
                s->RandomColorPencil = tool == Tool::RandonPencil;
            }
            if (auto* pb = paletteButton.Get()) pb->SwitchTogglers(colours);
            if (!colours)
                if (auto* palette = PaletteController::Instance(); palette && palette->IsOn()) palette->SwitchOff();
        });
        // Its stroke effects.
        PainterParticleEmitter::ToolParticle record{row.tool, nullptr, row.sound, row.oncePerPress};
        if (row.effect != Effect::None) {
            auto* fx = Engine::GameObject::CreateUI(std::string(ToolName(row.tool)) + " effect", ui);
            fx->rectTransform()->SetSizeDelta({10, 10});
            Kit::Pin(fx->rectTransform(), {0, 0});
            auto* particles = fx->AddComponent<UIParticleSystem>();
            particles->playOnEnable = false;
            particles->burstCount = 0;
            particles->stayWhereEmitted = true;  // a trail behind the finger
            switch (row.effect) {
                case Effect::Stars:
                    particles->sprite = Picture("glowing-star", 48);
                    particles->rateOverDistance = 4;
                    particles->startSize = 44, particles->endSize = 8, particles->lifetime = 0.7f;
                    particles->minSpeed = 20, particles->maxSpeed = 90;
                    break;
                case Effect::Splash:  // moved to the tap at once: one splash there
                    particles->sprite = Picture("droplet", 48);
                    particles->rateOverDistance = 8;
                    particles->startSize = 40, particles->endSize = 12;
                    break;
                case Effect::Confetti:
                    particles->rateOverDistance = 7;
                    particles->colors.assign(RAINBOW.begin(), RAINBOW.end());
                    particles->startSize = 22, particles->endSize = 16, particles->lifetime = 0.6f;
                    particles->minSpeed = 40, particles->maxSpeed = 160;
                    break;
                case Effect::None: break;
            }
            fx->SetActive(false);
            record.Particle = fx->transform();
        }
        p.effects->m_ToolParticles.push_back(record);
    }
    p.modes->ColoringTools = {p.bucketButton};
}

void BuildBottomBar(Page& p) {
    auto* ui = p.ui;
    // The brush size: a slider between a small and a big dot; a dot in the tool colour shows the size.
    auto* sliderRect = PinnedRect(ui, "Brush size", {0.5f, 0}, {0, CORNER}, {440, BUTTON});
    auto* track = sliderRect->gameObject()->AddComponent<Engine::UI::Image>();
    track->SetSprite(Kit::FaceSprite({440, 44}, Palette::LightGrey));
    track->preserveAspect = false;
    auto* slider = sliderRect->gameObject()->AddComponent<Engine::UI::Slider>();
    slider->SetMinValue(0.4f);
    slider->SetMaxValue(2.0f);
    slider->SetValueWithoutNotify(1.0f);
    auto* handleArea = PinnedRect(sliderRect, "Handle area", {0.5f, 0.5f}, {0, 0}, {360, BUTTON});
    handleArea->SetAnchorMin({0, 0});
    handleArea->SetAnchorMax({1, 1});
    handleArea->SetSizeDelta({-80, 0});
    auto* handle = Kit::AddPicture(handleArea, "Handle", {0, 0}, {BUTTON, BUTTON},
                                   Kit::FaceSprite({BUTTON, BUTTON}, Palette::White, Kit::Form::Round));
    slider->SetHandleRect(handle->rectTransform());
    Kit::AddPicture(sliderRect, "Small", {-260, 0}, {36, 36}, DiscSprite(36, Palette::DarkGrey));
    Kit::AddPicture(sliderRect, "Big", {270, 0}, {64, 64}, DiscSprite(64, Palette::DarkGrey));
    auto* size = sliderRect->gameObject()->AddComponent<UI::Sliders::BrushSizeSliderController>();
    size->LineConfig = p.e.tool;
    auto* indicator = Kit::AddPicture(handle->rectTransform(), "Size", {0, 0}, {56, 56}, DiscSprite(56, Palette::White));
    indicator->preserveAspect = false;
    size->Indicator = indicator->rectTransform();
    size->LineImg = indicator;
    p.hub->BrushSliderHoriz = size;
    p.hub->BrushSizeSliderHoriz = slider;
}

// --- panels --------------------------------------------------------------------------------------
// The mixing palette: paints around a bowl whose colour is the mix.
void BuildPalette(Page& p) {
    auto* root = PinnedRect(p.panels, "Mixing palette", {0, 0.5f}, {560, -40}, {620, 460});
    p.palette = root->gameObject()->AddComponent<PaletteController>();
    p.palette->LineConfig = p.e.tool;
    auto* panel = Engine::GameObject::CreateUI("Panel", root);  // the first child, shown while on
    panel->rectTransform()->Stretch();
    auto* blocker = AddBlocker(panel->rectTransform(), "Behind", 0.0f);
    blocker->gameObject()->SetActive(true);
    blocker->gameObject()->rectTransform()->SetOffsetMin({-4000, -4000});
    blocker->gameObject()->rectTransform()->SetOffsetMax({4000, 4000});
    Kit::AddPanel(panel->rectTransform(), "Card", {0, 0}, {620, 460}, Palette::Cream, Palette::Brown);
    auto* bowl = Kit::AddPicture(panel->rectTransform(), "Mix", {0, 0}, {170, 170}, DiscSprite(170, Palette::White));
    bowl->preserveAspect = false;
    p.palette->ResultImage = bowl;
    auto* catcher = p.hubObject->GetComponent<DrawingEventsCatcher>();
    Engine::Ref<DrawingEventsCatcher> catcherRef = catcher;
    // The paints, when the palette first opens.
    auto* paints = panel->rectTransform();
    Engine::Ref<PaletteController> controller = p.palette;
    BuildOnFirstShow::On(panel, [paints, controller, catcherRef] {
        for (size_t i = 0; i < PAINTS.size(); ++i) {
            const float a = static_cast<float>(i) * 2 * Engine::Mathf::PI / static_cast<float>(PAINTS.size());
            auto* blob = Kit::AddButton(paints, "Paint " + std::to_string(i), {215 * std::cos(a), 155 * std::sin(a)}, {100, 100},
                                        {.colour = PAINTS[i], .form = Kit::Form::Round});
            auto* mix = blob->gameObject()->AddComponent<MixColorButton>();
            mix->Controller = controller;
            mix->MyColor = PAINTS[i];
            OnClick(blob, [catcherRef] {
                if (auto* c = catcherRef.Get()) c->PaletteMix();
            });
        }
    });
    panel->SetActive(false);

    // The palette button opens it; closing keeps the mix as the colour in use and reports the mixing.
    Engine::Ref<PaletteController> palette = p.palette;
    Engine::Ref<Painting::ColorManager> colours = p.colours;
    auto toggle = [palette, colours, catcherRef] {
        auto* pc = palette.Get();
        if (!pc) return;
        pc->Switch();
        if (pc->IsOn()) return;
        if (auto* c = colours.Get()) c->SetColor(pc->CurrentColor);
        if (auto* ec = catcherRef.Get()) ec->PaletteUnmixe();
    };
    OnClick(p.paletteButton->GetComponent<Engine::UI::Button>(), toggle);
    OnClick(blocker, toggle);
}

constexpr float STAMP_CELL = 150;  // a stamp button's side in the panels

StampTexturesPanel* BuildStampPanel(Page& p, const std::string& name, bool tinted, Engine::UI::Button* blocker,
                                    const std::shared_ptr<Engine::Sprite>& chosenRing) {
    const auto& names = tinted ? std::vector<const char*>(COLOUR_STAMPS.begin(), COLOUR_STAMPS.end())
                               : std::vector<const char*>(STAMPS.begin(), STAMPS.end());
    const int columns = 4, rows = static_cast<int>((names.size() + 3) / 4);
    const float cell = STAMP_CELL, gap = 22;
    const Vector2 size{columns * cell + (columns + 1) * gap,
                       static_cast<float>(rows) * cell + static_cast<float>(rows + 1) * gap};
    auto* rootRect = Kit::AddPanel(p.panels, name, {0, 0}, size, Palette::White, tinted ? Palette::Violet : Palette::Sky);
    auto* panel = rootRect->gameObject()->AddComponent<StampTexturesPanel>();
    panel->Blocker = blocker->gameObject();
    panel->IconsChangeColor = tinted;
    panel->m_LineConfig = p.e.tool;
    panel->m_Content = Engine::GameObject::CreateUI("Stamps", rootRect)->rectTransform();
    panel->m_Content->SetSizeDelta(size);
    auto* marker = Kit::AddPicture(rootRect, "Chosen", {0, 0}, {cell + 20, cell + 20}, chosenRing);
    panel->m_Selected = marker->rectTransform();
    marker->gameObject()->SetActive(false);
    // The first stamp's material is made now, for the brush; the buttons when the panel first opens.
    struct Stamp {
        Engine::Raster::TexturePtr texture;
        Engine::Raster::MaterialPtr material;
    };
    const auto make = [names, tinted](size_t i) {
        Stamp stamp{StampTexture(names[i], tinted), nullptr};
        if (!stamp.texture) return stamp;
        stamp.material =
            std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Stamp(true), std::string("Stamp ") + names[i]);
        stamp.material->SetMainTexture(stamp.texture);
        return stamp;
    };
    const Stamp first = names.empty() ? Stamp{} : make(0);
    if (first.material) panel->m_StampMaterials.push_back(first.material);
    Engine::Ref<StampTexturesPanel> panelRef = panel;
    panel->Fill = [panelRef, names, tinted, size, cell, gap, columns, make, first] {
        auto* panel = panelRef.Get();
        if (!panel) return;
        panel->m_StampMaterials.clear();
        for (size_t i = 0; i < names.size(); ++i) {
            const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
            const Vector2 at{-size.x / 2 + gap + cell / 2 + static_cast<float>(c) * (cell + gap),
                             size.y / 2 - gap - cell / 2 - static_cast<float>(r) * (cell + gap)};
            const Stamp made = i == 0 ? first : make(i);
            if (!made.material) continue;
            // The button shows the stamp's own pixels, not a copy of them.
            auto* stamp = Kit::AddPicture(panel->m_Content.Get(), names[i], at, {cell, cell}, PageSprite(made.texture));
            stamp->raycastTarget = true;
            if (tinted) stamp->SetColor(Palette::Violet);
            auto* tilt = stamp->gameObject()->AddComponent<Painting::RandomRectTransformRotation>();
            tilt->m_MaxAgnelRotate = 6;
            auto* button = stamp->gameObject()->AddComponent<Engine::UI::Button>();
            button->transition = Engine::UI::Selectable::Transition::None;
            // A stamp chosen closes the panel, from the next frame: the panel takes the choice first
            // (a closing panel ignores taps).
            OnClick(button, [panelRef] {
                Engine::Tween::DelayedCall(0, [panelRef] {
                    if (auto* s = panelRef.Get()) s->CloseStampPanel();
                });
            });
            panel->m_StampMaterials.push_back(made.material);
        }
    };
    rootRect->SetLocalScale({0, 0, 0});  // closed
    // The brush starts on the first stamp.
    Tools::Brush* brush = p.e.brushes->Get(tinted ? Tool::ColorStamp : Tool::Stamp);
    if (brush && !panel->m_StampMaterials.empty())
        for (auto& f : brush->Filters)
            if (auto* render = dynamic_cast<Tools::Filters::MaterialFilter::RenderSwatch*>(f.get())) {
                render->NormalMaterial = render->RegionMaterial = panel->m_StampMaterials.front();
                break;
            }
    return panel;
}

void BuildStampPanels(Page& p) {
    auto* blocker = AddBlocker(p.panels, "Behind the stamps", 0.25f);
    const auto chosenRing = DiscSprite(STAMP_CELL + 20, Palette::Yellow, true);  // both panels mark the choice alike
    p.stamps = BuildStampPanel(p, "Stamps", false, blocker, chosenRing);
    p.colourStamps = BuildStampPanel(p, "Colour stamps", true, blocker, chosenRing);
    p.stamps->m_OtherPanels = {p.colourStamps};
    p.colourStamps->m_OtherPanels = {p.stamps};
    Engine::Ref<StampTexturesPanel> a = p.stamps, b = p.colourStamps;
    OnClick(blocker, [a, b] {
        for (auto* s : {a.Get(), b.Get()})
            if (s && s->IsOpen()) s->CloseStampPanel();
    });
    for (const auto& ref : p.tools->ToolsHoris) {
        auto* button = ref.Get();
        if (!button || (button->Tool != Tool::Stamp && button->Tool != Tool::ColorStamp)) continue;
        Engine::Ref<StampTexturesPanel> mine = button->Tool == Tool::Stamp ? a : b;
        button->OnToolSelected.AddListener([mine] {
            if (auto* s = mine.Get()) s->OpenStampPanel();
        });
    }
}

// A card in the middle with big picture buttons, over a dimmed screen.
Engine::RectTransform* Dialog(Page& p, const std::string& name, Vector2 size, Color rim) {
    auto* root = Engine::GameObject::CreateUI(name, p.panels)->rectTransform();
    root->Stretch();
    AddBlocker(root, "Behind", 0.45f)->gameObject()->SetActive(true);
    Kit::AddPanel(root, "Card", {0, 0}, size, Palette::White, rim);
    root->gameObject()->SetActive(false);
    return root;
}

// The dialogs' buttons and pictures are made when each is first shown; what the page's controllers
// reach (the roots, the finish panel's drawing and outline) is made now.
void BuildDialogs(Page& p) {
    Engine::Ref<ClearController> clear = p.clear;
    Engine::Ref<FinishDrawing> finish = p.finish;
    Engine::Ref<ScreenshotMakerScript> saver = p.saver;

    // Start again? A fresh page, or go on with this one.
    auto* offer = Dialog(p, "Start again", {700, 380}, Palette::Yellow);
    Engine::Ref<Engine::GameObject> offerRef = offer->gameObject();
    BuildOnFirstShow::On(offer->gameObject(), [offer, offerRef, clear] {
        Kit::AddPicture(offer, "Page", {0, 60}, {150, 150}, Kit::Art("painter/FreshPage", {150, 150}));
        auto* fresh = RoundButton(offer, "Fresh page", {0.5f, 0.5f}, {-150, -70}, 150, Palette::Yellow, Picture("broom", 150));
        auto* keep =
            RoundButton(offer, "Keep painting", {0.5f, 0.5f}, {150, -70}, 150, Palette::Green, Picture("paintbrush", 150));
        OnClick(fresh, [offerRef, clear] {
            if (auto* c = clear.Get()) c->StartAgain();
            if (auto* o = offerRef.Get()) o->SetActive(false);
        });
        OnClick(keep, [offerRef] {
            if (auto* o = offerRef.Get()) o->SetActive(false);
        });
    });
    p.clear->StartClearPicPanel = offer->gameObject();

    // Home: stay, keep the drawing in the gallery, or go home.
    auto* home = Dialog(p, "Home pop-up", {760, 360}, Palette::Orange);
    Engine::Ref<Engine::GameObject> homeRef = home->gameObject();
    BuildOnFirstShow::On(home->gameObject(), [home, homeRef, finish] {
        auto* stay =
            RoundButton(home, "Stay", {0.5f, 0.5f}, {-230, 0}, 150, Palette::Green, Kit::IconSprite(Kit::Icon::Back, 150));
        auto* save = RoundButton(home, "Save", {0.5f, 0.5f}, {0, 0}, 150, Palette::Sky, Kit::IconSprite(Kit::Icon::Star, 150));
        auto* leave =
            RoundButton(home, "Go home", {0.5f, 0.5f}, {230, 0}, 150, Palette::Orange, Kit::IconSprite(Kit::Icon::Home, 150));
        OnClick(stay, [homeRef] {
            if (auto* h = homeRef.Get()) h->SetActive(false);
        });
        OnClick(save, [homeRef, finish] {
            if (auto* h = homeRef.Get()) h->SetActive(false);
            if (auto* f = finish.Get()) f->SaveWithoutQuiting();
        });
        OnClick(leave, [finish] {
            if (auto* f = finish.Get()) f->QuitWithoutSaving();
        });
    });
    p.finish->HomePopUp = home->gameObject();

    // The finish panel: the drawing with its outline, home, and share.
    auto* done = Dialog(p, "Finish panel", {1000, 760}, Palette::Green);
    auto* result = Kit::AddPicture(done, "Drawing", {0, 60}, {800, 560}, nullptr);
    auto* outline = Kit::AddPicture(done, "Outline", {0, 60}, {800, 560}, nullptr);
    outline->SetColor({0, 0, 0, 0});
    p.finish->ResultImage = result;
    p.finish->OutlineImage = outline;
    BuildOnFirstShow::On(done->gameObject(), [done, finish, saver] {
        auto* doneHome = RoundButton(done, "Finish home", {0.5f, 0.5f}, {-120, -300}, 130, Palette::Orange,
                                     Kit::IconSprite(Kit::Icon::Home, 130));
        auto* share =
            RoundButton(done, "Share", {0.5f, 0.5f}, {120, -300}, 130, Palette::Sky, Kit::IconSprite(Kit::Icon::Heart, 130));
        OnClick(doneHome, [finish] {
            if (auto* f = finish.Get()) f->QuitWithoutSaving();
        });
        OnClick(share, [saver] {
            if (auto* s = saver.Get()) s->Share();
        });
    });
    p.saver->UIShare = done->gameObject();
    p.saver->UI = p.ui->gameObject();
    p.saver->Finish = [finish](const Engine::Raster::TexturePtr& paint, const Engine::Raster::TexturePtr& lines) {
        if (auto* f = finish.Get()) f->SetSprite(paint, lines);
    };
}

// The pictures panel, when the painter opened without a page handed over: the pages of the
// pictures album over the page and its tools; the dialogs (the back key's home pop-up) stay above
// it. A page chosen opens behind a fade (PainterController).
void BuildPicturesPanel(Page& p) {
    auto* pictures = p.hubObject->GetComponent<PicturesPanel>();
    const auto* album = PicturesAlbum();
    if (!pictures || !album || Canvas::AppData::SelectedPageConfig()) return;  // the home chose the page
    auto* menu = Kit::MakeCanvas("Pictures", 5);
    pictures->m_CanvasMenu = menu->gameObject()->GetComponent<Engine::UI::Canvas>();
    AddBlocker(menu, "Behind", 0.45f)->gameObject()->SetActive(true);
    constexpr int COLUMNS = 4;
    constexpr Vector2 CELL{250, 190};
    const auto& pages = album->config->coloringPageConfigs;
    const int count = std::min<int>(static_cast<int>(pages.size()), 16);
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    const Vector2 size{COLUMNS * (CELL.x + 30) + 30, static_cast<float>(rows) * (CELL.y + 30) + 30};
    auto* card = Kit::AddPanel(menu, "Choose a picture", {0, 0}, size, Palette::White, Palette::Orange);
    for (int i = 0; i < count; ++i) {
        auto page = pages[static_cast<size_t>(i)];
        const int row = i / COLUMNS, column = i % COLUMNS;
        const Vector2 at{-size.x / 2 + 30 + CELL.x / 2 + static_cast<float>(column) * (CELL.x + 30),
                         size.y / 2 - 30 - CELL.y / 2 - static_cast<float>(row) * (CELL.y + 30)};
        auto* button = Kit::AddButton(card, "Picture " + std::to_string(i + 1), at, CELL, {.colour = Palette::Cream});
        auto* holder = button->gameObject()->AddComponent<AlbumHolder>();
        holder->PictureConfig = page;
        const Vector2 inner{CELL.x - 30, CELL.y - 30};
        holder->m_Picture = Kit::AddPicture(button->gameObject()->rectTransform(), "Preview", {0, 0}, inner,
                                            PageSprite(page->RegionIconTexture()));
        Kit::AddPicture(button->gameObject()->rectTransform(), "Lines", {0, 0}, inner, PageSprite(page->Icon()));
        // The page's album and name, as the home's page buttons give them, then the choice.
        const std::string folder = album->folder, name = "pic" + std::to_string(i + 1);
        Engine::Ref<AlbumHolder> holderRef = holder;
        button->onClick.AddListener([folder, name, holderRef] {
            GameStateHolder::CurrentAlbum() = folder;
            GameStateHolder::CurrentPicture() = name;
            if (auto* h = holderRef.Get()) h->Button_OnClick();
        });
    }
}

void EnsureServices() {
    // Opened straight from the command line the page has none of the home's services yet.
    if (!CustomInvoke::Instance()) Engine::GameObject::Create("CustomInvoke")->AddComponent<CustomInvoke>();
    if (!EventsCatcher::Instance()) Engine::GameObject::Create("EventsCatcher")->AddComponent<EventsCatcher>();
    if (!InactivityManager::Instance()) Engine::GameObject::Create("Idle")->AddComponent<InactivityManager>();
}

void Build() {
    EnsureServices();
    Page p;
    p.e = BuildPageEngine();
    BuildHub(p);
    p.ui = Kit::MakeCanvas("Interface");
    BuildColourSide(p);
    BuildTopBar(p);
    BuildToolsSide(p);
    BuildBottomBar(p);
    p.panels = Kit::MakeCanvas("Panels", 10);
    BuildPalette(p);
    BuildStampPanels(p);
    BuildDialogs(p);
    BuildPicturesPanel(p);
}

}  // namespace

void RegisterPainter() { Engine::SceneManager::Register("Painter", Build); }

}  // namespace Content::Scenes
