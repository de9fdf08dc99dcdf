// The colouring home. Everything a child taps is a picture of at least 96 units (pixels at 1080p)
// and keeps 48 units from the edge; the few words (an album's name, the gate's sum) are for grown-ups.
//
// Index: pictures | main panel | albums panel (strip, pages, gallery, viewer) | overlays (settings,
// rating) | the scene
#include "content/scenes/MainMenu.h"

#include "engagement/hiddenmenu/HiddenInformation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colouring/albums/AlbumButtonSwitcher.h"
#include "colouring/albums/AlbumController.h"
#include "colouring/albums/AlbumsLibrary.h"
#include "colouring/albums/BlankPagesController.h"
#include "colouring/albums/StartFreeColoring.h"
#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/files/ShareScript.h"
#include "colouring/gallery/DeletePictureFromGalleryDialog.h"
#include "colouring/gallery/GalleryController.h"
#include "colouring/gallery/StartView.h"
#include "colouring/gallery/SwipeCatcher.h"
#include "colouring/home/LanguageSelectGroup.h"
#include "colouring/home/NavigationController.h"
#include "colouring/home/VotingPanelScript.h"
#include "colouring/page/CampaignController.h"
#include "colouring/pages/StartDrawing.h"
#include "content/Palette.h"
#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/Dialogs.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/dialogs/QuitMenu.h"
#include "framework/localization/Languages.h"
#include "framework/scenes/SceneLoader.h"
#include "audio/game/ButtonClickSound.h"
#include "shell/attention/PulsatorScript.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/widgets/PressAnimation.h"

namespace Content::Scenes {
namespace {
using namespace MainMenuNames;
using Chromix::Demo::ColoringBook::StartDrawing;
using Engine::Color;
using Engine::Vector2;

// A cell is 40 units wider and 30 taller than the picture in it, which leaves a margin of 20 at
// each side and 15 above and below. Both sizes are 4:3, so the margin stays even when they are
// scaled together.
constexpr Vector2 PAGE_CELL{360, 270};  // a page button or a gallery entry
constexpr Vector2 PAGE_PICTURE{320, 240};
// The step runs from centre to centre, so neighbouring album buttons stand 40 units apart. The
// selection mark is ALBUM_BUTTON + 40 = 200 wide, just one step, so a mark reaches halfway into
// the gap and never under the next button.
constexpr float ALBUM_BUTTON = 160, ALBUM_STEP = 200;

// --- pictures ------------------------------------------------------------------------------------
// Drawn at the size they are shown on this screen, in the kit's style (outline, two tones).

Engine::Image Canvas(float side) {
    // Turns units into real pixels, so a picture is painted once at its final size and stays
    // sharp. The floor of 8 keeps a tiny side or scale from giving an empty image. The image
    // starts fully transparent, and the painters lay their shapes over it.
    const int px = std::max(8, static_cast<int>(std::lround(side * Kit::PixelScale())));
    return Engine::Image(px, px, {0, 0, 0, 0});
}

// A picture frame with hills and a sun: the gallery.
std::shared_ptr<Engine::Sprite> FramePicture(float side) {
    // Each measure below is a fraction of s, the image's width in pixels, so the same drawing
    // works for the big door (220) and the small switch (120). The shapes are functions that are
    // negative inside and positive outside, and y grows upward.
    Engine::Image img = Canvas(side);
    const float s = static_cast<float>(img.width), c = s / 2;
    // Layers are painted from back to front: wooden frame, sky, two hills, sun. A later layer
    // covers an earlier one, so the order is part of the picture.
    Draw::PaintShaded(img, Palette::Brown,
                      [=](float x, float y) { return Draw::RoundedBox(x, y, c, c, s * 0.46f, s * 0.38f, s * 0.05f); });
    Draw::PaintOutlined(img, Palette::SkyBottom,
                        [=](float x, float y) { return Draw::RoundedBox(x, y, c, c, s * 0.36f, s * 0.28f, s * 0.02f); });
    // The same box as the sky above. The hills are cut with it so that they don't spill over the
    // frame; change both boxes together.
    auto inner = [=](float x, float y) { return Draw::RoundedBox(x, y, c, c, s * 0.36f, s * 0.28f, s * 0.02f); };
    Draw::Paint(img, Palette::Grass, [=](float x, float y) {
        // The circle's centre lies on the image's bottom edge (c - s * 0.5 = 0) with a radius of
        // 0.42 s, so the hill tops out at 0.42 s. The sky box begins at 0.22 s, which leaves a cap
        // 0.2 s high in view.
        return Draw::Intersect(Draw::Circle(x, y, {c - s * 0.12f, c - s * 0.5f}, s * 0.42f), inner(x, y));
    });
    Draw::Paint(img, Palette::GrassDark, [=](float x, float y) {
        // This hill is centred lower, at -0.05 s, and reaches only 0.35 s. It stands to the right
        // and in front of the first one, as it is painted later.
        return Draw::Intersect(Draw::Circle(x, y, {c + s * 0.25f, c - s * 0.55f}, s * 0.4f), inner(x, y));
    });
    Draw::PaintOutlined(
        img, Palette::Yellow,
        [=](float x, float y) {
            return Draw::Circle(x, y, {c + s * 0.17f, c + s * 0.12f}, s * 0.07f);
        },
        3);
    return Draw::ToSprite(std::move(img));
}

// A gear: the grown-ups' settings.
std::shared_ptr<Engine::Sprite> GearPicture(float side) {
    Engine::Image img = Canvas(side);
    const float s = static_cast<float>(img.width), c = s / 2;
    auto gear = [=](float x, float y) {
        // Angle and distance from the middle: the outline of the gear depends on the angle only
        // through the radius chosen below.
        const float a = std::atan2(y - c, x - c), r = std::hypot(x - c, y - c);
        // cos(8a) peaks eight times in a turn, which gives eight teeth. Above 0.3 the edge lies at
        // 0.45 s, elsewhere at 0.36 s. A higher threshold makes the teeth narrower; at 0.3 they
        // take about 40 percent of the turn.
        const float teeth = std::cos(a * 8) > 0.3f ? s * 0.45f : s * 0.36f;
        // r - teeth is negative inside the gear, and the cut takes the round hole out of the
        // middle. It measures along the radius only, so at the flanks of the teeth the value jumps
        // instead of being a true distance.
        return Draw::Cut(r - teeth, Draw::Circle(x, y, {c, c}, s * 0.14f));
    };
    Draw::PaintShaded(img, Palette::White, gear, {.highlight = 0});
    return Draw::ToSprite(std::move(img));
}

// A bin with a lid: delete.
std::shared_ptr<Engine::Sprite> BinPicture(float side) {
    Engine::Image img = Canvas(side);
    const float s = static_cast<float>(img.width), c = s / 2;
    Draw::PaintOutlined(img, Palette::White, [=](float x, float y) {
        // t runs from 0 at the body's bottom (0.12 s) to 1 at its top (0.12 s + 0.56 s = 0.68 s).
        // The half width follows it from 0.22 s to 0.28 s. The clamp holds these widths for points
        // above and below the body.
        const float t = (y - s * 0.12f) / (s * 0.56f);  // narrower at the bottom
        return Draw::RoundedBox(x, y, c, s * 0.4f, s * (0.22f + 0.06f * std::clamp(t, 0.0f, 1.0f)), s * 0.28f, s * 0.04f);
    });
    // The lid spans 0.71 s to 0.81 s, a little above the body's top at 0.68 s, so a gap shows
    // between them. The handle after it starts at 0.80 s and so overlaps the lid instead of
    // floating over it.
    Draw::PaintOutlined(img, Palette::White,
                        [=](float x, float y) { return Draw::RoundedBox(x, y, c, s * 0.76f, s * 0.34f, s * 0.05f, s * 0.03f); });
    Draw::PaintOutlined(img, Palette::White,
                        [=](float x, float y) { return Draw::RoundedBox(x, y, c, s * 0.85f, s * 0.09f, s * 0.05f, s * 0.03f); });
    return Draw::ToSprite(std::move(img));
}

// Three dots joined: share.
std::shared_ptr<Engine::Sprite> SharePicture(float side) {
    Engine::Image img = Canvas(side);
    const float s = static_cast<float>(img.width);
    // One dot at the left in the middle, two at the right above and below; both lines start from
    // a.
    const Vector2 a{s * 0.28f, s * 0.5f}, b{s * 0.72f, s * 0.76f}, d{s * 0.72f, s * 0.24f};
    auto lines = [=](float x, float y) {
        return Draw::Union(Draw::Capsule(x, y, a, b, s * 0.04f), Draw::Capsule(x, y, a, d, s * 0.04f));
    };
    // The lines come first so that the dots, painted after them, cover their ends and outlines.
    Draw::PaintOutlined(img, Palette::White, lines, 3);
    for (Vector2 p : {a, b, d})
        Draw::PaintOutlined(img, Palette::White, [=](float x, float y) { return Draw::Circle(x, y, p, s * 0.13f); });
    return Draw::ToSprite(std::move(img));
}

// A sheet of paper with a folded corner: a blank page.
std::shared_ptr<Engine::Sprite> SheetPicture(float side) {
    Engine::Image img = Canvas(side);
    const float s = static_cast<float>(img.width);
    // The sheet's upper right corner is missing: the edge runs straight from (0.82, 0.7) to (0.6,
    // 0.92). The fold painted later shares these two points and has its right angle at (0.6, 0.7),
    // so it fills the inside of that cut. Move the points of both shapes together.
    const std::array<Vector2, 5> sheet = {Vector2{s * 0.18f, s * 0.08f},
                                          {s * 0.82f, s * 0.08f},
                                          {s * 0.82f, s * 0.7f},
                                          {s * 0.6f, s * 0.92f},
                                          {s * 0.18f, s * 0.92f}};
    Draw::PaintShadow(img, [&](float x, float y) { return Draw::Polygon(x, y, sheet); }, s * 0.04f, {0, -s * 0.02f});
    Draw::PaintOutlined(
        img, Palette::White, [&](float x, float y) { return Draw::Polygon(x, y, sheet); }, 4);
    const std::array<Vector2, 3> fold = {Vector2{s * 0.6f, s * 0.92f}, {s * 0.6f, s * 0.7f}, {s * 0.82f, s * 0.7f}};
    Draw::PaintOutlined(
        img, Palette::LightGrey, [&](float x, float y) { return Draw::Polygon(x, y, fold); }, 4);
    return Draw::ToSprite(std::move(img));
}

// A soft yellow glow ring behind the chosen album.
std::shared_ptr<Engine::Sprite> GlowPicture(float side) {
    Engine::Image img = Canvas(side);
    const float s = static_cast<float>(img.width), c = s / 2;
    Color glow = Palette::Yellow;
    // Slightly see-through, so the background still shows a little through the ring.
    glow.a = 0.85f;
    Draw::PaintOutlined(
        img, glow,
        [=](float x, float y) {
            // For the 200 unit mark the circle's radius is 0.44 * 200 = 88 units, while half the
            // album button is 80. The ring therefore passes just outside the middle of the
            // button's sides, where the button in front of it can't hide it.
            return Draw::Ring(Draw::Circle(x, y, {c, c}, s * 0.44f), s * 0.05f);
        },
        3);
    return Draw::ToSprite(std::move(img));
}

// The flags the dialogs do not draw, simplified for a small button.
std::shared_ptr<Engine::Sprite> FlagPicture(const std::string& code, float width) {
    // Flags are 3:2: a width of 150 pixels gives a height of 100. The division is in whole pixels,
    // so the smallest width of 8 gives a height of 5.
    const int w = std::max(8, static_cast<int>(std::lround(width * Kit::PixelScale()))), h = w * 2 / 3;
    Engine::Image img(w, h, {0, 0, 0, 0});
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The cloth of the flag is a rounded box kept 3 pixels inside the image on each side, which
    // leaves room for the outline painted at the end.
    auto field = [=](float x, float y) { return Draw::RoundedBox(x, y, fw / 2, fh / 2, fw / 2 - 3, fh / 2 - 3, fh * 0.1f); };
    // Paints one part of the flag, cut to the cloth so that stripes and corners keep the rounded
    // edge. A part that is -1 everywhere counts as inside at each point and so fills the whole
    // cloth.
    auto within = [&](Color c, auto inside) {
        Draw::Paint(img, c, [&](float x, float y) { return Draw::Intersect(inside(x, y), field(x, y)); });
    };
    if (code == "tr") {
        within(Palette::Red, [](float, float) { return -1.0f; });
        within(Palette::White, [=](float x, float y) {
            // A crescent: the smaller circle is moved 0.05 of the width to the right and taken out
            // of the bigger one, so the open side faces right, towards the small white disc.
            return Draw::Cut(Draw::Circle(x, y, {fw * 0.38f, fh / 2}, fh * 0.25f),
                             Draw::Circle(x, y, {fw * 0.43f, fh / 2}, fh * 0.2f));
        });
        within(Palette::White, [=](float x, float y) { return Draw::Circle(x, y, {fw * 0.62f, fh / 2}, fh * 0.09f); });
    } else if (code == "pt") {
        within(Palette::Red, [](float, float) { return -1.0f; });
        // Negative for x below 40 percent of the width, which makes the left band. The yellow disc
        // is centred on that same border, so the two values of 0.4 belong together.
        within(Palette::Green, [=](float x, float) { return x - fw * 0.4f; });
        within(Palette::Yellow, [=](float x, float y) { return Draw::Circle(x, y, {fw * 0.4f, fh / 2}, fh * 0.2f); });
    } else {  // "zh-CHT"
        // Each code without a branch above ends up here, so a further language that needs a drawn
        // flag needs its own branch before this one.
        within(Palette::Red, [](float, float) { return -1.0f; });
        // The larger of the two values is negative only where both are: left of the middle and
        // above half the height. That is the upper left quarter, and the white disc sits at its
        // centre (0.25, 0.75).
        within(Palette::Blue, [=](float x, float y) { return std::max(x - fw * 0.5f, fh * 0.5f - y); });
        within(Palette::White, [=](float x, float y) { return Draw::Circle(x, y, {fw * 0.25f, fh * 0.75f}, fh * 0.12f); });
    }
    // The fill is transparent, so only the outline is added. It comes last because the parts
    // painted before would otherwise cover its inner half.
    Draw::PaintOutlined(img, {0, 0, 0, 0}, field, 4);
    return Draw::ToSprite(std::move(img));
}

// The flag of each language box, in the boxes' order.
std::shared_ptr<Engine::Sprite> LanguageFlag(const std::string& code, float width) {
    // Codes whose flag the dialogs already have. The match goes from the code to the language and
    // from there to the sprite whose name equals Languages::Name; empty entries in the list of
    // flags are passed over.
    static const std::vector<std::pair<std::string, Languages::Language>> known = {
        {"es", Languages::Language::Spanish}, {"en", Languages::Language::English},    {"fr", Languages::Language::French},
        {"de", Languages::Language::German},  {"id", Languages::Language::Indonesian}, {"it", Languages::Language::Italian},
        {"ru", Languages::Language::Russian}};
    for (const auto& [c, lang] : known)
        if (c == code)
            for (auto& flag : Templates::LanguageFlags())
                if (flag && flag->name == Languages::Name(lang)) return flag;
    // Reached when the code is not in the table, and also when the dialogs have no flag of that
    // name. Only this path uses the width; a dialog's flag is returned in the size it already has.
    return FlagPicture(code, width);
}

// The language a box stands for, when the program speaks it.
std::optional<Languages::Language> SpokenLanguage(const std::string& code) {
    // Only English and Russian have a value here. For the other boxes the empty result tells the
    // settings panel to leave the program's language as it is.
    if (code == "en") return Languages::Language::English;
    if (code == "ru") return Languages::Language::Russian;
    return std::nullopt;
}

// --- building blocks -------------------------------------------------------------------------------

Engine::RectTransform* AddGroup(Engine::RectTransform* parent, const std::string& name) {
    // A group has no picture of its own. It gathers a whole panel or view under one object, so
    // that a single SetActive shows or hides all of it.
    auto* rt = Engine::GameObject::CreateUI(name, parent)->rectTransform();
    rt->Stretch();
    return rt;
}

// A shade over everything that takes the taps meant for what lies below.
Engine::UI::Image* AddShade(Engine::RectTransform* parent) {
    // Callers add the shade before the card and the buttons of their panel. It has to lie under
    // those and over everything older, or it would take their taps too.
    Color shade = Palette::Outline;
    shade.a = 0.55f;
    auto* image = SceneKit::AddImage(parent, "Shade", {0, 0}, {0, 0}, nullptr, shade);
    // With a size of zero the anchors alone set the area: from half a parent before the edge to
    // half a parent beyond it. Over a parent 1920 wide the shade is 3840 wide, with 960 spare on
    // each side, so no uncovered strip shows at the screen's edges.
    image->rectTransform()->SetAnchorMin({-0.5f, -0.5f});
    image->rectTransform()->SetAnchorMax({1.5f, 1.5f});
    return image;
}

Engine::UI::Button* AddPictureButton(Engine::RectTransform* parent, const std::string& name, Vector2 position, Vector2 size,
                                     Color colour, std::shared_ptr<Engine::Sprite> picture, float pictureSize = 0.7f) {
    return Kit::AddButton(parent, name, position, size,
                          {.colour = colour, .picture = std::move(picture), .pictureSize = pictureSize});
}

void SwitchTo(Zelq::Scenes scene) { Zelq::SceneLoader::SwitchToScene(scene, -1); }

// Runs `action` at the next frame, for a button that hides its own panel: its click sound listens
// after the button and would otherwise find itself switched off.
void AfterTheClick(std::function<void()> action) {
    // The navigation object runs the delay because it lives outside the panels and stays on when
    // they are hidden. Without one the action runs at once. As the action normally runs a frame
    // after the tap, callers capture Ref handles and test them again inside it rather than keep
    // raw pointers.
    if (auto* nav = NavigationController::Instance()) CoroutineExtensions::DelayedCall(nav, 0, std::move(action));
    else action();
}

// A vertical scroll view of cards in four columns.
Engine::RectTransform* AddCardGrid(Engine::RectTransform* parent, const std::string& name, Engine::GameObject*& viewObject) {
    // The viewport is an invisible image whose rectangle clips the cards. Its object is also
    // handed back through viewObject, while the return value is the content that the cards are
    // added to.
    auto* viewport = SceneKit::AddImage(parent, name, {0, -175}, {1600, 610}, nullptr, {1, 1, 1, 0});
    viewObject = viewport->gameObject();
    viewObject->AddComponent<Engine::UI::RectMask2D>();
    auto* scroll = viewObject->AddComponent<Engine::UI::ScrollRect>();
    scroll->horizontal = false;
    auto* content = Engine::GameObject::CreateUI("Content", viewport->rectTransform())->rectTransform();
    // Anchored to the viewport's top edge over its full width, with the pivot at the top as well,
    // so the content grows downward as rows are added and the first row stays in place.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // Only a starting height; the fitter below replaces it with the height the rows need.
    content->SetSizeDelta({0, 610});
    auto* grid = content->gameObject()->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->cellSize = PAGE_CELL;
    grid->spacing = {30, 30};
    grid->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four cells and three gaps take 4 * 360 + 3 * 30 = 1530 of the viewport's 1600 units. Two
    // rows with the padding take 2 * 270 + 30 + 32 = 602 of its 610, so scrolling starts with the
    // third row. A fifth column would not fit.
    grid->constraintCount = 4;
    grid->childAlignment = Engine::UI::TextAnchor::UpperCenter;
    grid->padding = {0, 0, 16, 16};
    // Without the fitter the content would keep its starting height, and rows beyond it could not
    // be scrolled to.
    content->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>()->verticalFit =
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    return content;
}

// --- main panel ------------------------------------------------------------------------------------

struct Home {
    // A record of raw pointers that lives only while Build runs. Each builder fills in what later
    // steps read, so the order of the calls matters. Listeners must not capture it: they outlive
    // it, and take Ref handles instead.
    Engine::RectTransform* canvas = nullptr;
    Engine::GameObject* main = nullptr;
    Engine::GameObject* albums = nullptr;
    AlbumController* albumController = nullptr;
    GalleryController* gallery = nullptr;
    NavigationController* navigation = nullptr;
    Engine::GameObject *settings = nullptr, *voting = nullptr;
    Engine::UI::Button* settingsButton = nullptr;
};

// Builds the home panel under home.canvas and leaves it switched off. It fills home.main and
// home.settingsButton; the settings button gets no listener here, as it is handed to the
// NavigationController in Build.
void BuildMainPanel(Home& home) {
    auto* panel = AddGroup(home.canvas, "Main");
    home.main = panel->gameObject();

    // The big door to the albums, and free colouring beside it.
    auto* albumsDoor = AddPictureButton(panel, ALBUMS_DOOR, {-360, 90}, {560, 420}, Palette::Orange, Kit::Picture("book", 300));
    // Panel 1 is the albums panel, by its place in nav->Panels. The panel is chosen first and then
    // its view: false shows the page buttons, true (used by the gallery door below) shows the
    // gallery.
    albumsDoor->onClick.AddListener([] {
        AfterTheClick([=] {
            if (auto* nav = NavigationController::Instance()) {
                nav->SetCurrentPanel(1);
                if (auto* albums = nav->AlbumController.Get()) albums->SwithchGalleryMode(false);
            }
        });
    });
    auto* freeDoor = AddPictureButton(panel, FREE_DOOR, {260, 90}, {400, 420}, Palette::Pink, Kit::Picture("palette", 260));
    auto* free = freeDoor->gameObject()->AddComponent<StartFreeColoring>();
    // This one component serves the free door and each blank page below, so they share its handle.
    Engine::Ref<StartFreeColoring> freeRef = free;
    freeDoor->onClick.AddListener([freeRef] {
        auto* f = freeRef.Get();
        if (!f) return;
        // Free colouring is announced before the scene changes, because this scene's objects are
        // about to give way to the painter. If the component is gone, the tap does nothing at all.
        f->StartFreeCol();
        SwitchTo(Zelq::Scenes::Painter);
    });

    // The gallery: hidden until there is a drawing, pulsing for the first one.
    auto* galleryDoorHolder =
        SceneKit::AddImage(panel, "Gallery door holder", {700, 90}, {320, 320}, nullptr, {1, 1, 1, 0}, false);
    // The door sits inside a holder that carries the pulsing and the switcher. These two need an
    // object that stays on while the door itself is hidden; placed on the door they would be
    // switched off with it and could not bring it back.
    auto* galleryDoor = AddPictureButton(galleryDoorHolder->rectTransform(), GALLERY_DOOR, {0, 0}, {300, 300}, Palette::Violet,
                                         FramePicture(220), 0.78f);
    galleryDoor->onClick.AddListener([] {
        AfterTheClick([=] {
            if (auto* nav = NavigationController::Instance()) {
                nav->SetCurrentPanel(1);
                if (auto* albums = nav->AlbumController.Get()) albums->SwithchGalleryMode(true);
            }
        });
    });
    galleryDoorHolder->gameObject()->AddComponent<PulsatorScript>();
    auto* switcher = galleryDoorHolder->gameObject()->AddComponent<AlbumButtonSwitcher>();
    // The switcher is told here which object to show or hide. Its AlbumController has to wait
    // until Build has made the albums panel; Build then looks for the switcher among inactive
    // children too, since the main panel is off by then.
    switcher->AlbumButton = galleryDoor->gameObject();

    // The way to the games, through the once-a-day intro.
    auto* games = AddPictureButton(panel, GAMES_DOOR, {0, 0}, {220, 180}, Palette::Teal, Kit::Picture("game-controller", 150));
    // The button is pinned to the upper left corner first, and the position set after it counts
    // from there: 180 to the right and 150 down. That way it keeps its distance from the corner on
    // screens of other shapes.
    Kit::Pin(games->gameObject()->rectTransform(), {0, 1});
    games->gameObject()->rectTransform()->SetAnchoredPosition({180, -150});
    games->onClick.AddListener([] { Zelq::SceneLoader::SwitchToScene(Zelq::Scenes::MenuCutScene, -1); });

    // Blank pages for free colouring: as many as the child asked for, and one more on the plus.
    auto* row = Engine::GameObject::CreateUI("Blank pages", panel)->rectTransform();
    row->SetAnchoredPosition({0, -330});
    row->SetSizeDelta({1500, 200});
    auto* plus = Kit::AddIconButton(row, "Blank page plus", {-680, 0}, 130, Kit::Icon::Plus, Palette::Green);
    // The controller is given no list of the sheets. They stand in its row with numbers that start
    // at 1, so keep the parent and the names when changing the loop below.
    auto* blanks = row->gameObject()->AddComponent<BlankPagesController>();
    Engine::Ref<BlankPagesController> blanksRef = blanks;
    plus->onClick.AddListener([blanksRef] {
        if (auto* b = blanksRef.Get()) b->AddPage();
    });
    // Painted once and shared by all the sheets, as painting is done pixel by pixel.
    const auto sheetPicture = SheetPicture(140);
    for (int i = 1; i <= blanks->_maxCount; ++i) {
        // Sheets are 120 wide at steps of 135, so 15 units lie between them, the same as between
        // the plus and the first sheet. The first is centred at -540, the second at -405. The
        // tenth ends at 675 + 60 = 735, inside the row's half width of 750; an eleventh would not
        // fit.
        auto* sheet = AddPictureButton(row, "Blank page " + std::to_string(i), {-540 + static_cast<float>(i - 1) * 135, 0},
                                       {120, 160}, Palette::Sky, sheetPicture, 0.92f);
        sheet->onClick.AddListener([freeRef] {
            if (auto* f = freeRef.Get()) {
                f->StartFreeCol();
                SwitchTo(Zelq::Scenes::Painter);
            }
        });
    }

    // The grown-ups' corner: languages.
    home.settingsButton = AddPictureButton(panel, SETTINGS, {0, 0}, {120, 120}, Palette::Grey, GearPicture(110), 0.8f);
    Kit::Pin(home.settingsButton->gameObject()->rectTransform(), {1, 1});
    home.settingsButton->gameObject()->rectTransform()->SetAnchoredPosition({-110, -110});
    home.main->SetActive(false);  // its components start once the home is built
}

// --- albums panel ------------------------------------------------------------------------------------

Engine::GameObject* BuildEntry(Engine::Transform* parent) {
    // The gallery calls this through EntryTemplate with a plain Transform, while the kit builds
    // under a RectTransform. The parent therefore has to be one, as the grid's content given to
    // the gallery as PoolParent is.
    auto* rt = dynamic_cast<Engine::RectTransform*>(parent);
    auto* root = Kit::AddPanel(rt, "Entry", {0, 0}, PAGE_CELL, Palette::White, Palette::Lavender)->gameObject();
    auto* drawing = SceneKit::AddImage(root->rectTransform(), "Drawing", {0, 0}, PAGE_PICTURE, nullptr, Palette::White);
    drawing->preserveAspect = true;
    // The lines lie over the colours in a box of the same size, and both keep their picture's
    // proportions. If only one of the two changed its size or that setting, the outlines would no
    // longer meet the painted areas.
    auto* lines = SceneKit::AddImage(drawing->rectTransform(), "Lines", {0, 0}, PAGE_PICTURE, nullptr, Palette::White, false);
    lines->preserveAspect = true;
    auto* view = drawing->gameObject()->AddComponent<StartView>();
    view->Picture = drawing;
    auto* button = root->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(drawing);
    // The button's target is the drawing itself, so a colour transition would tint the child's
    // picture. PressAnimation shows the press instead.
    button->transition = Engine::UI::Selectable::Transition::None;
    root->AddComponent<PressAnimation>();
    Engine::Ref<StartView> viewRef = view;
    button->onClick.AddListener([viewRef] {
        if (auto* v = viewRef.Get()) v->ViewPicture();
    });
    return root;
}

// Needs home.gallery, so the GalleryController has to exist before the call. The viewer is built
// with its buttons and its delete question, then its parts are handed to the gallery, and it is
// left hidden.
void BuildViewer(Home& home, Engine::RectTransform* parent) {
    auto* viewerRect = AddGroup(parent, "Viewer");
    auto* viewer = viewerRect->gameObject();
    auto* shade = AddShade(viewerRect);
    // The shade lies behind the frame and the buttons and covers the rest of the screen, which
    // makes it the surface for swiping from one drawing to the next. The gallery is given this
    // object further down.
    shade->gameObject()->AddComponent<SwipeCatcher>();
    // The frame leaves 20 units beside the 1000 x 750 drawing and 15 above and below. The drawing
    // is 4:3 like the small cards, so the same picture fills both in the same way.
    auto* frameRect = Kit::AddPanel(viewerRect, "Viewer frame", {0, 50}, {1040, 780}, Palette::White, Palette::Violet);
    auto* drawing = SceneKit::AddImage(frameRect, "Viewer drawing", {0, 0}, {1000, 750}, nullptr, Palette::White, false);
    drawing->preserveAspect = true;
    auto* outline = SceneKit::AddImage(frameRect, "Viewer outline", {0, 0}, {1000, 750}, nullptr, Palette::White, false);
    outline->preserveAspect = true;

    auto* gallery = home.gallery;
    auto* left = Kit::AddIconButton(viewerRect, VIEWER_LEFT, {-760, 20}, 150, Kit::Icon::Back, Palette::Sky);
    auto* right = Kit::AddIconButton(viewerRect, VIEWER_RIGHT, {760, 20}, 150, Kit::Icon::Next, Palette::Sky);
    Engine::Ref<GalleryController> galleryRef = gallery;
    left->onClick.AddListener([galleryRef] {
        if (auto* g = galleryRef.Get()) g->ShowPrev();
    });
    right->onClick.AddListener([galleryRef] {
        if (auto* g = galleryRef.Get()) g->ShowNext();
    });
    auto* close = Kit::AddIconButton(viewerRect, VIEWER_CLOSE, {760, 400}, 140, Kit::Icon::Cross, Palette::Red);
    Engine::Ref<Engine::GameObject> viewerRef = viewer;
    close->onClick.AddListener([galleryRef, viewerRef] {
        AfterTheClick([=] {
            // The gallery ends its view while the viewer is still on; only then is the viewer
            // hidden.
            if (auto* g = galleryRef.Get()) g->CancelView();
            if (auto* v = viewerRef.Get()) v->SetActive(false);
        });
    });

    // Delete asks first: a small card with yes and no.
    auto* remove = AddPictureButton(viewerRect, VIEWER_DELETE, {-760, -380}, {150, 150}, Palette::Red, BinPicture(110), 0.75f);
    // The question is a child of the viewer, so hiding the viewer hides it too.
    auto* askRect = AddGroup(viewerRect, "Delete question");
    auto* ask = askRect->gameObject();
    AddShade(askRect);
    Kit::AddPanel(askRect, "Delete card", {0, 0}, {600, 340}, Palette::Cream, Palette::Red);
    Kit::AddPicture(askRect, "Delete picture", {0, 90}, {120, 120}, BinPicture(120));
    auto* yes = Kit::AddIconButton(askRect, DELETE_YES, {-140, -70}, 150, Kit::Icon::Check, Palette::Red);
    auto* no = Kit::AddIconButton(askRect, DELETE_NO, {140, -70}, 150, Kit::Icon::Cross, Palette::Green);
    auto* dialog = ask->AddComponent<DeletePictureFromGalleryDialog>();
    Engine::Ref<Engine::GameObject> askRef = ask;
    Engine::Ref<DeletePictureFromGalleryDialog> dialogRef = dialog;
    // The dialog is told of the request before the question appears. The delete button stays on
    // behind the question, so this needs no wait for the next frame, unlike yes and no, which hide
    // their own panel.
    remove->onClick.AddListener([askRef, dialogRef] {
        if (auto* d = dialogRef.Get()) d->DeletePictureTouch();
        if (auto* a = askRef.Get()) a->SetActive(true);
    });
    yes->onClick.AddListener([askRef, dialogRef, galleryRef] {
        AfterTheClick([=] {
            // The dialog on the question's own object gets the answer before that object is
            // switched off. The picture is removed last, once the question is out of the way.
            if (auto* d = dialogRef.Get()) d->DeletePictureConfirm();
            if (auto* a = askRef.Get()) a->SetActive(false);
            if (auto* g = galleryRef.Get()) g->DeleteCurrentPicture();
        });
    });
    no->onClick.AddListener([askRef, dialogRef] {
        AfterTheClick([=] {
            if (auto* d = dialogRef.Get()) d->DeletePictureCancel();
            if (auto* a = askRef.Get()) a->SetActive(false);
        });
    });
    ask->SetActive(false);

    // Go on painting this drawing.
    auto* more = AddPictureButton(viewerRect, VIEWER_CONTINUE, {740, -370}, {220, 180}, Palette::Green,
                                  Kit::IconSprite(Kit::Icon::Brush, 130), 0.7f);
    more->onClick.AddListener([galleryRef] {
        // The gallery hands over the saved drawing before the campaign is reset and the painter
        // opens; after the scene change the gallery is no longer there to do so.
        if (auto* g = galleryRef.Get()) g->ContinueDrawingFromSave();
        CampaignController::Instance()->Reset();
        SwitchTo(Zelq::Scenes::Painter);
    });

    // Share the drawing shown.
    auto* shareButton = AddPictureButton(viewerRect, VIEWER_SHARE, {0, -430}, {150, 110}, Palette::Blue, SharePicture(100), 0.8f);
    auto* share = viewer->AddComponent<ShareScript>();
    share->IfInGallery = true;
    // The frame with the drawing is what gets shared, not the whole viewer.
    share->Picture = frameRect;
    // These are the six buttons that belong to the viewer itself; yes and no are part of the
    // question. A new button on the viewer belongs in this list as well.
    share->ObjectsToDisable = {left->gameObject(),   right->gameObject(), close->gameObject(),
                               remove->gameObject(), more->gameObject(),  shareButton->gameObject()};
    Engine::Ref<ShareScript> shareRef = share;
    shareButton->onClick.AddListener([shareRef, galleryRef] {
        auto* s = shareRef.Get();
        auto* g = galleryRef.Get();
        if (!s || !g) return;
        // The path is kept in the ShareScript class, not in this one component, so it is set anew
        // at each tap. It has to come before the two share calls, or they would work with the path
        // of an earlier picture.
        ShareScript::SetLastSavedPicPath(g->CurrentImagePath().string());
        s->DoShare();
        s->Share();
    });

    // Here the gallery learns about its viewer. It was added while the albums panel was off, so
    // these fields are filled before it starts to work.
    gallery->ImageViewGO = viewer;
    gallery->ImageView = drawing;
    gallery->OutlineView = outline;
    gallery->ArrowLeft = left;
    gallery->ArrowRight = right;
    // The arrows' face pictures are passed beside the buttons. The cast gives null when the
    // button's graphic is of another kind, and the same when it has none.
    gallery->ArrowLeftImage = left->targetGraphic() ? dynamic_cast<Engine::UI::Image*>(left->targetGraphic()) : nullptr;
    gallery->ArrowRightImage = right->targetGraphic() ? dynamic_cast<Engine::UI::Image*>(right->targetGraphic()) : nullptr;
    gallery->SwipeCatcher = shade->gameObject();
    // Swipes are compared in pixels, so the 150 units are scaled: 150 pixels at a scale of 1, 300
    // at a scale of 2. The finger travels the same part of the screen either way.
    gallery->SwipeTreshold = 150 * Kit::PixelScale();
    viewer->SetActive(false);
}

// The order inside matters: the two controllers are added to a panel that is switched off, then
// get their albums, pages and views, and the viewer comes last because it needs the gallery.
void BuildAlbumsPanel(Home& home) {
    auto* panel = AddGroup(home.canvas, "Albums");
    home.albums = panel->gameObject();

    auto* back = Kit::AddIconButton(panel, HOME, {0, 0}, 140, Kit::Icon::Home, Palette::Orange);
    Kit::Pin(back->gameObject()->rectTransform(), {0, 1});
    back->gameObject()->rectTransform()->SetAnchoredPosition({130, -130});
    back->onClick.AddListener([] {
        AfterTheClick([=] {
            if (auto* nav = NavigationController::Instance()) nav->SetCurrentPanel(0);
        });
    });

    // The album strip.
    const auto& infos = AlbumsLibrary::Albums();
    auto* stripView = SceneKit::AddImage(panel, "Album strip", {0, 370}, {1300, 220}, nullptr, {1, 1, 1, 0});
    stripView->gameObject()->AddComponent<Engine::UI::RectMask2D>();
    auto* strip = stripView->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    strip->vertical = false;
    auto* stripContent = Engine::GameObject::CreateUI("Content", stripView->rectTransform())->rectTransform();
    // Anchor and pivot are at the left end, so the strip grows to the right and positions on it
    // count from its left end.
    stripContent->SetAnchorMin({0, 0.5f});
    stripContent->SetAnchorMax({0, 0.5f});
    stripContent->SetPivot({0, 0.5f});
    // Each album takes 200 units, with 30 spare at either end, and the strip is never narrower
    // than its window. Seven albums give 7 * 200 + 60 = 1460 and can be scrolled; six give 1260,
    // so the strip stays at 1300.
    const float stripWidth = std::max(1300.0f, static_cast<float>(infos.size()) * ALBUM_STEP + 60);
    stripContent->SetSizeDelta({stripWidth, 220});
    strip->SetContent(stripContent);
    // Few albums sit in the middle of the strip.
    const float firstX =
        std::max(30.0f + ALBUM_STEP / 2, (1300 - static_cast<float>(infos.size()) * ALBUM_STEP) / 2 + ALBUM_STEP / 2);

    auto* albumName = SceneKit::AddLabel(panel, "", {0, 222}, {1000, 64}, 44, Palette::Outline)->GetComponent<Engine::UI::Text>();

    // The page buttons and the gallery share the place below.
    auto* pagesGroup = AddGroup(panel, "Pages view");
    // Both views fill the same area and only one is meant to be on at a time. The pages are on at
    // first; the gallery is switched off at the end of this function.
    auto* galleryGroup = AddGroup(panel, "Gallery view");
    Engine::GameObject *pagesGrid = nullptr, *galleryGrid = nullptr;
    auto* pagesContent = AddCardGrid(pagesGroup, "Pages", pagesGrid);
    auto* galleryContent = AddCardGrid(galleryGroup, "Gallery", galleryGrid);

    // Switched off before the controllers are added, so that they do not start while the album
    // list, the buttons and the views are still missing.
    panel->gameObject()->SetActive(false);
    auto* albums = panel->gameObject()->AddComponent<AlbumController>();
    home.albumController = albums;
    auto* gallery = panel->gameObject()->AddComponent<GalleryController>();
    home.gallery = gallery;
    gallery->PoolParent = galleryContent;
    // The gallery gets the function itself, not a finished card, and can so make as many cards as
    // it needs.
    gallery->EntryTemplate = BuildEntry;
    gallery->AlbumController = albums;

    const auto glow = GlowPicture(ALBUM_BUTTON + 40);
    for (size_t i = 0; i < infos.size(); ++i) {
        const auto& info = infos[i];
        // The album's own picture: its first page's colours, or a palette for free colouring.
        std::shared_ptr<Engine::Sprite> picture = Kit::Picture("palette", 120);
        // The first album is free colouring and keeps the palette. Later albums must have a
        // config, as it is read without a test. An album with no pages, a first page of another
        // kind or one without a preview also keeps the palette.
        if (i > 0 && !info.config->coloringPageConfigs.empty())
            if (auto* first =
                    dynamic_cast<Chromix::Canvas::Configs::ColoringPageConfig*>(info.config->coloringPageConfigs[0].get()))
                if (auto preview = first->RegionIconTexture())
                    picture = Draw::ToSprite(Draw::Resample(preview->image(), static_cast<int>(130 * Kit::PixelScale()),
                                                            static_cast<int>(98 * Kit::PixelScale())));
        // Light faces, so each album's own colours stand out.
        auto* button = AddPictureButton(stripContent, "Album " + std::to_string(i), {0, 0}, {ALBUM_BUTTON, ALBUM_BUTTON},
                                        Palette::Cream, picture, 0.78f);
        auto* rt = button->gameObject()->rectTransform();
        rt->SetAnchorMin({0, 0.5f});
        rt->SetAnchorMax({0, 0.5f});
        // Four albums give a firstX of (1300 - 800) / 2 + 100 = 350 and centres at 350, 550, 750
        // and 950, even around the window's middle at 650. With seven the formula would give 50,
        // so the lower limit of 130 holds and the first button keeps its 30 units from the end.
        rt->SetAnchoredPosition({firstX + static_cast<float>(i) * ALBUM_STEP, 0});
        // The selection mark is the button's first child.
        auto* mark = SceneKit::AddImage(rt, "Mark", {0, 0}, {ALBUM_BUTTON + 40, ALBUM_BUTTON + 40}, glow, Palette::White, false);
        // The mark is made after the button's other children and would lie on top of them. Index 0
        // puts it behind the picture; children added later must not be put before it.
        mark->transform()->SetSiblingIndex(0);
        mark->gameObject()->SetActive(false);
        Engine::Ref<AlbumController> albumsRef = albums;
        // A copy for the listener, which runs long after the loop has ended.
        const int index = static_cast<int>(i);
        button->onClick.AddListener([albumsRef, index] {
            if (auto* a = albumsRef.Get()) a->ReloadAlbum(index);
        });
        // Appended in the loop's order, so the index that the listener passes to ReloadAlbum is
        // also the album's place in this list.
        albums->albums.push_back({button->gameObject(), info.nameKey, info.folder, info.key});
    }

    // Sixteen page buttons: enough for the biggest album.
    for (int i = 0; i < 16; ++i) {
        auto* root = Kit::AddPanel(pagesContent, "Page " + std::to_string(i), {0, 0}, PAGE_CELL, Palette::White, Palette::Sky)
                         ->gameObject();
        auto* bg = SceneKit::AddImage(root->rectTransform(), "Preview", {0, 0}, PAGE_PICTURE, nullptr, Palette::White);
        bg->preserveAspect = true;
        // Three layers of the same size lie on each other: the preview, the child's colours and
        // the lines on top. The middle one starts fully transparent, so a page without colours
        // shows just the preview and the lines.
        auto* colour = SceneKit::AddImage(root->rectTransform(), "Painted", {0, 0}, PAGE_PICTURE, nullptr, {1, 1, 1, 0}, false);
        colour->preserveAspect = true;
        auto* contour = SceneKit::AddImage(root->rectTransform(), "Lines", {0, 0}, PAGE_PICTURE, nullptr, Palette::White, false);
        contour->preserveAspect = true;
        auto* button = root->AddComponent<Engine::UI::Button>();
        button->SetTargetGraphic(bg);
        button->transition = Engine::UI::Selectable::Transition::None;
        root->AddComponent<PressAnimation>();
        root->AddComponent<Zelq::ButtonClickSound>();
        auto* page = root->AddComponent<StartDrawing>();
        page->m_BG = bg;
        page->m_Color = colour;
        page->m_Contour = contour;
        page->AlbumController = albums;
        // The press hands the page over (the button's own listener); then the painter opens.
        button->onClick.AddListener([] { SwitchTo(Zelq::Scenes::Painter); });
        albums->StartDrawingButtons.emplace_back(page);
    }

    // Between the two views: each view carries the button to the other, so it shows where it leads.
    Engine::Ref<AlbumController> albumsRef = albums;
    // The lambda itself is called only inside this function, so it may capture by reference. The
    // listener it adds lives on and copies both the handle and the direction.
    auto addSwitch = [&](Engine::RectTransform* view, std::shared_ptr<Engine::Sprite> picture, bool toGallery) {
        auto* button = AddPictureButton(view, VIEW_SWITCH, {0, 0}, {150, 150}, Palette::Violet, std::move(picture), 0.8f);
        Kit::Pin(button->gameObject()->rectTransform(), {1, 1});
        button->gameObject()->rectTransform()->SetAnchoredPosition({-130, -130});
        button->onClick.AddListener([albumsRef, toGallery] {
            AfterTheClick([=] {
                if (auto* a = albumsRef.Get()) a->SwithchGalleryMode(toGallery);
            });
        });
    };
    addSwitch(pagesGroup, FramePicture(120), true);
    addSwitch(galleryGroup, Kit::Picture("book", 120), false);

    // The last links: the two controllers now know each other, and the album controller has the
    // groups it switches between. It gets the whole groups, not just the grids, so the switch
    // button comes and goes with its view.
    albums->ScrollRect = strip;
    albums->AlbumNameUI = albumName;
    albums->ColoringAlbumScroll = pagesGroup->gameObject();
    albums->GalleryAlbumScroll = galleryGroup->gameObject();
    albums->GalleryController = gallery;
    galleryGroup->gameObject()->SetActive(false);
    // Added last so that the viewer lies over the strip, the pages and the gallery.
    BuildViewer(home, panel);
}

// --- overlays ----------------------------------------------------------------------------------------

void BuildSettings(Home& home, Engine::RectTransform* parent) {
    auto* rt = AddGroup(parent, "Settings panel");
    home.settings = rt->gameObject();
    AddShade(rt);
    Kit::AddPanel(rt, "Settings card", {0, 0}, {1240, 620}, Palette::Cream, Palette::Sky);
    auto* close = Kit::AddIconButton(rt, "Settings close", {600, 290}, 130, Kit::Icon::Cross, Palette::Red);
    Engine::Ref<Engine::GameObject> panelRef = home.settings;
    close->onClick.AddListener([panelRef] {
        AfterTheClick([=] {
            if (auto* p = panelRef.Get()) p->SetActive(false);
        });
    });
    // Off before the group is added, so that its boxes and its OnChecked are in place before it
    // starts. The panel stays off until it is asked for.
    rt->gameObject()->SetActive(false);
    auto* group = rt->gameObject()->AddComponent<LanguageSelectGroup>();
    for (size_t i = 0; i < LanguageSelectGroup::Lang.size(); ++i) {
        const std::string code = LanguageSelectGroup::Lang[i];
        // Five boxes to a row, 220 apart, from -440 to 440. Box 7, for example, has 7 % 5 = 2 and
        // stands at x = 0 in the lower row. Ten boxes fill both rows; an eleventh would land on
        // box 5.
        const Vector2 at{-440 + static_cast<float>(i % 5) * 220, i < 5 ? 110.0f : -130.0f};
        auto* box = Kit::AddButton(rt, "Language " + std::to_string(i), at, {190, 150},
                                   {.colour = Palette::White, .picture = LanguageFlag(code, 150), .pictureSize = 0.8f});
        auto* tick = SceneKit::AddImage(box->gameObject()->rectTransform(), "Tick", {70, 55}, {80, 80},
                                        Kit::IconSprite(Kit::Icon::Check, 80, Palette::Green), Palette::White, false);
        // Ticks are added in the order of LanguageSelectGroup::Lang, so the index given to Check
        // means the same place in both lists.
        group->CheckBoxes.emplace_back(tick);
        Engine::Ref<LanguageSelectGroup> groupRef = group;
        const int index = static_cast<int>(i);
        box->onClick.AddListener([groupRef, index] {
            if (auto* g = groupRef.Get()) g->Check(index);
        });
    }
    // Ticking a language the program speaks also speaks it.
    group->OnChecked = [](const std::string& code) {
        // A language that is already in use is not set again, and a box without a spoken language
        // changes nothing beyond its tick.
        if (auto lang = SpokenLanguage(code); lang && *lang != Languages::GetLanguage()) Languages::SetLanguage(*lang);
    };
}

void BuildVoting(Home& home, Engine::RectTransform* parent) {
    auto* rt = AddGroup(parent, "Voting panel");
    home.voting = rt->gameObject();
    AddShade(rt);
    Kit::AddPanel(rt, "Voting card", {0, 0}, {1200, 520}, Palette::Cream, Palette::Yellow);
    // As with the settings, the panel is off before its script is added, so the script does not
    // start with empty lists of stars.
    rt->gameObject()->SetActive(false);
    auto* voting = rt->gameObject()->AddComponent<VotingPanelScript>();
    // i counts from 1 because Voting takes the number of stars, not a place in a list. The lists
    // below start at 0, so the third star passes 3 and is Stars[2].
    for (int i = 1; i <= 5; ++i) {
        auto* star = Kit::AddButton(rt, "Star " + std::to_string(i), {-440 + static_cast<float>(i - 1) * 220, 80}, {180, 180},
                                    {.colour = Palette::Sky, .form = Kit::Form::Round});
        auto* picture = SceneKit::AddImage(star->gameObject()->rectTransform(), "Star picture", {0, 0}, {140, 140},
                                           Kit::IconSprite(Kit::Icon::Star, 140, Palette::LightGrey), Palette::White, false);
        voting->Stars.emplace_back(picture);
        // The two sprite lists grow together with Stars, one entry for each star, and must keep
        // the same length and order.
        voting->EnabledStarSprite.push_back(Kit::IconSprite(Kit::Icon::Star, 140, Palette::Yellow));
        voting->DisabledStarSprite.push_back(Kit::IconSprite(Kit::Icon::Star, 140, Palette::LightGrey));
        Engine::Ref<VotingPanelScript> votingRef = voting;
        star->onClick.AddListener([votingRef, i] {
            if (auto* v = votingRef.Get()) v->Voting(i);
        });
    }
    auto* submitHolder = SceneKit::AddImage(rt, "Submit holder", {0, -150}, {200, 170}, nullptr, {1, 1, 1, 0}, false);
    auto* submit = Kit::AddIconButton(submitHolder->rectTransform(), "Submit", {0, 0}, 150, Kit::Icon::Check, Palette::Green);
    voting->SubmitButton = submit;
    // The pulsing sits on a holder around the button, so it acts on the holder and leaves the
    // button's own object alone.
    voting->SubmitAnimator = submitHolder->gameObject()->AddComponent<PulsatorScript>();
    Engine::Ref<VotingPanelScript> votingRef = voting;
    submit->onClick.AddListener([votingRef] {
        AfterTheClick([=] {
            // With no star chosen the tap does nothing. The number is read when the delayed action
            // runs, not when the listener is made.
            if (auto* v = votingRef.Get(); v && v->VoteStarsCount() > 0) v->OnButtonClick();
        });
    });
    auto* close = Kit::AddIconButton(rt, "Voting close", {580, 240}, 130, Kit::Icon::Cross, Palette::Red);
    close->onClick.AddListener([votingRef] {
        AfterTheClick([=] {
            if (auto* v = votingRef.Get()) v->ClosePanel();
        });
    });
}

// --- the scene -------------------------------------------------------------------------------------

void Build() {
    SceneKit::MakeCamera(Palette::Cream);
    // The library has to be there before BuildAlbumsPanel, which reads its albums to lay out the
    // strip.
    Engine::GameObject::Create("AlbumsLibrary")->AddComponent<AlbumsLibrary>();
    Engine::GameObject::Create("InactivityManager")->AddComponent<InactivityManager>();
    Home home;
    home.canvas = Kit::MakeCanvas("Canvas");
    Kit::AddBackground(home.canvas,
                       {.ground = Kit::Ground::Meadow,
                        .horizon = 0.26f,
                        .seed = 7,
                        .props = {{"scenery/Tree", -860, 300}, {"scenery/House", 860, 260}, {"scenery/Bush", -560, 110}}});
    // Both panels are built but stay off here. They share home, and the gallery door in the first
    // one is linked to the album controller only once the second exists.
    BuildMainPanel(home);
    BuildAlbumsPanel(home);
    // The developer menu's tap gate: an invisible corner a child rarely taps six times running.
    SceneKit::AddImage(home.canvas, "HiddenInformation", {-900, 480}, {120, 120}, nullptr, {1, 1, 1, 0})
        ->gameObject()
        ->AddComponent<Zelq::HiddenInformation>();
    // The gallery door asks the album screen whether there are drawings.
    for (auto* s : home.main->GetComponentsInChildren<AlbumButtonSwitcher>(true)) s->AlbumController = home.albumController;

    // The number sets which canvas lies on top: settings and voting at 10 stand over the home, the
    // gate at 100 stands over them. A new overlay that the gate must cover needs a number below
    // 100.
    auto* overlays = Kit::MakeCanvas("Overlays", 10);
    BuildSettings(home, overlays);
    BuildVoting(home, overlays);
    // The parental gate stands over everything.
    auto* gate = Kit::MakeCanvas("Gate", 100);

    auto* navObject = Engine::GameObject::Create("Navigation");
    // Off while its fields are filled, so that the controller starts with its panels and buttons
    // already known.
    navObject->SetActive(false);
    auto* nav = navObject->AddComponent<NavigationController>();
    // The order gives the panels their numbers: 0 is the home and 1 the albums. The doors and the
    // home button call SetCurrentPanel with these numbers, so a new panel belongs at the end.
    nav->Panels = {home.main, home.albums};
    nav->SettingsPanel = home.settings;
    nav->VotingPanel = home.voting;
    nav->AlbumController = home.albumController;
    nav->SettingsButton = home.settingsButton;
    nav->ParentGateParent = gate;
    // Leaving the program from the home asks first; the quit question waits to be asked.
    auto* quit = navObject->AddComponent<Zelq::QuitMenu>();
    quit->SetEnabled(false);
    nav->QuitDialog = quit;
    // Navigation goes on before the main panel does, so its controller is ready when the home's
    // own components start.
    navObject->SetActive(true);
    // Only now, with the gallery switcher linked and navigation running, may the components on the
    // home start. The albums panel stays off until one of the doors chooses it.
    home.main->SetActive(true);
}

}  // namespace

// Build is private to this file, so this registration is the only way to it. The name is the key
// for loading the scene and must match the one used there.
void RegisterMainMenu() { Engine::SceneManager::Register("MainMenu", Build); }

}  // namespace Content::Scenes
