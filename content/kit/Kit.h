#pragma once
// The content kit: what every scene builder uses to look like the rest of the program.
// Include this one header. Sizes and positions are canvas units: pixels on a 1920×1080 screen.
//
// Sprites by name (Art.h)
//   Kit::Art("logos/Horn")                  SVG art from content/art/logos/Horn.svg, at the size
//                                           its file declares; Art(name, {w, h}) to fit a box.
//   Kit::Picture("cat", 200)                a picture of a thing from content/Pictures.tsv (the
//                                           colour picture font), fitting a 200-unit square.
//   Kit::PictureNames("animal")             every picture of a kind: animal, pet, farm, wild,
//                                           bird, insect, sea, fruit, vegetable, food, sweet,
//                                           vehicle, instrument, toy, weather, nature, household...
// A canvas and controls (Skin.h)
//   auto* canvas = Kit::MakeCanvas("Canvas");        the 1920×1080 area always shows whole
//   Kit::AddSceneButton(canvas, Kit::Icon::Home, "MainMenu", {-780, 400}, 180, Palette::Blue);
//   Kit::AddIconButton(canvas, "Pause", {780, 400}, 180, Kit::Icon::Pause, Palette::Violet);
//   Kit::AddButton(canvas, "Play", {0, 0}, {420, 300}, {.colour = Palette::Orange,
//                  .picture = Kit::IconSprite(Kit::Icon::Play, 200)});
//   Kit::AddPanel(canvas, "Card", {0, 0}, {900, 600});      a white card with a sky-blue rim
//   Kit::AddPicture(canvas, "Cat", {0, 0}, {200, 200}, Kit::Picture("cat", 200));
//   Kit::Pin(button->gameObject()->rectTransform(), {0, 1});  keep it at the top-left corner
// Skinned buttons shrink to 92% and darken 10% while pressed (PressAnimation in shell/widgets)
// and click. Controls are at least MIN_TOUCH (96) units and keep SAFE_EDGE (48) from the edge.
//
// Backgrounds (Scenery.h)
//   Kit::AddBackground(canvas, {.ground = Kit::Ground::Meadow, .seed = 3,
//                               .props = {{"scenery/Tree", -700, 300}, {"scenery/House", 600, 280}}});
//   Kit::AddBackground(camera, {...})       the same behind a scene's world sprites.
//
// Drawing your own pictures (Draw.h): signed-distance shapes (circles, boxes, capsules, polygons)
// painted with anti-aliased edges, outlines, two-tone shading and soft shadows, made at the pixel
// size they are shown (size × Kit::PixelScale()), then Draw::ToSprite.
//
// Adding art: put an SVG under content/art/ with width and height in pixels at 1080p (outlines
// 5 px #2E2A3A, round joins); the build rasterises it to Art/<path>.png. Adding a picture of a
// thing: a line in content/Pictures.tsv.
#include "content/Palette.h"
#include "content/kit/Art.h"
#include "content/kit/Draw.h"
#include "content/kit/Scenery.h"
#include "content/kit/Skin.h"
