// Every registered scene, opened as the program opens it, headless, at 16:9 (1920×1080), at 5:4
// (1280×1024) and in a window taller than wide (810×1080). Each picture goes to the build tree's
// shots folder for a person to look at (`make shots`). A scene fails when its picture is mostly
// one colour (unfinished art, or a cover left up) or when a control it shows lies outside the
// window. The overlays (well done, dialogs, the parental gate, the toast) are shot over a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/StartupOrder.h"
#include "content/templates/ShellTemplates.h"
#include "content/ContentRegistry.h"
#include "engagement/ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/warnings/ServiceMessage.h"
#include "framework/warnings/WarningPanel.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/gate/ParentalGate.h"
#include "support/ProgramTest.h"

namespace {

struct Size {
    int w, h;
};
constexpr Size SIZES[] = {{1920, 1080}, {1280, 1024}, {810, 1080}};

struct Case {
    std::string scene;
    Size size;
};

std::string CaseName(const Case& c) { return c.scene + "_" + std::to_string(c.size.w) + "x" + std::to_string(c.size.h); }
void PrintTo(const Case& c, std::ostream* os) { *os << CaseName(c); }

// The scenes the program registers, read from the registry itself so new scenes are covered.
std::vector<Case> Cases() {
    Content::RegisterScenes();
    std::vector<Case> cases;
    for (int i = 0; i < Engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        const std::string name = Engine::SceneManager::NameOfBuildIndex(i);
        if (name == "InitScene") continue;  // it only hands over to the first scene
        for (Size s : SIZES) cases.push_back({name, s});
    }
    return cases;
}

std::filesystem::path ShotsFolder() {
    std::filesystem::path dir = ZELQ_SHOTS_DIR;
    std::filesystem::create_directories(dir);
    return dir;
}

// The share of the picture in its most common colour (channels to 32 levels).
float DominantShare(const Engine::Image& img) {
    std::map<uint32_t, int> counts;
    for (auto c : img.pixels) ++counts[(uint32_t(c.r >> 3) << 10) | (uint32_t(c.g >> 3) << 5) | uint32_t(c.b >> 3)];
    int most = 0;
    for (auto& [colour, n] : counts) most = std::max(most, n);
    return img.pixels.empty() ? 1.0f : static_cast<float>(most) / static_cast<float>(img.pixels.size());
}

bool InsideScrollView(Engine::GameObject* go) {
    for (auto* t = go->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Engine::UI::ScrollRect>()) return true;
    return false;
}

// Controls a child could touch now whose rect is not wholly inside the window. Rows in a scroll
// view run past the window on purpose.
std::vector<std::string> ControlsOutside(int w, int h) {
    std::vector<Engine::Scene> scenes{Engine::SceneManager::PersistentScene()};
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i) scenes.push_back(Engine::SceneManager::GetSceneAt(i));
    std::vector<std::string> out;
    for (auto& scene : scenes)
        for (auto* root : scene.GetRootGameObjects())
            for (auto* control : root->GetComponentsInChildren<Engine::UI::Selectable>()) {
                if (!control->isActiveAndEnabled() || !control->IsInteractable() || InsideScrollView(control->gameObject()))
                    continue;
                if (Engine::UI::CanvasGroup::EffectiveAlpha(control->gameObject()) <= 0.01f) continue;
                auto* rt = control->gameObject()->rectTransform();
                auto* canvas = control->gameObject()->GetComponentInParent<Engine::UI::Canvas>();
                if (!rt || !canvas || !canvas->isActiveAndEnabled() ||
                    canvas->renderMode() != Engine::UI::RenderMode::ScreenSpaceOverlay)
                    continue;
                Engine::Vector3 c[4];
                rt->GetWorldCorners(c);
                constexpr float SLACK = 1.0f;  // rounding
                for (auto& p : c)
                    if (p.x < -SLACK || p.y < -SLACK || p.x > static_cast<float>(w) + SLACK ||
                        p.y > static_cast<float>(h) + SLACK) {
                        out.push_back(control->gameObject()->name() + " at " + std::to_string(static_cast<int>(p.x)) + "," +
                                      std::to_string(static_cast<int>(p.y)));
                        break;
                    }
            }
    return out;
}

class SceneShots : public ZelqTest::ProgramTest, public ::testing::WithParamInterface<Case> {
protected:
    void Start(const std::string& firstScene) {
        const Size s = GetParam().size;
        OpenWindow(s.w, s.h);
        App::StartContent(firstScene);
    }
    bool Open(const std::string& scene) {
        Start(scene);
        const bool opened = StepUntil([&] { return Engine::SceneManager::GetActiveScene().name() == scene; }, 600);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
        return opened;
    }
    // Saves the picture and checks it.
    void Check(const std::string& name) {
        const Size s = GetParam().size;
        Engine::Image shot = m_Backend->ReadPixels();
        Engine::SaveImageFile(ShotsFolder() / (name + ".png"), shot);
        // A window taller than wide shows more of the background around the same scene; there only
        // the controls are checked.
        if (s.w >= s.h) {
            EXPECT_LT(DominantShare(shot), 0.72f) << name << ": the picture is mostly one colour";
        }
        auto outside = ControlsOutside(s.w, s.h);
        EXPECT_TRUE(outside.empty()) << name << ": a control outside the window: " << outside.front();
    }
};

class Scene : public SceneShots {};

TEST_P(Scene, LooksFinishedAndKeepsItsControlsInTheWindow) {
    const Case& c = GetParam();
    ASSERT_TRUE(Open(c.scene)) << c.scene << " did not open";
    // Scenes open with a little animation; the boot screen leads on by itself after a while.
    StepFrames(c.scene == "Boot" ? 60 : 90);
    Check(CaseName(c));
}

INSTANTIATE_TEST_SUITE_P(Registered, Scene, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return CaseName(info.param); });

// The overlays and moments a scene's first picture does not show, each over the scene it comes in.
struct Moment {
    const char* name;
    const char* scene;
    std::function<void()> show;
    int frames;  // after showing, for its animation to settle
};

void PressEscape() {
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
}

const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments{
        {"WellDone", "PlayKitDemo",
         [] {
             Congratulation::ActivateContinueButton([] {});
             Congratulation::Show();
         },
         150},
        {"Paused", "PlayKitDemo", PressEscape, 40},
        {"AskToQuit", "MainMenu", PressEscape, 40},
        {"NoConnection", "FunGamesMenu", [] { Zelq::WarningPanel::ShowNoConnection(false, false); }, 40},
        {"PleaseWait", "FunGamesMenu", [] { Zelq::WarningPanel::ShowPleaseWait(false, false); }, 40},
        {"ParentGate", "FunGamesMenu",
         [] {
             auto* canvas = Engine::GameObject::Find("Canvas");
             auto* root = Engine::Resources::Instantiate(Content::Templates::PARENT_GATE_TEMPLATE, canvas->transform());
             root->GetComponent<ParentCheckPopup>()->Show();
         },
         40},
        {"Toast", "FunGamesMenu", [] { Zelq::ServiceMessage::Show("The pictures are on their way", 5); }, 40},
        {"IntroMidway", "MenuCutScene", [] {}, 220},
        // The ads stand-in's banner, made at once instead of 5 s after start; it loads in 2 s.
        {"Banner", "FunGamesMenu", [] { Zelq::ADS::AdsManager::CreateManager(); }, 150},
    };
    return moments;
}

class Overlay : public SceneShots {};

TEST_P(Overlay, LooksFinishedAndKeepsItsControlsInTheWindow) {
    const Case& c = GetParam();
    const auto& moments = Moments();
    const auto m = std::find_if(moments.begin(), moments.end(), [&](const Moment& x) { return c.scene == x.name; });
    ASSERT_NE(m, moments.end());
    ASSERT_TRUE(Open(m->scene)) << m->scene << " did not open";
    StepFrames(30);
    m->show();
    StepFrames(m->frames);
    Check(CaseName(c));
}

std::vector<Case> MomentCases() {
    std::vector<Case> v;
    for (const Moment& m : Moments())
        for (Size s : SIZES) v.push_back({m.name, s});
    return v;
}
INSTANTIATE_TEST_SUITE_P(Shots, Overlay, ::testing::ValuesIn(MomentCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return CaseName(info.param); });

// Where the layout must not drift: the games menu's row and corner button, and the play-kit
// demo's star, place and corner buttons, against stored pictures (ZELQ_WRITE_GOLDEN=1 writes them;
// look at them before committing). Small differences of a drawing library are allowed.
class Golden : public SceneShots {};

TEST_P(Golden, KeepsItsLayout) {
    const Case& c = GetParam();
    ASSERT_TRUE(Open(c.scene));
    StepFrames(240);  // the games menu's first-visit slide is over
    const Engine::Image shot = m_Backend->ReadPixels();
    const auto path = std::filesystem::path(ZELQ_TEST_SOURCES) / "app" / "golden" / (CaseName(c) + ".png");
    if (std::getenv("ZELQ_WRITE_GOLDEN")) {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Engine::SaveImageFile(path, shot));
        GTEST_SKIP() << "wrote " << path;
    }
    auto stored = Engine::LoadImageFile(path);
    ASSERT_TRUE(stored) << "no stored picture " << path;
    ASSERT_EQ(stored->width, shot.width);
    ASSERT_EQ(stored->height, shot.height);
    int off = 0;
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        const Engine::Color32 a = shot.pixels[i], b = stored->pixels[i];
        off += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24;
    }
    EXPECT_LE(off, static_cast<int>(shot.pixels.size() / 100)) << CaseName(c) << ": the picture moved";
}

INSTANTIATE_TEST_SUITE_P(Stored, Golden, ::testing::Values(Case{"FunGamesMenu", {640, 360}}, Case{"PlayKitDemo", {640, 360}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return CaseName(info.param); });

}  // namespace
