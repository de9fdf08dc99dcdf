/*
 * Builds two tracing games, letters and numbers, with one Build that takes its differences from a
 * GameLook. Strokes and words are loaded first, and each sign that has strokes becomes a hidden
 * object with its lines and word patterns. Four canvases follow: the sign list, the home button,
 * the tracing screen and the cards. They are handed to the GameController, and the last two start
 * switched off. The camera is kept in a shared pointer during building, so it has to be set before
 * signs or world sprites are made.
 */
#include "content/scenes/LearnLetters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/FingerPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneComponents.h"
#include "games/letters/Buttons.h"
#include "games/letters/DoBouncing.h"
#include "games/letters/FillingController.h"
#include "games/letters/GameController.h"
#include "games/letters/LettersAudio.h"
#include "games/letters/ScrollRectController.h"
#include "games/letters/SignContent.h"
#include "games/letters/SignData.h"
#include "games/letters/WordPanel.h"
#include "games/letters/WritingTutorial.h"

namespace Content::Scenes {
namespace {
using namespace LearnEnglishLettersAndNumbers;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// What sets one game apart from the other. Signs are numbered in one run through both games, and a
// game takes those from firstSign up to, but not including, firstSign + signCount: 0 to 25 for the
// letters and 26 to 35 for the numbers.
struct GameLook {
    const char* scene;
    int firstSign, signCount;
    int cards;                       // word cards on the cards' screen
    Vector2 cardSize;                // canvas units
    // Needs at least `cards` entries, because Build indexes it by card number without a check.
    std::vector<Vector2> cardSpots;  // their centres
    const char* findWords;           // the voice that asks for the words
    const char* listKey;             // the preference key of the sign list's position
    uint32_t seed;
};

// The cards stand in two rows of three. With 400 by 400 cards, steps of 470 across and 460 down
// leave gaps of 70 and 60 units.
const GameLook LETTERS{"LearnEnglishLetter",
                       0,
                       26,
                       6,
                       {400, 400},
                       {{-470, 190}, {0, 190}, {470, 190}, {-470, -270}, {0, -270}, {470, -270}},
                       "letters_find_words",
                       "ScrollRectValueLetters",
                       7};
const GameLook NUMBERS{
    "LearnNumbers",           26, 10, 4, {400, 460}, {{-660, -40}, {-220, -40}, {220, -40}, {660, -40}}, "numbers_find_words",
    "ScrollRectValueNumbers", 8};

constexpr float CORNER_BUTTON = 160;
// The middle of a corner button, so that its outer edges end up SAFE_EDGE from the window's sides.
constexpr float CORNER = Kit::SAFE_EDGE + CORNER_BUTTON / 2;
constexpr std::array<Color, 8> SIGN_COLOURS{Palette::Red,  Palette::Orange, Palette::Yellow, Palette::Lime,
                                            Palette::Teal, Palette::Sky,    Palette::Violet, Palette::Pink};
// The sign list's buttons: deep enough for a white sign to stand out on each.
constexpr std::array<Color, 8> LIST_COLOURS{Palette::Red,  Palette::Orange, Palette::Green,   Palette::Teal,
                                            Palette::Blue, Palette::Violet, Palette::Magenta, Palette::Indigo};
// The tracing's lines, world units: the dark edge, the track inside it and the fill over the track.
constexpr float EDGE_WIDTH = 0.86f, TRACK_WIDTH = 0.70f, FILL_WIDTH = 0.56f;

// The scene's camera while the scene is being built (the main camera is known only once it runs).
Engine::Camera* g_Camera = nullptr;
// Holds the camera of the scene built last and is meant for building alone. WorldSprite and
// PlaceSign use it without a null check, so Build must set it before calling either.
Engine::Camera* Camera() { return g_Camera; }

// A kit sprite sized for the world: `world` units across.
std::shared_ptr<Engine::Sprite> WorldSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    // A missing picture stays null instead of being passed on to be converted.
    return sprite ? Kit::InWorld(sprite, *Camera()) : nullptr;
}

// A picture shown `count` times on one sprite (a digit's card), in rows; 0 shows it once.
std::shared_ptr<Engine::Sprite> Counted(const std::string& picture, int count, float side) {
    if (count <= 1) return Kit::Picture(picture, side);
    // Up to four pictures go in two columns and more in three, and the rows are rounded up. Seven
    // pictures make rows of 3, 3 and 1; four make 2 and 2.
    const int columns = count <= 4 ? 2 : 3;
    const int rows = (count + columns - 1) / columns;
    const float cell = side / static_cast<float>(std::max(columns, rows));
    auto one = Kit::Picture(picture, cell);
    // Without a texture there are no pixels to copy, so the plain picture is returned at full
    // size.
    if (!one || !one->texture()) return Kit::Picture(picture, side);
    const Engine::Image& small = one->texture()->image();
    const int px = static_cast<int>(std::lround(side * Kit::PixelScale()));
    const int cellPx = px / std::max(columns, rows);
    Engine::Image sheet(px, px);
    // Brought to exactly cellPx on a side, because the copying loop below indexes the tile with
    // that as its row length.
    const Engine::Image tile = Draw::Resample(small, cellPx, cellPx);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        // A last row that is not full is centred by its own length. With px = 300 and five
        // pictures, a cell is 100 pixels, so the second row holds two and starts at x = (300 -
        // 200) / 2 = 50.
        const int inRow = std::min(columns, count - row * columns);
        const int x0 = (px - inRow * cellPx) / 2 + column * cellPx;
        // Image rows count upwards, so the first row of pictures is measured down from the top. In
        // the same example the two rows start at y = 150 and y = 50, which leaves 50 pixels above
        // and below.
        const int y0 = px - (px - rows * cellPx) / 2 - (row + 1) * cellPx;
        for (int y = 0; y < cellPx; ++y)
            for (int x = 0; x < cellPx; ++x) {
                const auto c = tile.pixels[static_cast<size_t>(y * cellPx + x)];
                // Clear pixels are left out, and the bounds check keeps each write inside the
                // sheet.
                if (c.a == 0 || !sheet.Contains(x0 + x, y0 + y)) continue;
                sheet.pixels[static_cast<size_t>((y0 + y) * px + x0 + x)] = c;
            }
    }
    return Draw::ToSprite(std::move(sheet));
}

// `points` may be empty, as it is for the fill lines, which have no path until tracing begins.
// Both ends get the same colour, so the line has no gradient.
Engine::LineRenderer* AddLine(const std::string& name, Engine::Transform* parent, std::span<const Vector3> points, float width,
                              Color colour, int order) {
    auto* line = Engine::GameObject::Create(name, parent)->AddComponent<Engine::LineRenderer>();
    line->SetPositions(points);
    line->width = width;
    line->startColor = line->endColor = colour;
    line->sortingOrder = order;
    return line;
}

// Where a sign stands and how tall: left of the middle, as tall as the window's shape allows.
struct SignPlace {
    Vector2 centre;
    float height;
};
SignPlace PlaceSign() {
    // The lower limit of 1 avoids dividing by zero when the window has no size.
    const float aspect =
        static_cast<float>(std::max(1, Engine::Screen::width())) / static_cast<float>(std::max(1, Engine::Screen::height()));
    const float worldWidth = 2 * Camera()->orthographicSize * aspect;
    // The width limits the height only in narrow windows. At 16:9 and a camera size of 5 the world
    // is 17.8 wide, so the sign is 6 tall with its middle at x = -3.9; in a square window the
    // world is 10 wide and the sign 5.5 tall.
    return {{-0.22f * worldWidth, -0.2f}, std::min(6.0f, 0.55f * worldWidth)};
}

// Turns a sign's strokes, given in the units of `box`, into world lines, and its words into
// patterns. `box` must have a height, as the scale divides by it, and each stroke needs at least
// one point, as its path starts from the first. `sampler` is a helper that the caller owns and can
// use again for the next sign.
SignData* BuildSign(Sign sign, const Strokes& strokes, Vector2 box, const std::vector<WordCard>& words,
                    Engine::Transform* sampler) {
    auto* go = Engine::GameObject::Create("Sign " + Glyph(sign));
    auto* data = go->AddComponent<SignData>();
    data->_sign = sign;
    const SignPlace place = PlaceSign();
    const float k = place.height / box.y;
    // Moves the middle of the box to the sign's place and scales both axes by the same k, so the
    // shape is not stretched. For a box 100 high and a sign 6 tall, k is 0.06 and a point on the
    // top edge lands 3 units above the centre.
    const auto world = [&](Vector2 p) {
        return Vector3{place.centre.x + (p.x - box.x / 2) * k, place.centre.y + (p.y - box.y / 2) * k, 0};
    };
    int order = 0;
    for (size_t s = 0; s < strokes.size(); ++s) {
        Interval interval;
        for (Vector2 p : strokes[s]) interval._pointTransforms.push_back(world(p));
        float length = 0;
        for (size_t i = 1; i < strokes[s].size(); ++i) length += Engine::Vector2::Distance(strokes[s][i - 1], strokes[s][i]) * k;
        // Length is measured along straight lines between the given points. A stroke of 7 units
        // takes 2 seconds; one of 1.4 would take 0.4 and is raised to 0.7, and one of 10.5 would
        // take 3 and is cut to 2.4.
        interval._tutorialDuration = std::clamp(length / 3.5f, 0.7f, 2.4f);  // about 3.5 units a second
        // Sampled now, so the outline and the track follow the very path the fill and the finger take.
        SamplePath(sampler, interval);
        std::vector<Vector3> path{interval._pointTransforms.front()};
        for (Vector2 p : interval.PathPoints) path.push_back({p.x, p.y, 0});
        const std::string n = std::to_string(s + 1);
        // Edges, tracks and fills have order bands of their own, starting at 10, 30 and 50. Where
        // strokes cross, the dark edge of a later one therefore stays under the white track of an
        // earlier one. The bands are 20 apart, so this holds for up to 20 strokes, and the fills
        // then also stay below the markers at 70 and 80.
        AddLine("Edge " + n, go->transform(), path, EDGE_WIDTH, Palette::Outline, 10 + order);
        data->_contourImage.emplace_back(AddLine("Track " + n, go->transform(), path, TRACK_WIDTH, Palette::White, 30 + order));
        interval._fillingImage = AddLine("Fill " + n, go->transform(), {}, FILL_WIDTH, Palette::Orange, 50 + order);
        // The interval is moved into its part, so its lines and duration must be filled in before
        // this. Each stroke makes one part with a single interval.
        data->_parts.push_back(Part{{std::move(interval)}});
        ++order;
    }
    // Patterns: one per word of the sign, each in its own colours.
    int i = 0;
    for (const auto& w : words) {
        if (w.sign != sign) continue;
        Pattern p;
        // The first byte becomes the coloured capital, so a word has to start with a one-byte
        // character. It must not be empty either, since substr(1) throws on an empty string.
        p._capitalLetter = w.word.substr(0, 1);
        p._leftoverWord = w.word.substr(1);
        p._sprite = IsDigit(sign) ? Counted(w.picture, w.count, 300) : Kit::Picture(w.picture, 300);
        // `i` counts only this sign's words, so neighbouring words get neighbouring colours. For a
        // sign of value 9 the first word takes index 1, Orange, and the second index 2, Yellow;
        // the remainder wraps round after eight.
        p._fillingImageColor = SIGN_COLOURS[static_cast<size_t>(ValueOf(sign) + i) % SIGN_COLOURS.size()];
        p._contourImageColor = Draw::Lighter(p._fillingImageColor, 0.8f);
        p._voiceText = w.voice;
        data->_patterns.push_back(std::move(p));
        ++i;
    }
    // The signs of a game stand in the same place, so they would cover each other if they did not
    // start switched off.
    go->SetActive(false);
    return data;
}

Engine::UI::Text* AddText(Engine::RectTransform* parent, const std::string& name, Vector2 at, Vector2 size, int fontSize,
                          Color colour, Engine::UI::TextAnchor alignment) {
    // The label is made with no text; callers or the game fill it in later.
    auto* go = SceneKit::AddLabel(parent, "", at, size, fontSize, colour);
    go->SetName(name);
    auto* text = go->GetComponent<Engine::UI::Text>();
    text->alignment = alignment;
    return text;
}

// A word: the capital letter in colour, the rest in ink, meeting at `at`.
void AddWord(WordPanel* panel, Engine::RectTransform* parent, Vector2 at, float width, int fontSize, Color capital) {
    // The two boxes meet a fifth of `width` to the left of at.x, the capital aligned right and the
    // rest aligned left, so the word reads as one whatever its length. For a width of 330 around 0
    // the seam is at -66: the capital's box runs from -176 to -66 and the rest from -66 to 264.
    const float h = static_cast<float>(fontSize) * 1.4f;
    panel->_capitalLetterImage = AddText(parent, "Capital", {at.x - width * 0.2f - 55, at.y}, {110, h}, fontSize, capital,
                                         Engine::UI::TextAnchor::MiddleRight);
    panel->_leftoverWordImage = AddText(parent, "Rest", {at.x - width * 0.2f + width * 0.5f, at.y}, {width, h}, fontSize,
                                        Palette::Outline, Engine::UI::TextAnchor::MiddleLeft);
}

void Build(const GameLook& look) {
    auto* cameraObject = SceneKit::MakeCamera(Palette::SkyTop);
    cameraObject->GetComponent<Engine::Camera>()->orthographicSize = 5;
    auto* camera = cameraObject->GetComponent<Engine::Camera>();
    // Everything below that places signs or sizes world sprites goes through this pointer.
    g_Camera = camera;

    auto* backgrounds = Engine::GameObject::Create("Backgrounds");
    auto* background = backgrounds->AddComponent<BackgroundController>();
    background->_defaultSprite = Kit::AddBackground(
        camera,
        {.clouds = 4, .sun = false, .seed = look.seed, .props = {{"scenery/Tree", -820, 300}, {"scenery/Bush", 760, 110}}});
    auto* special = Kit::AddBackground(camera, {.skyTop = Palette::Lavender,
                                                .skyBottom = Palette::Cream,
                                                .ground = Kit::Ground::Beach,
                                                .clouds = 3,
                                                .sun = false,
                                                .seed = look.seed + 10});
    background->_specialSprite = special;
    // Both backgrounds are built now and the special one is hidden, so the controller has the two
    // ready to swap.
    special->SetActive(false);

    // The signs and their words.
    const StrokeFile strokes = LoadStrokes();
    const std::vector<WordCard> words = LoadWords();
    auto* controllerObject = Engine::GameObject::Create("Letters Game");
    auto* game = controllerObject->AddComponent<GameController>();
    auto* audio = controllerObject->AddComponent<AudioController>();
    audio->_findCorrectWordClip = look.findWords;
    game->_audioController = audio;
    game->_backgroundController = background;
    auto* sampler = Engine::GameObject::Create("Stroke Sampler");
    for (int v = look.firstSign; v < look.firstSign + look.signCount; ++v) {
        auto it = strokes.signs.find(SignOf(v));
        // A sign without strokes is left out, so _signData can hold fewer than signCount entries
        // and its index is not the sign's number.
        if (it == strokes.signs.end()) continue;
        game->_signData.emplace_back(BuildSign(SignOf(v), it->second, strokes.box, words, sampler->transform()));
    }
    // Removed only after the loop, because each BuildSign samples its strokes with it.
    Engine::Destroy(sampler);

    // The pen marker, the end marker, the finished-stroke sparkle and the demonstrating finger.
    auto* filling = controllerObject->AddComponent<FillingController>();
    auto* pen = Engine::GameObject::Create("Pen Marker")->AddComponent<Engine::SpriteRenderer>();
    pen->SetSprite(WorldSprite(Kit::Art("objects/Star", {120, 120})));
    // The end marker at 70, the pen at 80 and the finger at 90 lie above the fills in that order,
    // so the finger covers the pen and the pen covers the end marker where they meet.
    pen->sortingOrder = 80;
    auto* end = Engine::GameObject::Create("End Marker")->AddComponent<Engine::SpriteRenderer>();
    end->SetSprite(WorldSprite(Kit::FaceSprite({70, 70}, Palette::Red, Kit::Form::Round)));
    end->sortingOrder = 70;
    filling->_fillPointerStart = pen;
    filling->_fillPointerEnd = end;
    auto* sparkle = Engine::GameObject::Create("Sparkle")->AddComponent<Engine::ParticleSystem>();
    sparkle->main = {.burstCount = 14,
                     .startLifetime = 0.7f,
                     .startSize = 0.45f,
                     .colors = {Palette::Yellow, Palette::Orange, Palette::Pink},
                     .sprite = WorldSprite(Kit::Art("objects/Star", {60, 60}))};
    filling->_completeFillParticles = sparkle;
    // Called after both markers are assigned, so that they are there to be hidden until tracing
    // begins.
    filling->SetFillPointersVisibility(false);
    auto* fingerObject = Engine::GameObject::Create("Writing Finger");
    auto* tutorial = fingerObject->AddComponent<WritingTutorial>();
    auto* finger = Engine::GameObject::Create("Finger", fingerObject->transform())->AddComponent<Engine::SpriteRenderer>();
    finger->SetSprite(Content::Templates::HandSprite());
    finger->sortingOrder = 90;
    tutorial->_fingerSpriteRenderer = finger;
    game->_writingTutorial = tutorial;
    game->_fillingController = filling;

    // The sign list.
    auto* chooseCanvas = Kit::MakeCanvas("Choose Sign", 10);
    // Each screen is a canvas of its own, so the game can show or hide it by switching one object.
    // Their orders run from 10 to 13, which puts a later screen above an earlier one.
    game->_selectSignCanvas = chooseCanvas->gameObject();
    auto* viewObject = Engine::GameObject::CreateUI("Sign List", chooseCanvas);
    auto* view = viewObject->rectTransform();
    view->SetAnchorMin({0, 0.5f});
    view->SetAnchorMax({1, 0.5f});
    constexpr float SIGN_BUTTON = 260, SIGN_GAP = 60;
    // Taller than the buttons by their shadows and 40 units more, because the mask below would
    // otherwise clip the shadows.
    view->SetSizeDelta({0, SIGN_BUTTON + 2 * Kit::SHADOW_PAD + 40});
    view->SetAnchoredPosition({0, -40});
    // Fully clear, so it is not seen; it gives the viewport a graphic that also covers the gaps
    // between the buttons.
    viewObject->AddComponent<Engine::UI::Image>()->SetColor(Palette::White.WithAlpha(0));
    viewObject->AddComponent<Engine::UI::RectMask2D>();
    auto* scroll = viewObject->AddComponent<Engine::UI::ScrollRect>();
    scroll->vertical = false;
    auto* row = Engine::GameObject::CreateUI("Row", view)->rectTransform();
    row->SetAnchorMin({0, 0.5f});
    row->SetAnchorMax({0, 0.5f});
    row->SetPivot({0, 0.5f});
    // One gap before each button and one after the last. 26 signs give 26 * 320 + 60 = 8380 units:
    // the first button's middle is at 190 and the last one's at 8190, with its right edge 60 short
    // of the end.
    const float rowWidth = static_cast<float>(game->_signData.size()) * (SIGN_BUTTON + SIGN_GAP) + SIGN_GAP;
    row->SetSizeDelta({rowWidth, SIGN_BUTTON});
    scroll->SetContent(row);
    scroll->SetViewport(view);
    for (size_t i = 0; i < game->_signData.size(); ++i) {
        // The sign is read from the data and not worked out from the index, which would go wrong
        // after a skipped sign.
        const Sign sign = game->_signData[i]->SignEnum();
        auto* button = Kit::AddButton(row, "Choose " + Glyph(sign),
                                      {SIGN_GAP + SIGN_BUTTON / 2 + static_cast<float>(i) * (SIGN_BUTTON + SIGN_GAP), 0},
                                      {SIGN_BUTTON, SIGN_BUTTON}, {.colour = LIST_COLOURS[i % LIST_COLOURS.size()]});
        auto* rect = button->gameObject()->rectTransform();
        // Anchored to the row's left edge, since the positions above are counted from there.
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({0, 0.5f});
        AddText(rect, "Glyph", {0, 0}, {SIGN_BUTTON, SIGN_BUTTON}, 190, Palette::White, Engine::UI::TextAnchor::MiddleCenter)
            ->SetText(Glyph(sign));
        auto* signButton = button->gameObject()->AddComponent<SignButton>();
        signButton->_sign = sign;
        button->onClick.AddListener(Engine::Action::Bind(signButton, &SignButton::OnClicked));
        // Added in the order of _signData, so a button and its sign share an index.
        game->_selectSignButtons.emplace_back(signButton);
    }
    auto* memory = viewObject->AddComponent<ScrollRectController>();
    memory->_scrollRect = scroll;
    // The two games use different keys, so the position kept for one list does not move the other.
    memory->ScrollRectValuePrefs = look.listKey;

    auto* homeCanvas = Kit::MakeCanvas("Home Button", 11);
    game->_backToMainMenuButtonCanvas = homeCanvas->gameObject();
    auto* home =
        Kit::AddSceneButton(homeCanvas, Kit::Icon::Home, "FunGamesMenu", {CORNER, -CORNER}, CORNER_BUTTON, Palette::Orange);
    Kit::Pin(home->gameObject()->rectTransform(), {0, 1});
    Engine::GameObject::Create("Back key")->AddComponent<Zelq::SceneManagement::SwitchBackToScene>()->sceneName = "FunGamesMenu";

    // The tracing screen: the way back, the word under the sign and the way on to the cards.
    auto* traceCanvas = Kit::MakeCanvas("Trace Sign", 12);
    game->_fillSignCanvas = traceCanvas->gameObject();
    auto* back = Kit::AddCornerButton(traceCanvas, "Back To Signs", {0, 1}, CORNER_BUTTON, Kit::Icon::Back, Palette::Blue);
    game->_backToSelectSignMenuButton = back->gameObject()->AddComponent<ClickedButton>();
    auto* panelRect = Kit::AddPanel(traceCanvas, "Word Panel", {470, 20}, {560, 640});
    auto* panel = panelRect->gameObject()->AddComponent<WordPanel>();
    // Starts without a picture, as the word to show depends on the sign that is chosen.
    panel->_image = Kit::AddPicture(panelRect, "Picture", {0, 80}, {340, 340}, nullptr);
    panel->_image->preserveAspect = true;
    panel->_image->gameObject()->AddComponent<DoBouncing>();
    AddWord(panel, panelRect, {0, -200}, 330, 96, Palette::Red);
    game->_wordPanel = panel;
    auto* next = Kit::AddCornerButton(traceCanvas, "To The Cards", {1, 0}, CORNER_BUTTON, Kit::Icon::Next, Palette::Green);
    // Hidden until the sign is traced.
    next->gameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0);
    // The group's alpha hides the button but need not stop touches, so its face is also disabled
    // and taken out of hit testing. The cast gives null if the face is not an image, and the step
    // is then skipped.
    if (auto* nextFace = dynamic_cast<Engine::UI::Image*>(next->targetGraphic())) {
        nextFace->SetEnabled(false);
        nextFace->raycastTarget = false;
    }
    auto* toCards = next->gameObject()->AddComponent<FadingClickedButton>();
    game->_goToSelectSuitableSignMenuButton = toCards;
    // Switched off once its parts are in place, so the scene opens on the sign list.
    traceCanvas->gameObject()->SetActive(false);

    // The cards' screen.
    auto* cardsCanvas = Kit::MakeCanvas("Find Words", 13);
    game->_selectSuitableSignCanvas = cardsCanvas->gameObject();
    auto* backToTrace =
        Kit::AddCornerButton(cardsCanvas, "Back To Tracing", {0, 1}, CORNER_BUTTON, Kit::Icon::Back, Palette::Blue);
    game->_backToFillSignMenuButton = backToTrace->gameObject()->AddComponent<ClickedButton>();
    auto* toList = Kit::AddCornerButton(cardsCanvas, "To The Signs", {1, 1}, CORNER_BUTTON, Kit::Icon::Home, Palette::Violet);
    toList->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    auto* toSigns = toList->gameObject()->AddComponent<FadingClickedButton>();
    game->_goToSelectSignMenuButton = toSigns;
    for (int i = 0; i < look.cards; ++i) {
        const Vector2 size = look.cardSize;
        auto* cardRect = Kit::AddPanel(cardsCanvas, "Card " + std::to_string(i + 1), look.cardSpots[static_cast<size_t>(i)], size,
                                       Palette::White, Palette::Sky);
        auto* card = cardRect->gameObject()->AddComponent<SelectablePanel>();
        card->_startFadeValue = 0.8f;
        // The shares are chosen so that picture and word do not overlap. On a 400 high card the
        // picture runs from -84 to 180, and the word, 92 tall around -136, ends at about -90.
        card->_image = Kit::AddPicture(cardRect, "Picture", {0, size.y * 0.12f}, {size.x - 60, size.y * 0.66f}, nullptr);
        card->_image->preserveAspect = true;
        // The button is put on the picture and not on the whole card, so the picture itself has to
        // take touches.
        card->_image->raycastTarget = true;
        card->_image->gameObject()->AddComponent<Engine::UI::Button>()->transition = Engine::UI::Selectable::Transition::None;
        AddWord(card, cardRect, {0, -size.y * 0.34f}, 250, 66, Palette::Red);
        game->_selectablePanels.emplace_back(card);
    }
    cardsCanvas->gameObject()->SetActive(false);
}
}  // namespace

// Both scenes run the same Build. The lambdas capture nothing and use the two constant looks,
// which last as long as the program, so building a scene later is not a lifetime problem.
void RegisterLearnLetters() {
    Engine::SceneManager::Register(LETTERS.scene, [] { Build(LETTERS); });
    Engine::SceneManager::Register(NUMBERS.scene, [] { Build(NUMBERS); });
}

}  // namespace Content::Scenes
