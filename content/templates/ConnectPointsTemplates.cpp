/*
 * Builds the objects of a connect-the-dots game in code and registers them as templates, one
 * location for each entry of DotFigures and one sparkling star. A location gets its scenery, the
 * points of the character's walk and one figure, and the figure's picture, dots and outline path
 * all come from the same list of corners, which keeps them lined up. Drawing happens when a
 * template is built, not when it is registered, and it sizes the pictures from the main camera, so
 * that camera must exist by then. The place of a figure in DotFigures is also its location number,
 * and its name picks the details painted on it.
 */
#include "content/templates/ConnectPointsTemplates.h"

#include <algorithm>
#include <cmath>

#include "content/kit/Kit.h"
#include "content/templates/FireworkBursts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "games/connectpoints/Figure.h"
#include "games/connectpoints/Location.h"
#include "games/connectpoints/LocationSpawner.h"
#include "games/connectpoints/Points.h"

namespace Content::Templates {

namespace {

// Serves both as the width the scenery must cover and as the length of the walk: the last path
// point lies at x = 20.48 - 6.6 = 13.88, which is the start position of a location placed one
// width further on. Spacing locations differently would break both.
constexpr float LOCATION_WIDTH = 20.48f;  // world units between locations
constexpr float DOT = 0.62f;              // world units across a dot
// Wider than the visible dot, whose radius is 0.31. Corners less than 1.1 apart have overlapping
// touch areas, as between the Car's (3.2, 0.2) and (2.2, 0.5), which are about 1.04 apart.
constexpr float DOT_TOUCH = 0.55f;        // world units: the radius a finger may hit (over 96 px at 1080p)
constexpr float GHOST = 0.4f;             // alpha of the figure's picture until it is finished

// Gives ten corners clockwise from the top tip, 36 degrees apart, with tips at even indices and
// notches at odd ones. With 3.0 and 1.3 the first is (0, 2.8) and the second about (0.76, 0.85).
std::vector<Engine::Vector2> StarCorners(float outer, float inner) {
    std::vector<Engine::Vector2> out;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f / 2 - static_cast<float>(i) * 3.14159265f / 5;
        const float r = i % 2 ? inner : outer;
        // A five-pointed star reaches higher above its centre than below it (3.0 against about
        // 2.43), so lowering it by 0.2 puts it nearer the middle, from 2.8 down to about -2.63.
        out.push_back({r * std::cos(a), r * std::sin(a) - 0.2f});
    }
    return out;
}

// A detail painted on a figure's picture: a disc (wheels, eyes, windows ...).
struct Spot {
    // In the same space as the figure's corners: world units around its origin, with y upwards.
    Engine::Vector2 at;
    float radius;
    Engine::Color colour;
};

// The order of the list is the order of painting, so a small disc must come after the larger one
// it sits on: hubs after tyres, pupils after eyes. The names must match those in DotFigures
// exactly.
std::vector<Spot> SpotsOf(const std::string& name) {
    const Engine::Color ink = Palette::Outline;
    if (name == "Car")
        return {{{-1.9f, -1.5f}, 0.75f, ink},           {{1.9f, -1.5f}, 0.75f, ink},
                {{-1.9f, -1.5f}, 0.3f, Palette::White}, {{1.9f, -1.5f}, 0.3f, Palette::White},
                {{-0.5f, 1.1f}, 0.5f, Palette::Sky},    {{0.9f, 1.1f}, 0.5f, Palette::Sky}};
    if (name == "Fish") return {{{1.7f, 0.4f}, 0.35f, Palette::White}, {{1.8f, 0.4f}, 0.17f, ink}};
    if (name == "Cat")
        return {{{-1.0f, 0.4f}, 0.38f, Palette::White},
                {{1.0f, 0.4f}, 0.38f, Palette::White},
                {{-1.0f, 0.4f}, 0.2f, ink},
                {{1.0f, 0.4f}, 0.2f, ink},
                {{0, -0.4f}, 0.25f, Palette::Pink}};
    if (name == "House")
        return {{{-1.1f, -0.2f}, 0.55f, Palette::Sky}, {{1.1f, -0.2f}, 0.55f, Palette::Sky}, {{0, 1.3f}, 0.4f, Palette::Yellow}};
    if (name == "Flower") return {{{0, 1.2f}, 0.8f, Palette::Yellow}};
    if (name == "Star") return {{{-0.5f, 0.1f}, 0.2f, ink}, {{0.5f, 0.1f}, 0.2f, ink}};
    // A figure without an entry here is still drawn, just without details.
    return {};
}

// The finished picture of a figure: its shape in two tones with its details, faint until done.
std::shared_ptr<Engine::Sprite> FigurePicture(const DotFigure& figure, const Engine::Camera& cam) {
    const float ppu = Kit::PixelsPerUnit(cam);
    // The limits start inside out so that the first corner replaces them. A figure needs at least
    // one corner, or these huge values would set the size of the image.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto c : figure.corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // Centred on the figure's origin, so the picture lines up with the dots.
    const float halfW = std::max(std::abs(minX), std::abs(maxX)) + 1.0f, halfH = std::max(std::abs(minY), std::abs(maxY)) + 1.0f;
    // Each half size is the larger reach from the origin plus one unit of margin. The Fish reaches
    // 3.0 sideways and 2.2 up and down, so its image covers 8 by 6.4 units. The margin holds the
    // outline and also the Flower's stem, which ends at -3.42 where the image goes down to -3.9.
    const int w = std::max(2, static_cast<int>(2 * halfW * ppu)), h = std::max(2, static_cast<int>(2 * halfH * ppu));
    Engine::Image img(w, h, {255, 255, 255, 0});
    // Moves the origin to the middle of the image and scales units to pixels; sizes such as a
    // radius need only the scaling.
    auto toPixels = [&](Engine::Vector2 p) { return Engine::Vector2{(p.x + halfW) * ppu, (p.y + halfH) * ppu}; };
    std::vector<Engine::Vector2> corners;
    for (auto c : figure.corners) corners.push_back(toPixels(c));
    Draw::Shape shape = [corners](float x, float y) { return Draw::Polygon(x, y, corners); };
    // A stem under the flower, drawn first so the petals cover its top.
    if (std::string(figure.name) == "Flower") {
        // The stem starts at -0.6, above the flower's lowest corner at -0.8, so no gap shows
        // between them.
        const auto a = toPixels({0, -0.6f}), b = toPixels({0, -3.2f});
        Draw::PaintShaded(img, Palette::Green, [=](float x, float y) { return Draw::Capsule(x, y, a, b, 0.22f * ppu); });
    }
    Draw::PaintShaded(img, figure.colour, shape, {.outline = Draw::OUTLINE * Kit::PixelScale()});
    // Painted after the body, which would otherwise cover them.
    for (const Spot& s : SpotsOf(figure.name)) {
        const auto c = toPixels(s.at);
        Draw::PaintOutlined(
            img, s.colour, [=](float x, float y) { return Draw::Circle(x, y, c, s.radius * ppu); },
            Draw::OUTLINE * Kit::PixelScale() * 0.6f);
    }
    return Kit::InWorld(Draw::ToSprite(std::move(img)), cam);
}

// Draws one look of a dot: a disc in the ring colour with a smaller disc of the fill colour on
// top.
std::shared_ptr<Engine::Sprite> DotSprite(const Engine::Camera& cam, Engine::Color fill, Engine::Color ring) {
    const float ppu = Kit::PixelsPerUnit(cam);
    // Room for the outline, which is centred on the edge.
    const int side = std::max(4, static_cast<int>(DOT * ppu + 2 * Draw::OUTLINE * Kit::PixelScale() + 4));
    Engine::Image img(side, side, {255, 255, 255, 0});
    const Engine::Vector2 c{side / 2.0f, side / 2.0f};
    const float r = DOT * ppu / 2;
    Draw::PaintOutlined(
        img, ring, [=](float x, float y) { return Draw::Circle(x, y, c, r); }, Draw::OUTLINE * Kit::PixelScale());
    // Covers the inner 55 percent of the radius, about 0.17 of 0.31 units, and leaves the rest as
    // a ring.
    Draw::Paint(img, fill, [=](float x, float y) { return Draw::Circle(x, y, c, r * 0.55f); });
    return Kit::InWorld(Draw::ToSprite(std::move(img)), cam);
}

// Makes an object that only marks a place, for components that refer to positions by transform.
// The position is local, so it moves with the parent.
Engine::Transform* Marker(const std::string& name, Engine::Transform* parent, Engine::Vector3 local) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go->transform();
}

// Builds a figure from its art and links its components to each other. It is returned inactive, so
// it stays unseen until something activates it.
ConnectPoints::Figure* AddFigure(const DotFigure& art, Engine::Transform* parent, const Engine::Camera& cam) {
    auto* go = Engine::GameObject::Create(std::string(art.name) + " figure", parent);
    go->transform()->SetLocalPosition(FIGURE_CENTRE);
    auto* picture = Engine::GameObject::Create("Picture", go->transform())->AddComponent<Engine::SpriteRenderer>();
    picture->SetSprite(FigurePicture(art, cam));
    // The picture is painted at full strength and made faint only by this tint, so it can be
    // brought out later without drawing it again.
    picture->color = {1, 1, 1, GHOST};
    picture->sortingOrder = 10;

    auto* line = go->AddComponent<Engine::LineRenderer>();
    // The outline path is given around the figure's centre, like the dots. In world space the line
    // would miss them by the figure's own position.
    line->useWorldSpace = false;
    line->width = 0.16f;
    line->startColor = line->endColor = Palette::Outline;
    line->sortingOrder = 20;
    auto* container = go->AddComponent<ConnectPoints::PointsContainer>();
    // The two looks are drawn once and shared by all dots of the figure.
    auto notActive = DotSprite(cam, Palette::White, Palette::Outline);
    auto active = DotSprite(cam, Palette::Yellow, Palette::Orange);
    // Dots enter the container in corner order, the same order the outline path runs through them.
    // Changing one order without the other would make the line disagree with the dots.
    for (size_t i = 0; i < art.corners.size(); ++i) {
        auto* dot = Engine::GameObject::Create("Dot " + std::to_string(i), go->transform());
        dot->transform()->SetLocalPosition({art.corners[i].x, art.corners[i].y, 0});
        auto* look = dot->AddComponent<Engine::SpriteRenderer>();
        look->SetSprite(notActive);
        look->sortingOrder = 30;
        auto* collider = dot->AddComponent<Engine::CircleCollider2D>();
        collider->radius = DOT_TOUCH;
        // The dots start out deaf to touch; the collider has to be enabled before a finger can hit
        // one.
        collider->SetEnabled(false);
        auto* input = dot->AddComponent<ConnectPoints::Points::PointInput>();
        input->m_Collider2D = collider;
        auto* state = dot->AddComponent<ConnectPoints::Points::PointState>();
        state->m_PointSpriteRenderer = look;
        state->m_PointStateContainer.ActiveSprite = active;
        state->m_PointStateContainer.NotActiveSprite = notActive;
        auto* point = dot->AddComponent<ConnectPoints::Points::Point>();
        point->m_PointInput = input;
        point->m_PointState = state;
        container->m_Points.emplace_back(point);
    }
    auto* outline = go->AddComponent<ConnectPoints::Outline>();
    outline->m_LineRenderer = line;
    // Uses the same corners as the dots, so the path passes through their centres.
    outline->m_OutlinePath = OutlinePathOf(art.corners);
    outline->m_PointsContainer = container;
    auto* animation = go->AddComponent<ConnectPoints::FigureAnimation>();
    animation->m_PointsContainer = container;
    animation->m_Outline = outline;
    animation->m_FigureSpriteRenderer = picture;
    auto* figure = go->AddComponent<ConnectPoints::Figure>();
    figure->m_PointsContainer = container;
    figure->m_Outline = outline;
    figure->m_FigureAnimation = animation;
    go->SetActive(false);
    return figure;
}

struct LocationLook {
    Kit::Scenery scenery;
};

// Lists one look per figure in the order of DotFigures, so the Star gets the violet sky without a
// sun and the Fish gets the beach. Fields not set here keep the defaults of Kit::Scenery.
std::vector<LocationLook> Looks() {
    using Kit::Ground;
    return {
        {{.skyTop = {0.24f, 0.27f, 0.60f},
          .skyBottom = {0.58f, 0.54f, 0.88f},
          .clouds = 1,
          .sun = false,
          .seed = 61,
          .props = {{"scenery/Tree", -820, 260}, {"scenery/Bush", 780, 110}}}},
        {{.clouds = 3, .seed = 62, .props = {{"scenery/Tree", 820, 300}, {"scenery/Bush", -560, 100}}}},
        {{.ground = Ground::Beach, .clouds = 2, .seed = 63}},
        {{.clouds = 2, .seed = 64, .props = {{"scenery/House", 800, 300}, {"scenery/Bush", -850, 100}}}},
        {{.skyTop = {0.98f, 0.72f, 0.55f},
          .skyBottom = {1.0f, 0.92f, 0.74f},
          .clouds = 3,
          .seed = 65,
          .props = {{"scenery/Tree", -820, 280}, {"scenery/Bush", 820, 120}}}},
        {{.clouds = 4, .seed = 66, .props = {{"scenery/Bush", -820, 120}, {"scenery/Tree", 840, 260}}}},
    };
}

// The scenery of a location, placed relative to its root and wide enough to meet the next one.
void AddScenery(Engine::Camera& cam, Engine::Transform* root, const Kit::Scenery& scenery) {
    // The background is laid out around the camera, so the camera's x and y are taken off each
    // layer: with the camera at x = 20.48, a layer at 22.48 moves to 2. Depth is kept, as it
    // orders the layers.
    const Engine::Vector3 eye = cam.transform()->position();
    auto* bg = Kit::AddBackground(&cam, scenery);
    for (int i = 0; i < bg->transform()->childCount(); ++i) {
        Engine::Transform* layer = bg->transform()->GetChild(i);
        Engine::Vector3 p = layer->position();
        layer->SetPosition({p.x - eye.x, p.y - eye.y, p.z});
    }
    // False keeps the local values instead of the world position, so the scenery follows the root
    // wherever that is placed.
    bg->transform()->SetParent(root, false);
    bg->transform()->SetLocalPosition({0, 0, 0});
    // The orthographic size is half the height of the view, so twice that times the aspect ratio
    // is its width. The lower limit of 1 avoids dividing by a zero height.
    const float viewW = 2 * cam.orthographicSize * static_cast<float>(Engine::Screen::width()) /
                        static_cast<float>(std::max(1, Engine::Screen::height()));
    // Stretches sideways only, and never shrinks. With a size of 5 at 16:9 the view is about 17.78
    // wide, so the scale is 20.68 / 17.78, about 1.16. The extra 0.2 makes neighbours overlap a
    // little instead of leaving a seam.
    bg->transform()->SetLocalScale({std::max(1.0f, (LOCATION_WIDTH + 0.2f) / viewW), 1, 1});
}

// Builds the location for an index from zero upwards. Without a main camera it still has its
// character position and path, but no scenery and no steps.
Engine::GameObject* BuildLocation(int index, Engine::Transform* parent) {
    auto* root = Engine::GameObject::Create("Location-" + std::to_string(index), parent);
    auto* location = root->AddComponent<ConnectPoints::Location>();
    Engine::Camera* cam = Engine::Camera::main();
    const auto& figures = DotFigures();
    const auto looks = Looks();
    if (cam) AddScenery(*cam, root->transform(), looks[static_cast<size_t>(index) % looks.size()].scenery);
    location->m_CharacterPosition = Marker("Character position", root->transform(), CHARACTER_START);
    // The walk: along the ground under the figure and on to where the next location's walker stands.
    location->m_Path = {Marker("Path 0", root->transform(), {-2.0f, -3.6f, 0}),
                        Marker("Path 1", root->transform(), {5.0f, -3.6f, 0}),
                        Marker("Path 2", root->transform(), {LOCATION_WIDTH + CHARACTER_START.x, CHARACTER_START.y, 0})};
    if (cam) {
        ConnectPoints::Location::LocationStep step;
        // Looks and figures each wrap round by their own count, so an index past the end starts
        // again from the first.
        step.m_Figure = AddFigure(figures[static_cast<size_t>(index) % figures.size()], root->transform(), *cam);
        location->m_LocationSteps.push_back(std::move(step));
    }
    return root;
}

// Builds the star with its trail of sparkles. Without a main camera the star has no sprite, but
// the sparkles are still set up.
Engine::GameObject* BuildMagicParticle(Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("Magic particle", parent);
    auto* look = go->AddComponent<Engine::SpriteRenderer>();
    if (auto* cam = Engine::Camera::main())
        look->SetSprite(Kit::InWorld(Kit::Picture("glowing-star", Kit::UnitsForWorld(*cam, 0.8f)), *cam));
    // Draws above the figure's picture, line and dots, which use 10 to 30.
    look->sortingOrder = 120;
    auto* sparkles = go->AddComponent<Engine::ParticleSystem>();
    // At 30 a second and half a second of life, about 15 sparkles are alive at once after the
    // opening burst of 6.
    sparkles->main = {.burstCount = 6,
                      .rateOverTime = 30,
                      .duration = 1.0f,
                      .startLifetime = 0.5f,
                      .minSpeed = 0.3f,
                      .maxSpeed = 1.0f,
                      .startSize = 0.25f,
                      .endSize = 0.05f,
                      .playOnEnable = true,
                      .colors = {Palette::Yellow, Palette::Pink, Palette::White, Palette::Sky},
                      .sprite = SparkSprite()};
    // Left inactive; with playOnEnable set, activating the object starts the sparkles.
    go->SetActive(false);
    return go;
}

}  // namespace

const std::vector<DotFigure>& DotFigures() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. A new figure also needs its name in SpotsOf if it is to have details, and its
    // place here decides which look it gets.
    static const std::vector<DotFigure> figures{
        {"Star", Palette::Yellow, StarCorners(3.0f, 1.3f)},
        {"House",
         Palette::Red,
         {{0, 3.0f}, {3.3f, 0.4f}, {2.2f, 0.4f}, {2.2f, -2.6f}, {-2.2f, -2.6f}, {-2.2f, 0.4f}, {-3.3f, 0.4f}}},
        {"Fish",
         Palette::Orange,
         {{3.0f, 0},
          {1.9f, 1.4f},
          {0, 1.9f},
          {-1.6f, 1.0f},
          {-3.0f, 2.2f},
          {-2.5f, 0},
          {-3.0f, -2.2f},
          {-1.6f, -1.0f},
          {0, -1.9f},
          {1.9f, -1.4f}}},
        {"Car",
         Palette::Blue,
         {{-3.2f, -1.4f}, {3.2f, -1.4f}, {3.2f, 0.2f}, {2.2f, 0.5f}, {1.3f, 2.0f}, {-1.4f, 2.0f}, {-2.2f, 0.6f}, {-3.2f, 0.3f}}},
        {"Flower",
         Palette::Pink,
         {{0, 2.9f}, {0.9f, 1.9f}, {2.3f, 2.6f}, {1.9f, 0.4f}, {0, -0.8f}, {-1.9f, 0.4f}, {-2.3f, 2.6f}, {-0.9f, 1.9f}}},
        {"Cat",
         Palette::Violet,
         {{-2.4f, 2.9f}, {-1.1f, 1.8f}, {1.1f, 1.8f}, {2.4f, 2.9f}, {2.8f, 0.4f}, {2.3f, -1.8f}, {-2.3f, -1.8f}, {-2.8f, 0.4f}}},
    };
    return figures;
}

// The step is the longest allowed distance between vertices and must be above zero. No corners
// give an empty path.
std::vector<Engine::Vector3> OutlinePathOf(const std::vector<Engine::Vector2>& corners, float step) {
    std::vector<Engine::Vector3> path;
    if (corners.empty()) return path;
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        // The remainder joins the last corner back to the first and so closes the outline.
        const Engine::Vector2 a = corners[i], b = corners[(i + 1) % n];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Rounding up keeps the pieces no longer than the step: a side of 1.1 with a step of 0.2
        // becomes 6 pieces of about 0.18. Two equal corners have length zero and still give one
        // vertex.
        const int parts = std::max(1, static_cast<int>(std::ceil(length / step)));
        // Each side from just past its start corner to its end corner: the first vertex of the
        // path is near the first dot but not on it, and the last is the first dot itself.
        for (int k = 1; k <= parts; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(parts);
            path.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0});
        }
    }
    // Start just past the first corner on the first side, so the first dot's nearest vertex is the last.
    const Engine::Vector2 a = corners[0], b = corners[n > 1 ? 1 : 0];
    // Two percent along the first side, which for the Star is about (0.015, 2.76) beside the dot
    // at (0, 2.8). Without this vertex the line would begin a whole piece away from the dot.
    path.insert(path.begin(), Engine::Vector3{a.x + (b.x - a.x) * 0.02f, a.y + (b.y - a.y) * 0.02f, 0});
    return path;
}

void RegisterConnectPointsTemplates() {
    const int count = static_cast<int>(DotFigures().size());
    // The index is captured by value because the builder runs long after this loop has ended.
    for (int i = 0; i < count; ++i)
        Engine::Resources::RegisterTemplate(ConnectPoints::LocationSpawner::TemplatePath(i),
                                            [i](Engine::Transform* parent) { return BuildLocation(i, parent); });
    Engine::Resources::RegisterTemplate(MAGIC_PARTICLE, BuildMagicParticle);
}

}  // namespace Content::Templates
