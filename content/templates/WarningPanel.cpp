// The warning dialog's template and the dialogs' pictures.
//
// Index: pictures (check box, "Nointernet", flags), the "WarningPanel" template (skinned with the
// content kit), registration.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/kit/Kit.h"
#include "content/templates/Dialogs.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/layout/Linker.h"
#include "framework/localization/Languages.h"
#include "framework/warnings/BuiltinPictures.h"
#include "shell/widgets/PressAnimation.h"

namespace Content::Templates {
namespace {
using Engine::Color;
using Engine::Vector2;

using Draw::Capsule;
using Draw::Paint;
using Draw::RoundedBox;
using Draw::ToSprite;

// ---- Pictures ------------------------------------------------------------------------------

constexpr float CARD_ASPECT = 620.0f / 400;  // width over height

// A white rounded box with a grey rim, for the check box, `side` pixels.
std::shared_ptr<Engine::Sprite> BoxSprite(int side) {
    // The half size is c less the outline, which leaves room for the rim inside the image. A side
    // of 100 gives c = 50, an outline of 6 and a half size of 44.
    Engine::Image img(side, side);
    const float c = static_cast<float>(side) / 2, outline = std::max(2.0f, c * 0.12f);
    Draw::PaintOutlined(
        img, Palette::White,
        [c, outline](float x, float y) { return RoundedBox(x, y, c, c, c - outline, c - outline, c * 0.35f); }, outline,
        Palette::Outline);
    return ToSprite(std::move(img));
}

// A Wi-Fi sign in blue with a red badge crossing it out, on a mint card, made for the size the
// warning panel shows it at on this screen.
std::shared_ptr<Engine::Sprite> NoInternetSprite() {
    // The picture's place is 0.62 of a card that is itself 0.62 of the area's height, about 0.384,
    // so 0.4 gives slightly more pixels than that. A 1920 by 1080 screen gives min(1080, 1440) *
    // 0.4 = 432 pixels and k = 1.6875.
    const int side = std::max(128, static_cast<int>(0.4f * std::min(static_cast<float>(Engine::Screen::height()),
                                                                    0.75f * static_cast<float>(Engine::Screen::width()))));
    const float k = static_cast<float>(side) / 256;  // drawn on a 256 grid
    Engine::Image img(side, side);
    const float outline = std::max(2.0f, 6 * k);
    Draw::PaintShaded(img, Palette::Mint,
                      [k](float x, float y) { return RoundedBox(x, y, 128 * k, 128 * k, 122 * k, 122 * k, 56 * k); },
                      {.outline = outline, .shade = 0.08f, .halfSize = {122 * k, 122 * k}});
    const Vector2 base{118 * k, 58 * k};
    // Returns a signed distance, negative inside the stroke: how far the point is from the circle
    // of this radius, less half the stroke's 22 grid units. The radius comes in grid units and is
    // scaled here, while x and y are already pixels.
    auto arc = [base, k](float x, float y, float radius) {
        radius *= k;
        const float dx = x - base.x, dy = y - base.y;
        const float d = std::fabs(std::hypot(dx, dy) - radius) - 11 * k;
        // Only the upper quarter circle, opening upwards, with round ends.
        const float angle = std::atan2(dy, dx);
        if (angle > 0.785f && angle < 2.356f) return d;
        // The arc spans 45 to 135 degrees (0.785 to 2.356); beyond it the nearer tip counts. From
        // straight down (-1.57) round to 45 degrees that is the right one. The lower bound is
        // needed because atan2 is negative below the base, where an angle of -3 lies on the left.
        const float end = angle <= 0.785f && angle > -1.57f ? 0.785f : 2.356f;
        const Vector2 tip{base.x + radius * std::cos(end), base.y + radius * std::sin(end)};
        return std::hypot(x - tip.x, y - tip.y) - 11 * k;
    };
    Draw::PaintOutlined(
        img, Palette::Blue,
        [arc, base, k](float x, float y) {
            // The smallest distance joins the shapes into one, so the rim is drawn round the whole
            // sign in a single pass. The dot ends at 16 and the arcs cover 35 to 57, 75 to 97 and
            // 115 to 137, which leaves gaps between them.
            return std::min({arc(x, y, 46), arc(x, y, 86), arc(x, y, 126), std::hypot(x - base.x, y - base.y) - 16 * k});
        },
        outline);
    Draw::PaintShaded(img, Palette::Red, [k](float x, float y) { return std::hypot(x - 190 * k, y - 70 * k) - 46 * k; },
                      {.outline = outline, .halfSize = {46 * k, 46 * k}});
    Paint(img, Palette::White, [k](float x, float y) {
        return std::min(Capsule(x, y, {172 * k, 52 * k}, {208 * k, 88 * k}, 8 * k),
                        Capsule(x, y, {172 * k, 88 * k}, {208 * k, 52 * k}, 8 * k));
    });
    return ToSprite(std::move(img));
}

// ---- Flags ---------------------------------------------------------------------------------

constexpr int FLAG_W = 192, FLAG_H = 128;

struct StripeFlag {
    Languages::Language lang;
    bool vertical;
    std::vector<Color> stripes;  // top to bottom, or left to right
};

// Built on the first call and kept. The list's order is also the order in which LanguageFlags
// returns these flags. Stripes share the flag equally, so a colour listed twice in a row gives a
// band of double width, as the yellow does for Spanish.
const std::vector<StripeFlag>& StripeFlags() {
    using L = Languages::Language;
    static const std::vector<StripeFlag> flags{
        {L::Russian, false, {Palette::White, Palette::Blue, Palette::Red}},
        {L::German, false, {Palette::Outline, Palette::Red, Palette::Yellow}},
        {L::French, true, {Palette::Blue, Palette::White, Palette::Red}},
        {L::Italian, true, {Palette::Green, Palette::White, Palette::Red}},
        {L::Spanish, false, {Palette::Red, Palette::Yellow, Palette::Yellow, Palette::Red}},
        {L::Polish, false, {Palette::White, Palette::Red}},
        {L::Ukrainian, false, {Palette::Sky, Palette::Yellow}},
        {L::Dutch, false, {Palette::Red, Palette::White, Palette::Blue}},
        {L::Romanian, true, {Palette::Blue, Palette::Yellow, Palette::Red}},
        {L::Indonesian, false, {Palette::Red, Palette::White}},
    };
    return flags;
}

float FlagShape(float x, float y) {
    return RoundedBox(x, y, FLAG_W / 2.0f, FLAG_H / 2.0f, FLAG_W / 2.0f - 2, FLAG_H / 2.0f - 2, 18);
}

// Paints `c` over the part of the flag's rounded shape where `inside` holds.
void PaintFlagPart(Engine::Image& img, Color c, const std::function<bool(float, float)>& inside) {
    // A positive distance means outside, so a pixel where `inside` fails keeps what earlier parts
    // painted. That lets parts be layered in the order of the calls.
    Paint(img, c, [&](float x, float y) { return inside(x, y) ? FlagShape(x, y) : 1.0f; });
}

std::shared_ptr<Engine::Sprite> StripeFlagSprite(const StripeFlag& flag) {
    Engine::Image img(FLAG_W, FLAG_H);
    const int n = static_cast<int>(flag.stripes.size());
    for (int i = 0; i < n; ++i) {
        PaintFlagPart(img, flag.stripes[static_cast<size_t>(i)], [&](float x, float y) {
            // y grows upwards, hence the 1 - for stripes counted from the top. With three stripes
            // and y = 100, t is about 0.22 and t * 3 about 0.66, which is band 0, the top one.
            const float t = flag.vertical ? x / FLAG_W : 1 - y / FLAG_H;
            // The min keeps t = 1, the far edge, in the last band; without it that edge would fall
            // in band n and match no stripe.
            const int band = std::min(n - 1, static_cast<int>(t * static_cast<float>(n)));
            return band == i;
        });
    }
    return ToSprite(std::move(img));
}

// English: a blue field with a white and red cross and diagonals, simplified for small sizes.
std::shared_ptr<Engine::Sprite> EnglishFlagSprite() {
    Engine::Image img(FLAG_W, FLAG_H);
    // Each layer covers the one before, so the order matters: field, diagonals, then the upright
    // cross over the point where the diagonals meet.
    PaintFlagPart(img, Palette::Blue, [](float, float) { return true; });
    const float k = static_cast<float>(FLAG_H) / FLAG_W;
    auto diagonal = [k](float x, float y, float half) {
        // The slope k = 2/3 takes the line from corner to corner. A difference in y overstates the
        // distance square to the line, so 0.85, near the slope's cosine of 0.83, corrects it: a
        // half width of 14 spans about 16.5 pixels in y.
        return std::fabs(y - x * k) * 0.85f < half || std::fabs(y - (FLAG_H - x * k)) * 0.85f < half;
    };
    PaintFlagPart(img, Palette::White, [&](float x, float y) { return diagonal(x, y, 14); });
    PaintFlagPart(img, Palette::Red, [&](float x, float y) { return diagonal(x, y, 5); });
    PaintFlagPart(img, Palette::White,
                  [](float x, float y) { return std::fabs(x - FLAG_W / 2.0f) < 22 || std::fabs(y - FLAG_H / 2.0f) < 22; });
    PaintFlagPart(img, Palette::Red,
                  [](float x, float y) { return std::fabs(x - FLAG_W / 2.0f) < 13 || std::fabs(y - FLAG_H / 2.0f) < 13; });
    return ToSprite(std::move(img));
}

// Registers drawing functions under the languages' names rather than finished sprites. Each
// striped flag's function holds its own copy of the StripeFlag.
void RegisterFlags() {
    Zelq::BuiltinPictures::Register(std::string(Languages::Name(Languages::Language::English)), EnglishFlagSprite);
    for (const StripeFlag& flag : StripeFlags())
        Zelq::BuiltinPictures::Register(std::string(Languages::Name(flag.lang)), [flag] { return StripeFlagSprite(flag); });
}

// ---- The template --------------------------------------------------------------------------

Engine::RectTransform* AddRect(const std::string& name, Engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                               bool active = true) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    auto* rt = go->rectTransform();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    // With a zero delta the rect fills its anchors exactly. Callers that pass one point for both
    // anchors get a rect of no size and must set the delta themselves, as the dialog's body and
    // the button icons do.
    rt->SetSizeDelta({0, 0});
    go->SetActive(active);
    return rt;
}

Engine::UI::Text* AddText(const std::string& name, Engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax, int maxSize,
                          Color color) {
    auto* rt = AddRect(name, parent, anchorMin, anchorMax, false);
    auto* text = rt->gameObject()->AddComponent<Engine::UI::Text>();
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = maxSize;
    text->fontSize = maxSize;
    text->raycastTarget = false;
    text->SetColor(color);
    return text;
}

Engine::UI::Image* AddPicture(const std::string& name, Engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                              std::shared_ptr<Engine::Sprite> sprite, Color color, bool active) {
    auto* rt = AddRect(name, parent, anchorMin, anchorMax, active);
    auto* image = rt->gameObject()->AddComponent<Engine::UI::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->preserveAspect = true;
    return image;
}

// A skinned button filling its anchors in `body` (`bodySize` units, `scale` pixels a unit), with
// an icon, switched off until the panel asks for it.
Engine::UI::Button* AddIconButton(const std::string& name, Engine::Transform* body, Vector2 bodySize, float scale,
                                  Vector2 anchorMin, Vector2 anchorMax, Color color, Kit::Icon icon) {
    auto* rt = AddRect(name, body, anchorMin, anchorMax, false);
    // The sprite needs a size before the layout is read, so the button's size is worked out from
    // its anchors: Accept spans 0.34 of the body's width and 0.21 of its height.
    const Vector2 size{bodySize.x * (anchorMax.x - anchorMin.x), bodySize.y * (anchorMax.y - anchorMin.y)};
    auto* face = AddRect("Face", rt, {0, 0}, {1, 1});
    face->SetOffsetMin({-Kit::SHADOW_PAD, -Kit::SHADOW_PAD});
    face->SetOffsetMax({Kit::SHADOW_PAD, Kit::SHADOW_PAD});
    auto* background = face->gameObject()->AddComponent<Engine::UI::Image>();
    background->SetSprite(Kit::SlicedFaceSprite(size, color, Kit::Form::Rounded, scale));
    background->type = Engine::UI::Image::Type::Sliced;
    // The face reaches out over its shadow's room; pixels with less than half alpha take no touch,
    // so the shadow does not act as button.
    background->alphaHitTestMinimumThreshold = 0.5f;
    auto* button = rt->gameObject()->AddComponent<Engine::UI::Button>();
    button->transition = Engine::UI::Selectable::Transition::None;
    button->SetTargetGraphic(background);
    rt->gameObject()->AddComponent<PressAnimation>();
    const float side = std::min(size.x, size.y) * 0.72f;
    auto* picture = AddPicture("Icon", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, Kit::IconSprite(icon, side, Palette::White, scale),
                               Palette::White, true);
    picture->rectTransform()->SetSizeDelta({side, side});
    picture->raycastTarget = false;
    return button;
}

// The area the dialog is laid out in: its parent's rect, else the screen.
Vector2 AreaOf(Engine::Transform* parent) {
    // A rect under one unit is treated as not laid out yet and falls through to the screen's size.
    // That is never below 1, so the fractions taken later are never of zero.
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(parent)) {
        const Engine::Rect r = rt->rect();
        if (r.width >= 1 && r.height >= 1) return {r.width, r.height};
    }
    return {static_cast<float>(std::max(1, Engine::Screen::width())), static_cast<float>(std::max(1, Engine::Screen::height()))};
}

// A dimmed full-screen background (tapping it is the panel's "fade click") and a centred card
// with every optional part inactive: title, message, picture, check box, progress ring, and the
// red cancel and green accept buttons, which carry pictures rather than words.
Engine::GameObject* BuildWarningPanel(Engine::Transform* parent) {
    auto* root = Engine::GameObject::CreateUI("WarningPanel", parent);
    root->rectTransform()->Stretch();
    root->AddComponent<Engine::UI::Image>()->SetColor({0.10f, 0.12f, 0.20f, 0.45f});
    auto* group = root->AddComponent<Engine::UI::CanvasGroup>();

    const Vector2 area = AreaOf(parent);
    const float scale = Kit::ScaleOf(parent);
    const float h = area.y * 0.62f;
    // The height is set first and the width follows at 1.55 times it, capped at 90% of the area.
    // An area of 1920 by 1080 gives 669.6 high and about 1038 wide; one of 1080 by 1920 gives
    // 1190.4 high but only 972 wide, and the height is not reduced to match.
    const float w = std::min(h * CARD_ASPECT, area.x * 0.9f);
    auto* body = AddRect("Panel", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
    body->SetSizeDelta({w, h});
    auto* card = AddRect("Card", body, {0, 0}, {1, 1});
    card->SetOffsetMin({-Kit::SHADOW_PAD, -Kit::SHADOW_PAD});
    card->SetOffsetMax({Kit::SHADOW_PAD, Kit::SHADOW_PAD});
    card->gameObject()->AddComponent<Engine::UI::Image>()->SetSprite(
        Kit::PanelSprite({w, h}, Palette::White, Palette::Sky, scale));
    // The card takes the touches that miss its buttons, so they do not reach the dim background.
    body->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Palette::White.WithAlpha(0));

    auto* panel = root->AddComponent<Zelq::Linker::WarningPanel>();
    panel->panel = body;
    panel->tigle_text = AddText("Title", body, {0.08f, 0.79f}, {0.92f, 0.93f}, 64, Palette::Blue);
    panel->warning_text = AddText("Message", body, {0.08f, 0.45f}, {0.92f, 0.79f}, 52, Palette::Outline);
    panel->image = AddPicture("Picture", body, {0.28f, 0.30f}, {0.72f, 0.92f}, nullptr, Palette::White, false);

    auto* toggleRow = AddRect("Toggle", body, {0.14f, 0.30f}, {0.86f, 0.43f}, false);
    // 0.13 is the row's share of the card, 0.43 - 0.30, and must change with those anchors: the
    // box takes its width from it and its height from the row, and is square only while they
    // agree.
    const float rowHeight = h * 0.13f;
    const int boxPixels = std::max(8, static_cast<int>(std::lround(rowHeight * scale)));
    auto* box = AddPicture("Box", toggleRow, {0, 0}, {0, 1}, BoxSprite(boxPixels), Palette::White, true);
    box->rectTransform()->SetPivot({0, 0.5f});
    box->rectTransform()->SetSizeDelta({rowHeight, 0});
    auto* check = AddPicture("Check", box->rectTransform(), {0, 0}, {1, 1},
                             Kit::IconSprite(Kit::Icon::Check, rowHeight, Palette::Green, scale), Palette::White, true);
    check->raycastTarget = false;
    auto* toggle = toggleRow->gameObject()->AddComponent<Engine::UI::Toggle>();
    toggle->SetTargetGraphic(box);
    toggle->SetGraphic(check);
    auto* label = AddText("Label", toggleRow, {0, 0}, {1, 1}, 44, Palette::Outline);
    // AddText leaves its object off, but this label has to appear as soon as the row is switched
    // on.
    label->gameObject()->SetActive(true);
    label->alignment = Engine::UI::TextAnchor::MiddleLeft;
    // Starts the label after the box, with a gap of 0.3 of the box's width.
    label->rectTransform()->SetOffsetMin({rowHeight * 1.3f, 0});
    panel->toggle = toggle;
    panel->toggle_text = label;

    // The two limits are the ring's anchors again, 0.58 - 0.42 of the width and 0.40 - 0.10 of the
    // height, so the sprite is made at the size it is shown at.
    const float ringSide = std::min(w * 0.16f, h * 0.30f);
    auto* ring = AddPicture("Progress", body, {0.42f, 0.10f}, {0.58f, 0.40f},
                            Kit::RingSprite(ringSide, ringSide * 0.16f, Palette::Blue, scale), Palette::White, false);
    ring->type = Engine::UI::Image::Type::Filled;
    ring->fillMethod = Engine::UI::Image::FillMethod::Radial360;
    ring->raycastTarget = false;
    panel->process_indicator = ring;

    panel->cancel_button =
        AddIconButton("Cancel", body, {w, h}, scale, {0.10f, 0.06f}, {0.44f, 0.27f}, Palette::Red, Kit::Icon::Cross);
    panel->accept_button =
        AddIconButton("Accept", body, {w, h}, scale, {0.56f, 0.06f}, {0.90f, 0.27f}, Palette::Green, Kit::Icon::Check);

    auto* animator = root->AddComponent<Engine::PanelAnimator>();
    // The card is the animation's target, while the group sits on the root and so covers the dim
    // background as well.
    animator->target = body;
    animator->group = group;
    panel->animator = animator;
    return root;
}

}  // namespace

void RegisterWarningPanel() {
    Engine::Resources::RegisterTemplate(Zelq::WarningPanel::PREFAB_PATH, BuildWarningPanel);
    Zelq::BuiltinPictures::Register(Zelq::WarningPanel::NO_CONNECTION_PICTURE, NoInternetSprite);
    RegisterFlags();
}

void RegisterDialogTemplates() {
    RegisterWarningPanel();
    RegisterServiceMessage();
}

std::vector<std::shared_ptr<Engine::Sprite>> LanguageFlags() {
    // RegisterFlags adds all the flags in one go, so finding English stands for the rest. The
    // literal has to equal the name Languages::Name gives for English, since registration uses
    // that.
    if (!Zelq::BuiltinPictures::Has("English")) RegisterFlags();
    // The result has English first and then the order of StripeFlags, eleven entries in all.
    std::vector<std::shared_ptr<Engine::Sprite>> flags{Zelq::BuiltinPictures::Get("English")};
    for (const StripeFlag& flag : StripeFlags()) flags.push_back(Zelq::BuiltinPictures::Get(Languages::Name(flag.lang)));
    return flags;
}

}  // namespace Content::Templates
