/*
 * Counts quick taps, then swaps the current scene for a bare one that asks for a code and, when it
 * matches, builds the menu there. Control goes from Click to ShowAccessWindow, through the gate's
 * success callback to ShowWindow, and from there to BuildStep, which a small component calls once
 * a frame. The gate and the window live in one shared State, because their buttons keep raw
 * pointers to them. The build steps must run in order: the first creates the content rect the
 * others fill, the second copies the extension list they read. A running height passes through the
 * steps and places each section below the last.
 */
#include "engagement/hiddenmenu/HiddenInformation.h"

#include "engagement/hiddenmenu/TestHelper.h"
#include "engagement/review/InAppReview.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/system/SystemInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/coroutines/DelayedCallHandler.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq {
namespace {

constexpr const char* PROTOTYPE_VERSION = "7.11.0";

// The shared pointers are what keep the gate and the window alive after the functions that create
// them return. Neither is owned by its scene objects.
struct State {
    bool isOpened = false;
    std::shared_ptr<Utility::AccessGateWindow> gate;
    std::shared_ptr<HiddenWindow> window;
    Engine::Event<Engine::RectTransform*> onCreateGUI;
};
State& S() {
    // The function given here puts the state back to its start: it releases both windows and drops
    // the onCreateGUI listeners. A field added to State needs a line here too.
    static Engine::ClassWide<State> s([](State& state) {
        state.isOpened = false;
        state.gate.reset();
        state.window.reset();
        state.onCreateGUI.RemoveAllListeners();
    });
    return *s;
}

// Runs the window's build one step a frame, then stays as the window's anchor in its scene.
class HiddenWindowBuilder : public Engine::Component {
public:
    // Weak, so the component never prolongs the window's life. Once State lets the window go,
    // lock() gives null and Update does nothing. Calls after the last build step are harmless, as
    // BuildStep then just returns false.
    std::weak_ptr<HiddenWindow> window;
    void Update() override {
        if (auto w = window.lock()) w->BuildStep();
    }
};

}  // namespace

// ---- The tap gate -------------------------------------------------------------------------------

void HiddenInformation::OnPointerClick(Engine::UI::PointerEventData&) { Click(); }

// The time window starts at the first tap and later taps don't extend it. The count is raised
// before the comparison: the fifth tap gives 5 > 5, false, and the sixth gives 6 > 5, which opens
// the gate.
void HiddenInformation::Click() {
    if (!active) return;
    if (clicksInRow == 0) {
        // The delayed call may run after this object is gone, so it holds a Ref and checks it
        // rather than capturing `this`.
        Engine::Ref<HiddenInformation> self = this;
        m_Reset = DelayedCallHandler::Invoke(this, Engine::Action([self] {
                                                 if (auto* h = self.Get()) h->ClearCountClicks();
                                             }),
                                             CLICKS_WINDOW);
    }
    if (++clicksInRow > CLICKS_TO_OPEN) {
        // The pending reset is stopped and the count cleared before the scene changes. Otherwise
        // the old timer could wipe out a new series of taps halfway through.
        if (m_Reset) DelayedCallHandler::StopDelayedCall(m_Reset);
        m_Reset = {};
        clicksInRow = 0;
        ShowAccessWindow();
    }
}

// Runs when the time window ends without enough taps. With the count back at 0, the next tap
// starts a fresh timer.
void HiddenInformation::ClearCountClicks() {
    clicksInRow = 0;
    m_Reset = {};
}

bool HiddenInformation::isOpened() { return S().isOpened; }
Engine::Event<Engine::RectTransform*>& HiddenInformation::onCreateGUI() { return S().onCreateGUI; }

void HiddenInformation::RegisterDebugToggle() {
    Utility::HiddenMenuExtensions::Register(
        {Utility::HiddenMenuExtension::Utility, 100, "ZelqDebugExtensions.AddDebugToggleToHiddenMenu",
         [](Engine::RectTransform* parent) {
             // `parent` is the button row that CreateControllLines is filling. The toggle's state
             // is read when the row is built, so it shows the setting as it is at that moment.
             CanvasConstructor::AddToggle(parent, "Debug Zelq", Utility::ZelqDebugExtensions::DebugToggleShownOn(),
                                          CanvasConstructor::ToggleCallback([](CanvasConstructor::ChangeToggle*, bool on) {
                                              Utility::ZelqDebugExtensions::SetDebugToggle(on);
                                          }));
         }});
}

// The name of the old scene is copied before the unload starts, since it is needed later for the
// way back. The new scene is created and made active first, so the camera, the event system and
// the gate are set up with it as the active scene.
void HiddenInformation::ShowAccessWindow() {
    auto old = Engine::SceneManager::GetActiveScene();
    const std::string back = old.name();
    auto menu = Engine::SceneManager::CreateScene(SCENE_NAME);
    Engine::SceneManager::SetActiveScene(menu);
    (void)Engine::SceneManager::UnloadSceneAsync(old);

    // The new scene starts empty, so it needs its own camera to clear the background.
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->clearFlags = Engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = {140 / 255.0f, 57 / 255.0f, 57 / 255.0f, 1};
    CanvasConstructor::CreateEventSystemIfNotExist();

    // The code is read from the settings when the gate is made. The final `true` makes the gate
    // remove its canvas before ShowWindow creates the menu's canvas.
    S().gate = std::make_shared<Utility::AccessGateWindow>(
        ZelqSettings::settings().hidden_menu_code, [](const std::string& scene) { ShowWindow(scene); }, back, true);
}

// The builder gets a weak pointer, so the window has to be stored in State before this function
// returns. Without that it would be destroyed here and no build step would run.
void HiddenInformation::ShowWindow(const std::string& backToSceneName) {
    auto* canvas = CanvasConstructor::CreateSimpleCanvas();
    auto window = std::make_shared<HiddenWindow>(backToSceneName, canvas);
    window->baseObject->AddComponent<HiddenWindowBuilder>()->window = window;
    S().window = window;
    S().isOpened = true;
}

// ---- The access gate ----------------------------------------------------------------------------

namespace Utility {

AccessGateWindow::AccessGateWindow(std::string password, std::function<void(const std::string&)> onSuccess,
                                   std::string sceneOnCancel, bool destroyOnSuccess)
    : CanvasConstructor("AccessGate", CreateSimpleCanvas()),
      targetValue(std::move(password)),
      OnSuccess(std::move(onSuccess)),
      destroyWindowOnSuccses(destroyOnSuccess),
      returnToSceneOnCancel(std::move(sceneOnCancel)) {
    // The base rect's parent is the canvas made in the initializer list. It is kept because
    // destroying it removes the whole gate, not just the panel.
    m_Canvas = baseTran->parent() ? dynamic_cast<Engine::RectTransform*>(baseTran->parent()) : nullptr;
    // The panel spans 20% to 80% of the width and 25% to 65% of the height, so 60% by 40% of the
    // canvas.
    baseTran->SetAnchorMin({0.2f, 0.25f});
    baseTran->SetAnchorMax({0.8f, 0.65f});
    auto* group = AddVertical(baseTran);
    passwordInput = AddInputField(group);
    passwordInput->characterLimit = 4;
    // A PIN: digits only.
    Engine::UI::InputField* field = passwordInput;
    // Typing "1a2" leaves "12". The text is written back without notification, so the correction
    // doesn't call this listener again.
    passwordInput->onValueChanged.AddListener(Engine::Delegate<const std::string&>([field](const std::string& t) {
        std::string digits;
        for (char c : t)
            if (c >= '0' && c <= '9') digits += c;
        if (digits != t) field->SetTextWithoutNotify(digits);
    }));
    // Both buttons capture `this`, so the gate object must outlive them.
    AddButton(group, "Enter", Engine::Action([this] { CheckValidPassword(); }));
    AddButton(group, "Cancel", Engine::Action([this] { CancelGate(); }));
}

void AccessGateWindow::CheckValidPassword() {
    // An empty code (no setting) never opens the menu.
    if (!OnSuccess || targetValue.empty() || !passwordInput || passwordInput->text() != targetValue) return;
    // The callback and the scene name are copied to locals first, so the call at the end doesn't
    // depend on this object's members. The gate is taken down before the callback builds new UI.
    auto success = OnSuccess;
    const std::string scene = returnToSceneOnCancel;
    if (destroyWindowOnSuccses) DestroyWindow();
    success(scene);
}

// With no scene to return to, the gate just removes itself and leaves the current scene as it is.
void AccessGateWindow::CancelGate() {
    if (returnToSceneOnCancel.empty()) {
        DestroyWindow();
        return;
    }
    Engine::SceneManager::LoadScene(returnToSceneOnCancel);
}

// Clearing both pointers makes a second call do nothing, and makes CheckValidPassword return early
// once the input field is gone.
void AccessGateWindow::DestroyWindow() {
    if (m_Canvas) Engine::Destroy(m_Canvas->gameObject());
    m_Canvas = nullptr;
    passwordInput = nullptr;
}

}  // namespace Utility

// ---- The window ---------------------------------------------------------------------------------

HiddenWindow::HiddenWindow(std::string back, Engine::RectTransform* parent)
    : CanvasConstructor(HiddenInformation::SCENE_NAME, parent), backToSceneName(std::move(back)) {}

// The step number advances before the work is done, so a step that throws is not run again. As an
// example of the height: it starts at 0 + 5 = 5, three information lines add 90 to make 95, and a
// single control row adds 70 to make 165.
bool HiddenWindow::BuildStep() {
    switch (step++) {
        case 0:
            CreateMainContainer();
            contentHeight = safeAreaTopOffset + 5;
            return true;
        case 1:
            // The list is copied once and used for the rest of the window's life, including the
            // OnClosed calls. Extensions registered after this step don't appear in this window.
            extensions = Utility::HiddenMenuExtensions::Ordered();
            if (loadProgressRect) loadProgressRect->SetAnchorMax({0.4f, loadProgressRect->anchorMax().y});
            return true;
        case 2:
            contentHeight += CreateProjectInfoText(contentHeight);
            mainContentTran->SetSizeDelta({-rightScrollOffset, contentHeight});
            if (loadProgressRect) loadProgressRect->SetAnchorMax({0.5f, loadProgressRect->anchorMax().y});
            return true;
        case 3:
            contentHeight += CreateControllLines(contentHeight);
            mainContentTran->SetSizeDelta({-rightScrollOffset, contentHeight});
            if (loadProgressRect) loadProgressRect->SetAnchorMax({0.7f, loadProgressRect->anchorMax().y});
            return true;
        case 4:
            // Assigned, not added: unlike the two steps before, CreateControllBlocks returns the
            // new total height, counted from the top of the content.
            contentHeight = CreateControllBlocks(contentHeight);
            mainContentTran->SetSizeDelta({-rightScrollOffset, contentHeight});
            // The progress bar is a child of the overlay and goes with it, so both pointers are
            // cleared.
            if (loadingOverlay) Engine::Destroy(loadingOverlay);
            loadingOverlay = nullptr;
            loadProgressRect = nullptr;
            return false;
        default: return false;
    }
}

void HiddenWindow::CreateMainContainer() {
    auto* bg = baseObject->AddComponent<Engine::UI::Image>();
    bg->SetColor({0, 0.208f, 0.208f, 1});
    Engine::RectTransform* view = nullptr;
    mainContentTran = AddRectView(baseTran, 1000, view);
    view->SetAnchorMin({0, 0});
    view->SetAnchorMax({1, 1});
    view->SetSizeDelta({0, 0});
    // 12.5 is half of rightScrollOffset, the amount by which the later steps make this rect
    // narrower.
    mainContentTran->SetAnchoredPosition({-12.5f, 0});

    Engine::RectTransform* loading = nullptr;
    loadingOverlay = AddObject("Loading", baseTran, loading);
    loading->SetAnchorMin({0, 0});
    loading->SetAnchorMax({1, 1});
    loading->SetSizeDelta({0, 0});
    loadingOverlay->AddComponent<Engine::UI::Image>()->SetColor({0.6f, 0.6f, 0.6f, 0.7f});
    AddObject("Progress", loading, loadProgressRect);
    // The bar starts as 10% to 20% of the width. Later steps move its right edge to 40%, 50% and
    // 70% and keep the y anchor. Both y anchors are equal, so the size delta alone gives its
    // height.
    loadProgressRect->SetAnchorMin({0.1f, 0.5f});
    loadProgressRect->SetAnchorMax({0.2f, 0.5f});
    loadProgressRect->SetSizeDelta({0, singleControllLineHeight});
    loadProgressRect->gameObject()->AddComponent<Engine::UI::Image>()->SetColor({0.3f, 1, 0.3f, 1});
}

int HiddenWindow::AttachExtensions(Utility::HiddenMenuExtension kind,
                                   const std::function<void(const Utility::HiddenMenuEntry&)>& call) {
    int done = 0;
    for (const auto& e : extensions) {
        if (e.type != kind) continue;
        try {
            call(e);
            // Counted after the call, so an extension that throws adds nothing to the result.
            // CreateControllLines relies on this to reserve space just for the GUI lines that
            // succeeded.
            ++done;
        } catch (const std::exception& ex) {
            Engine::Log::Exception("Hidden menu attach " + std::to_string(static_cast<int>(kind)) +
                                   " extension failed. Target: " + e.target + " (" + ex.what() + ")");
        }
    }
    return done;
}

float HiddenWindow::CreateProjectInfoText(float top) {
    const auto system = Engine::System::QuerySystemInfo();
    std::string text =
        Engine::Application::identifier() + ": <b>" + Engine::Application::version() + "</b>\n" +
        "Zelq engine: <b>1</b> Prototype: <b>" + PROTOTYPE_VERSION + "</b>\nCore: " + std::to_string(system.processorCount) +
        "x" + std::to_string(system.processorFrequencyMHz) + "MHz " + system.operatingSystem +
        " RAM: " + std::to_string(system.systemMemoryMB) + "MB GPU: " + std::to_string(system.graphicsMemoryMB) + "MB\n";
    // These extensions get the text before its lines are counted, so a line they add to it also
    // makes the label 30 taller.
    AttachExtensions(Utility::HiddenMenuExtension::BuildInfo, [&](const Utility::HiddenMenuEntry& e) {
        if (e.info) e.info(text);
    });
    // The closing line break is dropped, or the count below would include an empty last line. The
    // built-in text then has two breaks, which makes three lines and a height of 90.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    infoText = text;
    int lines = 1;
    for (char c : text) lines += c == '\n';
    const float height = 30.0f * static_cast<float>(lines);
    auto* label = AddText(text, mainContentTran, height, top);
    label->SetColor({1, 1, 1, 1});
    return height;
}

// Returns the height it used, not the new total. `height` must grow with each row put into the
// group, because the next section is placed from it. With four to a row, five utility extensions
// make two extra rows: 3 rows, 210 high.
float HiddenWindow::CreateControllLines(float top) {
    auto* group = AddVertical(mainContentTran);
    group->SetAnchorMin({0, 1});
    group->SetAnchorMax({1, 1});
    group->SetPivot({0, 1});
    group->SetAnchoredPosition({0, -top});
    auto* first = AddHorizontal(group);
    rows = 1;
    AddButton(first, "Rate app", Engine::Action([] { Services::InAppReview::LaunchAfterCheck(); }));
    AddToggle(first, "Test Helper", TestHelper::Current() != nullptr,
              ToggleCallback([](ChangeToggle*, bool enabled) { ToggleTestHelper(enabled); }));
    AddButton(first, "Clear data", Engine::Action([] {
                  Engine::PlayerPrefs::DeleteAll();
                  Engine::PlayerPrefs::Save();
              }));
    // Captures `this`; the window stays valid through the pointer in State.
    AddButton(first, "Close", Engine::Action([this] { CloseWindow(); }));
    float height = singleControllLineHeight;

    // Portrait screens get 4 controls in a row, others 7. A square screen counts as the latter.
    const int perRow = Engine::Screen::height() > Engine::Screen::width() ? 4 : 7;
    int inRow = 0;
    Engine::RectTransform* row = nullptr;
    AttachExtensions(Utility::HiddenMenuExtension::Utility, [&](const Utility::HiddenMenuEntry& e) {
        // A row is created when an extension needs it, so no empty row appears when there are
        // none. The place is taken before the extension runs, so one that throws still uses it up.
        if (!row || inRow == perRow) {
            row = AddHorizontal(group);
            inRow = 0;
            ++rows;
            height += singleControllLineHeight;
        }
        ++inRow;
        if (e.method) e.method(row);
    });
    if (auto& gui = S().onCreateGUI; gui.Count() > 0) {
        try {
            gui.Invoke(group);
        } catch (const std::exception& ex) {
            Engine::Log::Exception(std::string("Hidden menu onCreateGUI failed (") + ex.what() + ")");
        }
        // Space is added for all listeners, even if one of them threw during the call.
        height += singleControllLineHeight * static_cast<float>(gui.Count());
    }
    height += singleControllLineHeight *
              static_cast<float>(AttachExtensions(Utility::HiddenMenuExtension::GUILine, [&](const Utility::HiddenMenuEntry& e) {
                  if (e.method) e.method(group);
              }));
    group->SetSizeDelta({0, height});
    return height;
}

float HiddenWindow::CreateControllBlocks(float top) {
    float height = top;
    AttachExtensions(Utility::HiddenMenuExtension::GUIBlock, [&](const Utility::HiddenMenuEntry& e) {
        // Each block gets the current bottom edge and returns the new one. From 165, a block
        // returning 265 makes the next start at 265. If a block throws, the assignment doesn't
        // happen and the next one starts at the same height.
        if (e.block) height = e.block(mainContentTran, height);
    });
    return height;
}

// Repeating a state is harmless: switching on keeps a helper that already exists, and switching
// off without one does nothing. The helper removes its own overlay in OnDestroy.
void HiddenWindow::ToggleTestHelper(bool enabled) {
    if (enabled) {
        if (!TestHelper::Current()) ServiceContainer::AddComponent<TestHelper>();
    } else if (auto* helper = TestHelper::Current()) {
        Engine::Destroy(helper);
    }
}

void HiddenWindow::CloseWindow() {
    // The closing hooks run before the scene load is requested, and one that fails with a standard
    // exception doesn't stop the return.
    AttachExtensions(Utility::HiddenMenuExtension::OnClosed, [](const Utility::HiddenMenuEntry& e) {
        if (e.closed) e.closed();
    });
    auto op = Engine::SceneManager::LoadSceneAsync(backToSceneName);
    (void)op;
}

}  // namespace Zelq
