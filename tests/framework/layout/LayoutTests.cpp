/*
 * Checks the code that adapts a scene to its screen: the camera size fitted to the aspect ratio,
 * objects placed by world edges, UI anchors that follow the safe area, and the quality menu.
 * Layout tests first set a screen size and, where needed, a safe-area override, then activate a
 * component or call its static calculation and compare with numbers worked out by hand. The
 * quality tests set the level names before the menu is activated, browse with taps, and treat
 * deactivating the menu as closing it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/layout/Alignment.h"
#include "framework/layout/Linker.h"
#include "framework/layout/QualitySettings.h"
#include "framework/layout/QualitySettingsMenu.h"
#include "framework/layout/SafeArea.h"
#include "framework/layout/SafeAreaAlignment.h"
#include "framework/layout/SafeAreaContainer.h"
#include "framework/layout/SmartAspectRatio.h"
#include "support/EngineTest.h"

using Engine::Vector2;
using Engine::Vector3;
using Zelq::Alignment;
using Zelq::SmartAspectRatio;
using Zelq::Utility::SafeAreaAlignment;
using Zelq::Utility::SafeAreaContainer;

namespace {
class Layout : public ZelqTest::EngineTest {
protected:
    // A main camera at (2, 1, -10) showing 10 units of height; on a 200 x 100 screen it shows
    // x -8..12 and y -4..6.
    Engine::Camera* MakeCamera(float size = 5) {
        auto* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({2, 1, -10});
        auto* cam = go->AddComponent<Engine::Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};
// Each axis is compared separately within 1e-4, since the positions come from float arithmetic;
// the label tells which case failed.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

TEST(SmartAspect, SizeForAspectCompensatesByTheFraction) {
    // The fraction moves the divisor from c to a. 0 divides by c and leaves 5, 2 divides by a and
    // gives 5 * 1.778 / 1.333 = 6.67, and 1 divides by the midpoint 1.556 and gives 5.71.
    const float c = 16.0f / 9.0f, a = 4.0f / 3.0f;
    EXPECT_FLOAT_EQ(SmartAspectRatio::SizeForAspect(5, a, 0, c), 5 * c / c);
    EXPECT_FLOAT_EQ(SmartAspectRatio::SizeForAspect(5, a, 2, c), 5 * c / a);
    EXPECT_FLOAT_EQ(SmartAspectRatio::SizeForAspect(5, a, 1, c), 5 * c / ((c - a) * 0.5f + a));
}

TEST_F(Layout, SmartAspectRatioFitsTheCameraOnceAndRemovesItself) {
    struct Row {
        int w, h;
        float fraction;  // of the chosen entry; -1 none chosen
        // Whether the component is still on the object after one frame. Only the design ratio
        // keeps it.
        bool stays;
    };
    const std::vector<Row> rows{
        {1920, 1080, 0, true},    // the design ratio: nothing to do
        {2340, 1080, 1, false},   // 2.17: wider than 13:6 (2.16)
        {2160, 1080, 1, false},   // 2.0 equals 18:9
        {1920, 1200, 2, false},   // 1.6 equals 16:10
        {1024, 768, 1, false},    // 1.33 equals 4:3 truncated
        {1000, 1000, -1, false},  // portrait compares 1.0 with every ratio: none fits
        {1080, 1920, 0, false},   // portrait 16:9 against the portrait design ratio 9:16
    };
    for (const Row& row : rows) {
        Engine::Screen::SetSize(row.w, row.h);
        auto* go = Engine::GameObject::Create("Cam");
        go->SetActive(false);
        auto* cam = go->AddComponent<Engine::Camera>();
        cam->orthographicSize = 5;
        go->AddComponent<Zelq::Linker::SmartAspectRatio>();
        go->SetActive(true);
        StepFrames(1);
        // The comparison is strict, so a square screen counts as portrait and is measured against
        // 9:16.
        const bool landscape = row.h < row.w;
        const float c = landscape ? 16.0f / 9.0f : 9.0f / 16.0f;
        // Fractions 0 and -1 both leave the size at 5. For 1920 x 1200 the aspect is 1.6 and the
        // fraction 2, so 5 * 1.778 / 1.6 = 5.56 is expected.
        const float expected = row.fraction <= 0 ? 5.0f : SmartAspectRatio::SizeForAspect(5, cam->aspect(), row.fraction, c);
        EXPECT_FLOAT_EQ(cam->orthographicSize, expected) << row.w << "x" << row.h;
        EXPECT_EQ(go->GetComponent<SmartAspectRatio>() != nullptr, row.stays) << row.w << "x" << row.h;
        // Destroyed at once, so the next row starts without this row's camera.
        Engine::DestroyImmediate(go);
    }
}

TEST_F(Layout, AlignmentPlacesAtEdgesCentreAndRelativePoints) {
    Engine::Screen::SetSize(200, 100);
    Engine::Camera* cam = MakeCamera();
    using H = Alignment::hAlignment;
    using V = Alignment::vAlignment;
    struct Row {
        H h;
        V v;
        float dx, dy;
        Vector3 expected;
    };
    // The start lies far outside the view, so an axis left alone is easy to tell from a placed
    // one; z must stay 7 throughout.
    const Vector3 start{100, 100, 7};
    // The view spans x -8..12 and y -4..6 around (2, 1). Edges add the offset in world units: -8 +
    // 1 = -7 and 6 - 1 = 5. Relative alignment scales it by half the view: 2 + 0.5 * 10 = 7 and 1
    // - 1 * 5 = -4.
    const std::vector<Row> rows{
        {H::left, V::top, 1, -1, {-7, 5, 7}},
        {H::right, V::bottom, -1, 1, {11, -3, 7}},
        {H::center, V::center, 0.5f, 0.5f, {2.5f, 1.5f, 7}},
        {H::centerRelative, V::centerRelative, 0.5f, -1, {7, -4, 7}},
        {H::none, V::top, 3, 0, {100, 6, 7}},
        {H::left, V::none, 0, 3, {-8, 100, 7}},
    };
    for (const Row& row : rows) {
        ExpectNear(Alignment::CalculatePosition(start, cam, row.h, row.v, row.dx, row.dy), row.expected, "position");
        // An axis set to none ignores its offset, as the 3 in those rows shows, so there is no
        // offset to recover.
        if (row.h == H::none || row.v == V::none) continue;
        const Vector2 back = Alignment::CalculateOffsetForPosition(row.expected, cam, row.h, row.v);
        EXPECT_NEAR(back.x, row.dx, 1e-4f) << "the offsets invert the placement";
        EXPECT_NEAR(back.y, row.dy, 1e-4f);
    }
    EXPECT_EQ(Alignment::CalculateOffsetForPosition({50, 50, 0}, cam, H::none, V::none), (Vector2{0, 0}));
}

TEST_F(Layout, AlignmentAppliesWhenCreatedOrAtFirstRunAndKeepsItsPlaceInProportion) {
    Engine::Screen::SetSize(200, 100);
    MakeCamera();
    auto* go = Engine::GameObject::Create("Pinned");
    go->SetActive(false);
    auto* a = go->AddComponent<Alignment>();
    a->hAlign = Alignment::hAlignment::right;
    a->vAlign = Alignment::vAlignment::top;
    a->xOffset = -1;
    go->SetActive(true);
    ExpectNear(go->transform()->position(), {11, 6, 0}, "at creation");

    go->transform()->SetPosition({7, 3.5f, 0});
    // Turns the current place into fractions of half the view: (7 - 2) / 10 = 0.5 and (3.5 - 1) /
    // 5 = 0.5. The alignment changes to relative with it, or the offsets would be read as world
    // units.
    a->GetRelativePosition();
    EXPECT_EQ(a->hAlign, Alignment::hAlignment::centerRelative);
    EXPECT_FLOAT_EQ(a->xOffset, 0.5f);
    EXPECT_FLOAT_EQ(a->yOffset, 0.5f);
    Engine::Screen::SetSize(400, 100);  // twice as wide: x -18..22
    // Half the width is now 20, so x becomes 2 + 0.5 * 20 = 12, while the unchanged height keeps y
    // at 3.5.
    a->SetAlignment();
    ExpectNear(go->transform()->position(), {12, 3.5f, 0}, "half-way to the right edge again");
}

TEST_F(Layout, SafeAreaAlignmentMeasuresFromTheSafeAreaOrTheScreen) {
    Engine::Screen::SetSize(200, 100);
    Engine::Camera* cam = MakeCamera();
    // 200 pixels cover 20 units, so 10 pixels make one unit. The area's pixels x 20..180 and y
    // 10..90 become world x -6..10 and y -3..5.
    Zelq::Utility::SetSafeAreaOverride(Engine::Rect{20, 10, 160, 80});
    ExpectNear(SafeAreaContainer::MinSafeAreaWorld(), {-6, -3, -10}, "safe min");
    ExpectNear(SafeAreaContainer::MaxSafeAreaWorld(), {10, 5, -10}, "safe max");
    EXPECT_FLOAT_EQ(SafeAreaContainer::left(), -6);
    EXPECT_FLOAT_EQ(SafeAreaContainer::top(), 5);
    using H = SafeAreaAlignment::hAlignment;
    using V = SafeAreaAlignment::vAlignment;
    struct Row {
        H h;
        V v;
        bool safe;
        Vector3 expected;
    };
    // All rows use the offsets (1, -1). Left and top give -6 + 1 = -5 and 5 - 1 = 4 in the safe
    // area, but -8 + 1 = -7 and 6 - 1 = 5 on the whole screen.
    const std::vector<Row> rows{
        {H::left, V::top, true, {-5, 4, 1}},      {H::left, V::top, false, {-7, 5, 1}},
        {H::right, V::bottom, true, {11, -4, 1}}, {H::right, V::bottom, false, {13, -5, 1}},
        {H::center, V::center, true, {3, 0, 1}},  {H::none, V::none, true, {50, 50, 1}},
    };
    for (const Row& row : rows)
        ExpectNear(SafeAreaAlignment::CalculatePosition({50, 50, 1}, cam, row.h, row.v, 1, -1, row.safe), row.expected,
                   "safe-area placement");
    // The override is still set. Measured from the safe area the result would be (-1, 0), not (1,
    // -1).
    const Vector2 offsets = SafeAreaAlignment::CalculateOffsetForPosition({-7, 5, 0}, cam, H::left, V::top);
    EXPECT_EQ(offsets, (Vector2{1, -1})) << "offsets always measure against the whole screen";
}

TEST_F(Layout, SafeAreaContainerAnchorsFollowTheSafeArea) {
    Engine::Screen::SetSize(200, 100);
    struct Row {
        Engine::Rect safe;
        bool ignoreX, ignoreY;
        Vector2 min, max;
    };
    // Anchors are the area's edges as fractions of the screen: 20 / 200 = 0.1 and (20 + 160) / 200
    // = 0.9. An ignored axis spans the full 0..1.
    const std::vector<Row> rows{
        {{0, 0, 200, 100}, false, false, {0, 0}, {1, 1}},       {{20, 10, 160, 80}, false, false, {0.1f, 0.1f}, {0.9f, 0.9f}},
        {{20, 10, 160, 80}, true, false, {0, 0.1f}, {1, 0.9f}}, {{20, 10, 160, 80}, false, true, {0.1f, 0}, {0.9f, 1}},
        {{50, 0, 150, 100}, false, false, {0.25f, 0}, {1, 1}},
    };
    for (const Row& row : rows) {
        Zelq::Utility::SetSafeAreaOverride(row.safe);
        auto* go = Engine::GameObject::CreateUI("Safe");
        go->SetActive(false);
        auto* c = go->AddComponent<SafeAreaContainer>();
        c->ignoreX = row.ignoreX;
        c->ignoreY = row.ignoreY;
        // A size other than zero, so that a refit which touched the offsets would be noticed.
        go->rectTransform()->SetSizeDelta({4, 4});
        go->SetActive(true);
        auto* rt = go->rectTransform();
        EXPECT_NEAR(rt->anchorMin().x, row.min.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMin().y, row.min.y, 1e-5f);
        EXPECT_NEAR(rt->anchorMax().x, row.max.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMax().y, row.max.y, 1e-5f);
        EXPECT_EQ(rt->sizeDelta(), (Vector2{4, 4})) << "offsets stay";
        Engine::DestroyImmediate(go);
    }
}

TEST_F(Layout, SafeAreaContainerRefitsOnlyOnChangeAndWaitsForAScreen) {
    Engine::Screen::SetSize(200, 100);
    Zelq::Utility::SetSafeAreaOverride(Engine::Rect{20, 10, 160, 80});
    auto* go = Engine::GameObject::CreateUI("Safe");
    go->AddComponent<SafeAreaContainer>();
    auto* rt = go->rectTransform();
    rt->SetAnchorMin({0.3f, 0.3f});  // changed by hand: kept while the safe area stays
    StepFrames(1);
    EXPECT_EQ(rt->anchorMin(), (Vector2{0.3f, 0.3f}));

    // A new area triggers a refit that replaces the anchors set by hand; its right edge is at 100
    // / 200 = 0.5.
    Zelq::Utility::SetSafeAreaOverride(Engine::Rect{0, 0, 100, 100});
    StepFrames(1);
    EXPECT_EQ(rt->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (Vector2{0.5f, 1}));

    Engine::Screen::SetSize(0, 0);
    auto* other = Engine::GameObject::CreateUI("Other")->rectTransform();
    // With a 0 x 0 screen there is nothing to divide by, so the anchors must stay. This object has
    // no SafeAreaContainer of its own, so the later refit has to come from this request being
    // remembered.
    SafeAreaContainer::Refresh(other, false, false);
    EXPECT_EQ(other->anchorMax(), (Vector2{0.5f, 0.5f})) << "no screen yet: nothing changes";
    Engine::Screen::SetSize(200, 100);
    StepFrames(1);
    EXPECT_EQ(other->anchorMax(), (Vector2{0.5f, 1})) << "tried again on the next frame";
}

TEST_F(Layout, SafeAreaContainerWithoutRectLogsAndStaysInert) {
    // Made with Create and not CreateUI, so it has no RectTransform.
    auto* go = Engine::GameObject::Create("Plain");
    go->AddComponent<SafeAreaContainer>();
    EXPECT_TRUE(Logs().Contains("Cannot apply safe area - no RectTransform found on Plain"));
    // No check follows: the test passes if the per-frame updates get through without a rect.
    StepFrames(2);
}

namespace {
// Wires a menu to a bar, a label and two click handlers, none of which the rig owns. The
// constructor leaves the root inactive; a test activates it when the menu should read and show the
// level.
struct MenuRig {
    Engine::GameObject* go;
    Zelq::QualitySettingsMenu* menu;
    Engine::RectTransform* fill;
    Engine::UI::Text* name;
    Zelq::PointerClickHandler* up;
    Zelq::PointerClickHandler* down;
    MenuRig() {
        go = Engine::GameObject::CreateUI("Quality");
        go->SetActive(false);
        fill = Engine::GameObject::CreateUI("Fill", go->transform())->rectTransform();
        name = Engine::GameObject::CreateUI("Name", go->transform())->AddComponent<Engine::UI::Text>();
        up = Engine::GameObject::CreateUI("Up", go->transform())->AddComponent<Zelq::Linker::PointerClickHandler>();
        down = Engine::GameObject::CreateUI("Down", go->transform())->AddComponent<Zelq::Linker::PointerClickHandler>();
        menu = go->AddComponent<Zelq::QualitySettingsMenu>();
        menu->fillProgress = fill;
        menu->levelName = name;
        menu->increaseLevel = up;
        menu->decreaseLevel = down;
    }
    // Calls the handler directly, so neither positions nor hit testing matter.
    static void Tap(Zelq::PointerClickHandler* h) {
        Engine::UI::PointerEventData e;
        h->OnPointerClick(e);
    }
};
}  // namespace

TEST_F(Layout, QualityMenuPreviewsWhileBrowsingAndAppliesWhenClosed) {
    Zelq::QualitySettings::SetNames({"Low", "Medium", "High"});
    Zelq::QualitySettings::SetQualityLevel(1);
    MenuRig rig;
    rig.go->SetActive(true);
    // levelCount is the highest index, not the number of names: three names give 2. Level 1
    // therefore fills 1 / 2 = 0.5 of the bar.
    EXPECT_EQ(rig.menu->levelCount, 2);
    EXPECT_EQ(rig.name->text(), "Medium");
    EXPECT_FLOAT_EQ(rig.fill->anchorMax().x, 0.5f);

    MenuRig::Tap(rig.up);
    // The first tap already reached level 2, so this one must change nothing.
    MenuRig::Tap(rig.up);
    EXPECT_EQ(rig.menu->targetLevel, 2) << "stops at the highest level";
    EXPECT_EQ(rig.name->text(), "High");
    EXPECT_FLOAT_EQ(rig.fill->anchorMax().x, 1.0f);
    EXPECT_EQ(rig.fill->anchorMax().y, 1.0f);
    // The choice is stored while browsing, before it is applied. The default of -1 would show a
    // missing entry.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("QualitySettingsLevel", -1), 2);
    EXPECT_EQ(Zelq::QualitySettings::GetQualityLevel(), 1) << "only a preview until the menu closes";

    // Deactivating counts as closing: the previewed level is applied, this time with the expensive
    // changes.
    rig.go->SetActive(false);
    EXPECT_EQ(Zelq::QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(Zelq::QualitySettings::lastAppliedExpensiveChanges());

    // Called directly because the menu is inactive now. Four steps down from 2 would pass below 0
    // without the limit.
    for (int i = 0; i < 4; ++i) rig.menu->DecreseLevel();
    EXPECT_EQ(rig.menu->targetLevel, 0) << "stops at the lowest level";
}

TEST_F(Layout, QualityMenuRestoresTheStoredLevelCheaplyWhenCreated) {
    Zelq::QualitySettings::SetNames({"Low", "Medium", "High"});
    Zelq::QualitySettings::SetQualityLevel(2);
    // The stored 0 differs from the active level 2, so the checks show that the stored one wins,
    // and that restoring it leaves out the expensive changes.
    Engine::PlayerPrefs::SetInt("QualitySettingsLevel", 0);
    MenuRig rig;
    rig.go->SetActive(true);
    EXPECT_EQ(Zelq::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(Zelq::QualitySettings::lastAppliedExpensiveChanges());
    EXPECT_EQ(rig.name->text(), "Low");
}

TEST_F(Layout, QualityMenuWithASingleLevelShowsAFullBar) {
    Zelq::QualitySettings::SetNames({"Only"});
    MenuRig rig;
    rig.go->SetActive(true);
    // With one name the highest index is 0, so the bar's share would be 0 / 0; a full bar is
    // expected instead. Taps either way must stay at level 0.
    EXPECT_EQ(rig.menu->levelCount, 0);
    EXPECT_FLOAT_EQ(rig.fill->anchorMax().x, 1.0f);
    MenuRig::Tap(rig.up);
    MenuRig::Tap(rig.down);
    EXPECT_EQ(rig.menu->targetLevel, 0);
    EXPECT_EQ(rig.name->text(), "Only");
}
