/*
 * Checks Image and Text by the numbers they produce, not by rendered pixels: a test sets up UI
 * objects, then compares a mesh, a drawing rectangle, raycast hits or a text layout with worked
 * values. MeshArea and Covers reduce a mesh to an area and a point test, so the fill cases do not
 * depend on how the triangles are cut. The pointer checks first need an event system and a canvas
 * with a raycaster, which the UiTestScene helpers build.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "UiTestScene.h"

using namespace Engine;
using namespace Engine::UI;

class ImageTest : public ZelqTest::EngineTest {};

namespace {
// Adds up half the cross product of two edges per triangle; the absolute value makes the winding
// irrelevant. Overlapping triangles count twice, so an overlap shows up as too large an area. An
// empty mesh gives 0.
float MeshArea(const UIMesh& m) {
    float area = 0;
    // The bound is i + 2 < size because size() - 2 would wrap round to a huge value for an empty
    // index list.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[static_cast<size_t>(m.indices[i])].position,
                b = m.vertices[static_cast<size_t>(m.indices[i + 1])].position,
                c = m.vertices[static_cast<size_t>(m.indices[i + 2])].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}
// A point is covered when it lies on the same side of all three edges of some triangle. Either
// sign is accepted, so both windings work, and zero counts as inside, so test points have to keep
// clear of the edge of the fill.
bool Covers(const UIMesh& m, Vector2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[static_cast<size_t>(m.indices[i])].position,
                b = m.vertices[static_cast<size_t>(m.indices[i + 1])].position,
                c = m.vertices[static_cast<size_t>(m.indices[i + 2])].position;
        auto side = [](Vector2 u, Vector2 v, Vector2 w) { return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y); };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}
}  // namespace

struct FillCase {
    const char* name;
    UI::Image::FillMethod method;
    // The meaning depends on the method: 0 is the left for Horizontal, the bottom for Radial360
    // and the lower left for Radial90, while 1 is the top for Vertical.
    int origin;
    bool clockwise;
    float amount;
    float area;  // fraction of a 100 x 100 rect (centred on the origin)
    // Points in the rect's own frame, x and y from -50 to 50. The inside point is not checked when
    // area is 0, so the empty case can hold any value there.
    Vector2 inside, outside;
};

TEST_F(ImageTest, FilledImageCoversTheRightPartOfItsRect) {
    using M = UI::Image::FillMethod;
    // Worked example: horizontal 0.3 fills x from -50 to -20, so -45 is covered and 0 is not.
    // Radial 90 at 0.5 sweeps 45 degrees from the left edge, which leaves the triangle above the
    // diagonal: (-45, 40) is in it and (40, -45) is not.
    const FillCase cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.3f, 0.3f, {-45, 0}, {0, 0}},
        {"vertical from the top", M::Vertical, 1, true, 0.25f, 0.25f, {0, 40}, {0, 0}},
        {"radial 360 from the bottom, clockwise: the left half", M::Radial360, 0, true, 0.5f, 0.5f, {-30, 10}, {30, 10}},
        {"radial 360 from the bottom, counter-clockwise", M::Radial360, 0, false, 0.25f, 0.25f, {30, -30}, {-30, -30}},
        {"radial 180 from the bottom, clockwise: the left quarter", M::Radial180, 0, true, 0.5f, 0.5f, {-30, 10}, {30, 10}},
        {"radial 90 from the lower left, clockwise from the left edge", M::Radial90, 0, true, 0.5f, 0.5f, {-45, 40}, {40, -45}},
        {"radial 360 empty", M::Radial360, 0, true, 0.0f, 0.0f, {1000, 1000}, {0, 0}},
    };
    // No size is set, so the expected areas rely on a new UI object being 100 x 100.
    auto* go = GameObject::CreateUI("Image");
    auto* img = go->AddComponent<UI::Image>();
    img->type = UI::Image::Type::Filled;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->SetFillAmount(c.amount);
        UIMesh mesh;
        img->PopulateMesh(mesh);
        // The fraction times 100 x 100; the tolerance of 1 is a ten-thousandth of the rect.
        EXPECT_NEAR(MeshArea(mesh), c.area * 10000, 1.0f);
        if (c.area > 0) {
            EXPECT_TRUE(Covers(mesh, c.inside));
        }
        EXPECT_FALSE(Covers(mesh, c.outside));
    }
}

// A sliced image keeps its corners' size and stretches the rest; a rect too small for both
// borders shrinks them in proportion.
TEST_F(ImageTest, SlicedImageKeepsItsCornersAndStretchesTheMiddle) {
    auto tex = Texture2D::Create(20, 10, Color32{255, 255, 255, 255});
    // Border 4 px left and right, 2 bottom and top, at 50 px a unit: 8 and 4 interface units.
    auto sprite = Sprite::Create(tex, {0, 0, 20, 10}, {0.5f, 0.5f}, 50.0f, {4, 2, 4, 2});
    auto* img = GameObject::CreateUI("Image")->AddComponent<UI::Image>();
    img->SetSprite(sprite);
    img->type = UI::Image::Type::Sliced;
    struct Case {
        const char* name;
        Vector2 size;
        float left, bottom;  // the corner quad's size
        size_t quads;
    };
    // Roomy gives 3 x 3 quads. At width 8 the side borders want 8 + 8 = 16, so both are scaled by
    // 8 / 16 to 4; the middle column has no width left and 2 x 3 quads remain. The height still
    // has room, so the bottom border stays 4.
    for (const Case& c :
         {Case{"roomy", {200, 100}, 8, 4, 9}, Case{"too narrow: the side borders halve, no middle", {8, 100}, 4, 4, 6}}) {
        SCOPED_TRACE(c.name);
        img->rectTransform()->SetSizeDelta(c.size);
        UIMesh mesh;
        img->PopulateMesh(mesh);
        // Quads do not share vertices, hence four for each. This has to be an ASSERT because the
        // lines below index into the vertices.
        ASSERT_EQ(mesh.vertices.size(), c.quads * 4);
        EXPECT_NEAR(MeshArea(mesh), c.size.x * c.size.y, 0.01f);
        const auto& corner = mesh.vertices;  // the lower left quad comes first
        // Within a quad, vertex 0 is the lower left, 1 lies above it and 2 is on the right side.
        EXPECT_FLOAT_EQ(corner[2].position.x - corner[0].position.x, c.left);
        EXPECT_FLOAT_EQ(corner[1].position.y - corner[0].position.y, c.bottom);
        // The same in both cases: a shrunken border still shows its full 4 texels, just smaller.
        EXPECT_FLOAT_EQ(corner[2].uv.x, 0.2f);  // 4 of 20 texels
        EXPECT_FLOAT_EQ(corner[1].uv.y, 0.2f);  // 2 of 10
    }
    // The alpha test reads through the slices: a corner's clear texel stays clear however wide.
    ZelqTest::MakeEventSystem();
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    auto* hit = ZelqTest::MakeBox("Sliced", canvas->transform(), {200, 100}, {400, 100});  // x 0..400, y 50..150
    auto* sliced = hit->GetComponent<UI::Image>();
    auto corners = Texture2D::Create(20, 10, Color32{255, 255, 255, 255});
    corners->SetPixel(0, 0, {255, 255, 255, 0});  // the lower left corner texel only
    sliced->SetSprite(Sprite::Create(corners, {0, 0, 20, 10}, {0.5f, 0.5f}, 50.0f, {4, 2, 4, 2}));
    sliced->type = UI::Image::Type::Sliced;
    sliced->alphaHitTestMinimumThreshold = 0.5f;
    // The borders draw a texel 2 units wide and high, so (1, 51), one unit in from the corner at
    // (0, 50), reads texel (0, 0) with alpha 0. At x = 3 the texel is 1, which is opaque.
    // Stretched whole, a texel would be 400 / 20 = 20 units wide and x = 10 would still read the
    // clear one.
    EXPECT_EQ(EventSystem::RaycastAll({1, 51}).size(), 0u) << "the corner texel, 2 x 2 units on screen";
    EXPECT_EQ(EventSystem::RaycastAll({3, 51}).size(), 1u) << "the texel beside it";
    EXPECT_EQ(EventSystem::RaycastAll({10, 51}).size(), 1u)
        << "past the border; stretched whole, the corner texel would reach here";

    // Without a border it is one quad, as a simple image.
    img->SetSprite(Sprite::Create(tex));
    UIMesh mesh;
    img->PopulateMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u);
}

TEST_F(ImageTest, AlphaThresholdMakesTransparentPixelsLetPointersThrough) {
    ZelqTest::MakeEventSystem();
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    auto tex = Texture2D::Create(2, 1, {255, 255, 255, 255});
    // Alpha 10 of 255 is about 0.04, well under the threshold of 0.5. The two texels meet at x =
    // 100, so 140 reads this one and 60 the opaque one.
    tex->SetPixel(1, 0, {255, 255, 255, 10});
    auto* go = ZelqTest::MakeBox("Shape", canvas->transform(), {100, 100}, {100, 50});  // x 50..150
    auto* img = go->GetComponent<UI::Image>();
    img->SetSprite(Sprite::Create(tex));
    // Before a threshold is set, the nearly clear half takes the pointer like the rest of the
    // rect.
    EXPECT_EQ(EventSystem::RaycastAll({140, 100}).size(), 1u);
    img->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_EQ(EventSystem::RaycastAll({140, 100}).size(), 0u);
    EXPECT_EQ(EventSystem::RaycastAll({60, 100}).size(), 1u);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    auto* go = GameObject::CreateUI("Image");
    go->rectTransform()->SetSizeDelta({200, 100});
    auto* img = go->AddComponent<UI::Image>();
    img->SetSprite(Sprite::Create(Texture2D::Create(50, 50)));
    img->preserveAspect = true;
    // The largest square in 200 x 100 is 100 x 100, centred; without preserveAspect the rect would
    // start at x = -100.
    EXPECT_EQ(img->DrawingRect(), (Rect{-50, -50, 100, 100}));
    // Makes the rect 50 x 50, one unit for each texel of the sprite.
    img->SetNativeSize();
    EXPECT_EQ(go->rectTransform()->sizeDelta(), Vector2(50, 50));
}

TEST_F(ImageTest, BestFitTextChoosesTheLargestSizeThatFitsAndWrapsLongLines) {
    auto* go = GameObject::CreateUI("Text");
    go->rectTransform()->SetSizeDelta({200, 40});
    auto* t = go->AddComponent<Text>();
    // The text gets no font here, so the layouts below depend on the default one being found.
    ASSERT_TRUE(t->font());
    t->SetText("Привет, мир");
    t->resizeTextForBestFit = true;
    TextLayout l = t->ComputeLayout();
    ASSERT_EQ(l.lines.size(), 1u);
    // A size above 14 in a rect 40 high shows that best fit enlarges the text instead of only
    // shrinking it.
    EXPECT_GT(l.fontSize, 14);
    EXPECT_LE(l.height(), 40.01f);
    t->SetText("Привет, мир! Это длинная строка для проверки переноса");
    TextLayout wrapped = t->ComputeLayout();
    // Same rect, longer text: the size has to drop until the wrapped lines fit. The extra 0.01 in
    // the limits allows for float rounding.
    EXPECT_LT(wrapped.fontSize, l.fontSize);
    for (auto& line : wrapped.lines) EXPECT_LE(line.width, 200.01f);
    // With best fit off, fontSize counts again; at 14 the sentence needs at least three lines in a
    // width of 120. The preferred height is then that of the layout wrapped at the present width.
    t->resizeTextForBestFit = false;
    t->fontSize = 14;
    go->rectTransform()->SetSizeDelta({120, 200});
    TextLayout fixed = t->ComputeLayout();
    EXPECT_GT(fixed.lines.size(), 2u);
    EXPECT_FLOAT_EQ(t->preferredHeight(), fixed.height());
}
