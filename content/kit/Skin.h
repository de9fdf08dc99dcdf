#pragma once
// The interface skin: a canvas that always shows the 1920×1080 design area whole, rounded buttons
// with a dark outline, a soft shadow and a press animation, round icon buttons, panels with rims,
// and the icons (pictures, never words) that buttons carry. Colours come from content/Palette.h.
// Sizes and positions are canvas units (pixels at 1080p).
#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/kit/Art.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class Sprite;
namespace UI {
class Button;
class Image;
}  // namespace UI
}  // namespace Engine

namespace Content::Kit {

inline constexpr float MIN_TOUCH = 96;   // the smallest control side
inline constexpr float SAFE_EDGE = 48;   // nothing important nearer the screen's edge
inline constexpr float SHADOW_PAD = 24;  // room a skinned picture keeps around its shape for the shadow

// ---- Canvas and placing -------------------------------------------------------------------

// A screen-space canvas over the whole window, scaled so the 1920×1080 design area fits whole at
// any shape of window (wider windows get more room at the sides, taller ones above and below),
// with an event system in the scene.
Engine::RectTransform* MakeCanvas(const std::string& name, int sortingOrder = 0);
// Screen pixels per unit of the canvas `under` lies on (its scaler's factor for this screen), so
// pictures for any canvas are made at the size they are shown. PixelScale() for a kit canvas.
[[nodiscard]] float ScaleOf(const Engine::Transform* under);
// Pins `rt` to a point of its parent: {0, 1} the top-left corner, {0.5, 0.5} the centre, {1, 0}
// the bottom-right. Its anchored position is then its centre's offset from that point.
void Pin(Engine::RectTransform* rt, Engine::Vector2 anchor);

// ---- Icons --------------------------------------------------------------------------------

enum class Icon {
    Play,
    Home,
    Back,
    Next,
    Pause,
    Retry,
    Check,
    Cross,
    Brush,
    Music,
    Star,
    Heart,
    Lock,
    Plus,
    Minus,
    Sound,
    Undo,  // an arrow hooking back to the left: take back the last thing done
    Bin,   // a rubbish bin: throw everything away
};
// A white icon with a dark outline on a transparent ground, made for a square of `side` canvas units.
// `scale` is the canvas's pixels per unit (ScaleOf); the sprite makers below take it too.
[[nodiscard]] std::shared_ptr<Engine::Sprite> IconSprite(Icon icon, float side, Engine::Color colour = Palette::White,
                                                         float scale = PixelScale());

// ---- Skinned pictures ---------------------------------------------------------------------

enum class Form { Rounded, Round };
// A raised face of `size` canvas units in `colour`: outline, two tones, shine and shadow, with
// SHADOW_PAD units of room on every side. Round makes a circle of the smaller side.
[[nodiscard]] std::shared_ptr<Engine::Sprite> FaceSprite(Engine::Vector2 size, Engine::Color colour, Form form = Form::Rounded,
                                                         float scale = PixelScale());
// The same face as a small picture with a border, for a sliced interface image (rounded faces;
// round ones, and faces too small to gain, get FaceSprite's picture).
[[nodiscard]] std::shared_ptr<Engine::Sprite> SlicedFaceSprite(Engine::Vector2 size, Engine::Color colour,
                                                               Form form = Form::Rounded, float scale = PixelScale());
// A card: `fill` inside a thick `rim`, outlined, with a shadow and SHADOW_PAD units of room.
[[nodiscard]] std::shared_ptr<Engine::Sprite> PanelSprite(Engine::Vector2 size, Engine::Color fill = Palette::White,
                                                          Engine::Color rim = Palette::Sky, float scale = PixelScale());
// The same card as a small picture with a border, for a sliced interface image: it looks the same
// and holds a few corners' worth of pixels instead of the whole card. Cards too small to gain
// from it get PanelSprite's picture (no border).
[[nodiscard]] std::shared_ptr<Engine::Sprite> SlicedPanelSprite(Engine::Vector2 size, Engine::Color fill = Palette::White,
                                                                Engine::Color rim = Palette::Sky, float scale = PixelScale());

// Progress pieces: draw the track, and over it the same shape in the fill colour as a filled
// image (radial for the ring, horizontal for the bar).
// A ring of `diameter` with a band `thickness` wide, outlined.
[[nodiscard]] std::shared_ptr<Engine::Sprite> RingSprite(float diameter, float thickness, Engine::Color colour,
                                                         float scale = PixelScale());
// A rounded bar (a capsule) of `size`, outlined and shaded; `inset` units narrower on every side
// for the fill that runs inside a track.
[[nodiscard]] std::shared_ptr<Engine::Sprite> BarSprite(Engine::Vector2 size, Engine::Color colour, float inset = 0,
                                                        float scale = PixelScale());

// ---- Controls -----------------------------------------------------------------------------

struct ButtonLook {
    Engine::Color colour = Palette::Orange;
    Form form = Form::Rounded;
    std::shared_ptr<Engine::Sprite> picture;  // drawn over the face; none for a plain face
    float pictureSize = 0.62f;                // of the face's smaller side
};
// A button: the face (its own child "Face", which takes the hits on its opaque part), the picture
// over it ("Icon"), a press animation and the click sound. The button's rect is the face. These
// make their pictures for the canvas `parent` is on, whatever its scaler.
Engine::UI::Button* AddButton(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 position,
                              Engine::Vector2 size, const ButtonLook& look);
// A round button of `diameter` with an icon.
Engine::UI::Button* AddIconButton(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 position,
                                  float diameter, Icon icon, Engine::Color colour);
// A round icon button of `diameter` in a corner of its canvas (`corner` {0, 1} the top-left, {1, 0}
// the bottom-right), SAFE_EDGE from both edges.
Engine::UI::Button* AddCornerButton(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 corner,
                                    float diameter, Icon icon, Engine::Color colour);
// A round icon button that switches to `scene` when tapped.
Engine::UI::Button* AddSceneButton(Engine::RectTransform* parent, Icon icon, const std::string& scene, Engine::Vector2 position,
                                   float diameter, Engine::Color colour);
// A card on the canvas: the returned rect is the card without the shadow's room; put what goes on
// the card under it. Its picture is the child "Card".
Engine::RectTransform* AddPanel(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 position,
                                Engine::Vector2 size, Engine::Color fill = Palette::White, Engine::Color rim = Palette::Sky);
// An image of `sprite` that takes no hits, for pictures on a canvas.
Engine::UI::Image* AddPicture(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 position,
                              Engine::Vector2 size, std::shared_ptr<Engine::Sprite> sprite);

}  // namespace Content::Kit
