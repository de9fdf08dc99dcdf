/*
 * Draws a test overlay on its own canvas and keeps it in step with the fields of one component.
 * Log entries from any thread wait in a locked list. LateUpdate moves them into the error text,
 * handles dragging, samples the frame rate about once a second and then calls Layout, which
 * derives the place and visibility of the controls from the state. Button and slider handlers
 * change that state and call Layout themselves, so the result shows at once. Enabling and
 * disabling attach and detach the listeners, while the canvas is built once and lasts until the
 * component is destroyed.
 */
#include "engagement/hiddenmenu/TestHelper.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <sstream>

#include "audio/core/AudioControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/system/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/gui/CanvasConstructor.h"

namespace Zelq {
namespace {
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

// Counts non-empty stack lines; blank ones are skipped without using up the limit.
constexpr int STACK_LINES = 3;
// Above the service canvas, so the overlay covers every dialog as well.
constexpr int OVERLAY_ORDER = 32767;

// Set in OnEnable and cleared in OnDestroy, not in OnDisable, so a helper that is merely disabled
// still counts as present and no second one is added.
Engine::Ref<TestHelper>& Live() {
    static Engine::ClassWide<Engine::Ref<TestHelper>> live;
    return *live;
}

// The texts carry the developer markup (<b>, <color=...>); the text renderer draws none, so it
// is left out of what is shown.
std::string WithoutMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            // A '<' with no '>' after it gives an empty tag and is kept as plain text, as are tags
            // not listed here. So "<b>Main</b>" becomes "Main", while "<init>" stays.
            const auto end = text.find('>', i);
            const std::string tag = end == std::string::npos ? "" : text.substr(i + 1, end - i - 1);
            if (tag == "b" || tag == "/b" || tag == "/color" || tag.rfind("color=", 0) == 0) {
                // Jumps to the '>', and the loop's own increment then steps past it.
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Places `rt` at a rectangle given from the top left of the screen, in pixels.
void Place(RectTransform* rt, const Rect& r) {
    if (!rt) return;
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    // The anchor is the top left corner and y grows upwards there, so a rectangle 200 pixels down
    // gets y = -200.
    rt->SetAnchoredPosition({r.x, -r.y});
    rt->SetSizeDelta({r.width, r.height});
}

// Passes null through, which Place accepts.
RectTransform* RectOf(Engine::Component* c) { return c ? c->gameObject()->rectTransform() : nullptr; }

// The position and size given here are placeholders; Layout or OpenErrorsLog sets the real ones.
// Labels ignore taps, so a tap on the error text reaches the button behind it that closes the
// list.
Engine::UI::Text* Label(RectTransform* parent, const std::string& name, Engine::Color colour) {
    auto* text = CanvasConstructor::AddText(parent, {0, 1, 0, 1}, {0, 0, 10, 10}, 0, 1);
    text->gameObject()->SetName(name);
    text->SetColor(colour);
    text->alignment = Engine::UI::TextAnchor::UpperLeft;
    text->raycastTarget = false;
    return text;
}
}  // namespace

TestHelper* TestHelper::Current() { return Live().Get(); }

// Everything attached here has to be detached in OnDisable, since the callbacks refer to this
// object. The rectangles are also reset, so the button returns to its first place after being
// disabled and enabled again.
void TestHelper::OnEnable() {
    Live() = this;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    maxLogLineCount = height > width ? 55 : 110;
    // Using the longer and shorter side gives the same button size in both orientations. At 1920
    // by 1080 it is 124.8 by 64.8 pixels and starts at (19.2, 540).
    mainBtnRect = {0.01f * width, 0.5f * height, 0.065f * std::max(width, height), 0.06f * std::min(width, height)};
    systemInfoRect = {5, 0, width / 2, height / 2};
    m_LogListener = Engine::Log::AddListener([this](const Engine::LogEntry& e) { HandleLog(e.message, e.stackTrace, e.type); });
    // The delegate is stored because OnDisable needs the same one to remove it from the event.
    m_AdVisibility = Engine::Delegate<bool>::Bind(this, &TestHelper::OnAdVisibility, "TestHelper");
    ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged() += m_AdVisibility;
    // The current scene was loaded at an unknown earlier time, so its seconds are counted from
    // here until the next scene load sets a new start.
    m_SceneLoadedAt = Engine::Time::realtimeSinceStartup();
    m_SceneLoaded = Engine::SceneManager::sceneLoaded().Subscribe(
        [this](Engine::Scene, Engine::LoadSceneMode) { m_SceneLoadedAt = Engine::Time::realtimeSinceStartup(); });
    if (!m_Overlay) BuildOverlay();
    if (auto* overlay = m_Overlay.Get()) overlay->SetActive(true);
    // Makes the next LateUpdate take a sample at once instead of waiting a second.
    m_NextUpdateTime = 0;
    Layout();
}

// The overlay is just hidden, so its controls can be reused when the component is enabled again.
void TestHelper::OnDisable() {
    if (m_LogListener) Engine::Log::RemoveListener(m_LogListener);
    m_LogListener = 0;
    ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged() -= m_AdVisibility;
    m_SceneLoaded = {};
    if (auto* overlay = m_Overlay.Get()) overlay->SetActive(false);
}

// The canvas is a separate object that survives scene loads, so it must be destroyed explicitly.
// The comparison keeps a newer helper from being cleared by the end of an older one.
void TestHelper::OnDestroy() {
    if (auto* overlay = m_Overlay.Get()) Engine::Destroy(overlay);
    if (Live().Get() == this) Live() = nullptr;
}

void TestHelper::OnAdVisibility(bool visible) {
    // The event reports both showing and hiding; counting the first alone gives one for each ad.
    if (visible) ++interShownCount;
}

void TestHelper::HandleLog(const std::string& condition, const std::string& stackTrace, Engine::LogType type) {
    if (type == Engine::LogType::Log || type == Engine::LogType::Warning) return;
    // Only the pending list is touched here. The error text and the counters belong to the main
    // thread and are changed without a lock in TakeCaughtEntries.
    std::lock_guard lock(m_CaughtLock);
    m_Caught.push_back({condition, stackTrace});
}

// What other threads logged joins the list on the main thread.
void TestHelper::TakeCaughtEntries() {
    std::vector<Caught> caught;
    {
        std::lock_guard lock(m_CaughtLock);
        // The swap empties the shared list in one short step. The strings are built after the lock
        // is released, so threads that log don't wait for that work.
        caught.swap(m_Caught);
    }
    // Extra lines a long text wraps into, estimated from its length. With a limit of 110, 250
    // characters give 2 extra lines.
    const auto wrapped = [this](size_t length) { return static_cast<int>(length / static_cast<size_t>(maxLogLineCount)); };
    for (const auto& c : caught) {
        ++errorsCount;
        errorsList += "-- " + c.condition + "\n";
        additionalLine += wrapped(c.condition.size());
        std::istringstream stack(c.stackTrace);
        std::string line;
        for (int kept = 0; kept < STACK_LINES && std::getline(stack, line);) {
            if (line.empty()) continue;
            errorsList += " > " + line + "\n";
            additionalLine += wrapped(line.size());
            ++kept;
        }
        errorsList += "\n";
    }
}

std::string TestHelper::BuildSystemInfo() const {
    const double now = Engine::Time::realtimeSinceStartup();
    // Minutes are not split into hours: 3725 seconds show as 62:05.
    const int played = static_cast<int>(now);
    const int inScene = static_cast<int>(now - m_SceneLoadedAt);
    std::string info = "Scene: <b>" + Engine::SceneManager::GetActiveScene().name() + "</b> : " + std::to_string(inScene) +
                       " sec" + "\nInter count " + std::to_string(interShownCount) +
                       fmt::format("\nTime: {:02}:{:02}", played / 60, played % 60);
    // Below 15 is red, 15 to 49 orange, and from 50 on there is no colour. The tags stay in
    // totalSystemInfo and are removed for the text on screen.
    const char* colour = lastFPS < 15 ? "<color=red>" : lastFPS <= 49 ? "<color=orange>" : nullptr;
    if (colour) info += colour;
    info += " FPS: " + std::to_string(lastFPS);
    if (colour) info += "</color>";
    return info;
}

void TestHelper::OnSliderChanged(float value) {
    // The slider counts in halves: 3 gives a time scale of 1.5, and 0 stops game time.
    Engine::Time::SetTimeScale(std::floor(value) / 2.0f);
    // Audio is told to follow the time scale on the first change, so merely showing the overlay
    // leaves the sound alone.
    if (firstChange) {
        firstChange = false;
        Utility::AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
    }
    Layout();
}

// The information text isn't refreshed while closed, so after reopening the old text stays until
// the next sample, at most about a second.
void TestHelper::ToggleOpen() {
    open = !open;
    Layout();
}

// The text is copied into the label here, so errors caught while the list is open show when it is
// next opened.
void TestHelper::OpenErrorsLog() {
    openErrorsLog = true;
    if (auto* text = m_LogText.Get()) {
        text->SetText(errorsList);
        // The newest errors at the end are what a developer opens the list for.
        int lines = additionalLine;
        for (char c : errorsList) lines += c == '\n';
        const float lineHeight = static_cast<float>(text->fontSize) * 1.2f;
        auto* content = text->gameObject()->rectTransform();
        // At least the screen height, so the offset below is never negative. With a font size of
        // 20 a line is 24 pixels; 100 lines make 2400, and on a screen 1080 high the content moves
        // up by 1320 to show its end.
        const float height = std::max(lineHeight * static_cast<float>(lines), static_cast<float>(Engine::Screen::height()));
        content->SetSizeDelta({0.95f * static_cast<float>(Engine::Screen::width()), height});
        content->SetAnchoredPosition({5, height - static_cast<float>(Engine::Screen::height())});
    }
    Layout();
}

void TestHelper::CloseErrorsLog() {
    openErrorsLog = false;
    Layout();
}

void TestHelper::CopyErrors() { Engine::System::SetClipboardText(errorsList); }

// Creates the controls without their final places, which Layout sets. The handlers capture `this`;
// OnDestroy removes the canvas along with the component.
void TestHelper::BuildOverlay() {
    RectTransform* canvas = nullptr;
    auto* c = CanvasConstructor::CreateCanvas("TestHelper", Engine::UI::RenderMode::ScreenSpaceOverlay, canvas);
    c->SetSortingOrder(OVERLAY_ORDER);
    // Pixels of the screen, as the rectangles are given.
    if (auto* scaler = canvas->gameObject()->GetComponent<Engine::UI::CanvasScaler>())
        scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ConstantPixelSize;
    // The overlay has to outlive the scene it was created in, as the component does.
    Engine::DontDestroyOnLoad(canvas->gameObject());
    m_Overlay = canvas->gameObject();

    m_InfoLabel = Label(canvas, "System info", {1, 1, 1, 1});
    m_MainButton = CanvasConstructor::AddButton(canvas, "Hide", Engine::Action([this] { ToggleOpen(); }));
    m_MainButton->gameObject()->SetName("Test helper");
    m_MainLabel = m_MainButton->gameObject()->GetComponentInChildren<Engine::UI::Text>();

    RectTransform* sliderRt = nullptr;
    auto* sliderGo = CanvasConstructor::AddObject("Time scale", canvas, sliderRt);
    sliderGo->AddComponent<Engine::UI::Image>()->SetColor(CanvasConstructor::BUTTON_COLOR);
    RectTransform* fill = nullptr;
    CanvasConstructor::AddObject("Fill", sliderRt, fill)->AddComponent<Engine::UI::Image>()->SetColor({0.3f, 0.8f, 0.4f, 1});
    fill->SetSizeDelta({0, 0});
    auto* slider = sliderGo->AddComponent<Engine::UI::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(6);
    slider->SetWholeNumbers(true);
    // Starts at the present time scale, so 1 gives 2. Setting it without notification keeps this
    // from counting as the first change, which would switch the audio over.
    slider->SetValueWithoutNotify(std::round(Engine::Time::timeScale() * 2.0f));
    slider->SetFillRect(fill);
    slider->onValueChanged.AddListener([this](float v) { OnSliderChanged(v); });
    m_Slider = slider;
    m_ScaleLabel = Label(canvas, "Scale", {1, 1, 1, 1});

    m_ErrorsButton = CanvasConstructor::AddButton(canvas, "ERRORS: 0", Engine::Action([this] { OpenErrorsLog(); }));
    m_ErrorsButton->gameObject()->SetName("Errors");
    m_ErrorsLabel = m_ErrorsButton->gameObject()->GetComponentInChildren<Engine::UI::Text>();
    m_CopyButton = CanvasConstructor::AddButton(canvas, "Click to copy", Engine::Action([this] { CopyErrors(); }));
    m_CopyButton->gameObject()->SetName("Copy errors");

    // The list covers the whole screen and takes every tap, so nothing under it is reached while
    // it is open; a tap on it closes it.
    RectTransform* log = nullptr;
    auto* logGo = CanvasConstructor::AddObject("Errors log", canvas, log);
    log->SetAnchorMin({0, 0});
    log->SetAnchorMax({1, 1});
    log->SetSizeDelta({0, 0});
    logGo->AddComponent<Engine::UI::Image>()->SetColor({0, 0, 0, 0.85f});
    logGo->AddComponent<Engine::UI::Button>()->onClick.AddListener([this] { CloseErrorsLog(); });
    m_LogText = Label(log, "Errors text", {1, 0.8f, 0.8f, 1});
    m_LogText->horizontalOverflow = Engine::UI::Text::HorizontalWrapMode::Wrap;
    // The height in OpenErrorsLog is worked out from fontSize, so the text must not be resized to
    // fit.
    m_LogText->resizeTextForBestFit = false;
    m_ErrorsLog = logGo;
    logGo->SetActive(false);
}

// Where each control is and whether it shows, from the state.
void TestHelper::Layout() {
    const Rect b = mainBtnRect;
    // Half the button's height but no less than 8: a height of 64.8 gives 32.
    const int fontSize = std::max(8, static_cast<int>(b.height / 2));
    if (auto* log = m_ErrorsLog.Get()) log->SetActive(openErrorsLog);
    if (auto* button = m_MainButton.Get()) {
        button->gameObject()->SetActive(!openErrorsLog);
        Place(RectOf(button), b);
    }
    if (auto* label = m_MainLabel.Get()) {
        // When the rest is hidden, the button itself shows the frame rate.
        label->SetText(open ? "Hide" : std::to_string(lastFPS));
        label->resizeTextForBestFit = false;
        label->fontSize = fontSize;
    }
    // The open error list hides the other controls, whatever `open` says; they return when it
    // closes.
    const bool controls = open && !openErrorsLog;
    if (auto* info = m_InfoLabel.Get()) {
        info->gameObject()->SetActive(controls);
        info->SetText(m_ShownInfo);
        info->resizeTextForBestFit = false;
        info->fontSize = fontSize;
        Place(RectOf(info), systemInfoRect);
    }
    // The controls below are placed relative to the button, so they move along when it is dragged.
    // For the button at (19.2, 540) the slider starts at (156.48, 556.2) and is 374.4 wide.
    const Rect sliderRect{b.x + 1.1f * b.width, b.y + b.height / 4, 3 * b.width, b.height / 2};
    if (auto* slider = m_Slider.Get()) {
        slider->gameObject()->SetActive(controls);
        Place(RectOf(slider), sliderRect);
    }
    if (auto* scale = m_ScaleLabel.Get()) {
        scale->gameObject()->SetActive(controls);
        scale->SetText(fmt::format("Scale x{:g}", Engine::Time::timeScale()));
        scale->resizeTextForBestFit = false;
        scale->fontSize = fontSize;
        Place(RectOf(scale), {sliderRect.x, sliderRect.y - b.height, sliderRect.width, b.height});
    }
    // The error and copy buttons stay hidden until there is at least one error.
    const bool errors = controls && errorsCount > 0;
    if (auto* e = m_ErrorsButton.Get()) {
        e->gameObject()->SetActive(errors);
        Place(RectOf(e), {b.x, b.y + b.height * 1.1f, 2 * b.width, b.height});
    }
    if (auto* label = m_ErrorsLabel.Get()) label->SetText("ERRORS: " + std::to_string(errorsCount));
    if (auto* copy = m_CopyButton.Get()) {
        copy->gameObject()->SetActive(errors);
        Place(RectOf(copy), {b.x, b.y + b.height * 2.2f, 2 * b.width, b.height});
    }
}

void TestHelper::UpdateDrag() {
    // Pointer positions come from the lower left; the rectangles from the top left.
    const Vector2 m = Engine::Input::mousePosition();
    // On a screen 1080 high, a pointer 300 from the bottom is 780 from the top.
    const Vector2 pointer{m.x, static_cast<float>(Engine::Screen::height()) - m.y};
    const auto inside = [&](const Rect& r) {
        return pointer.x >= r.x && pointer.x <= r.xMax() && pointer.y >= r.y && pointer.y <= r.yMax();
    };
    // A drag starts only with a press inside the button. The offset from pointer to centre is
    // kept, so the button doesn't jump to centre itself under the pointer.
    if (Engine::Input::GetMouseButtonDown(0) && inside(mainBtnRect)) {
        drag = true;
        m_DragOffset = mainBtnRect.center() - pointer;
    }
    if (drag && Engine::Input::GetMouseButton(0)) {
        const Vector2 c = pointer + m_DragOffset;
        mainBtnRect.x = c.x - mainBtnRect.width / 2;
        mainBtnRect.y = c.y - mainBtnRect.height / 2;
    }
    // Also ends a drag whose release happened outside the button.
    if (!Engine::Input::GetMouseButton(0)) drag = false;
}

// Layout comes last so that new errors, the dragged position and the new sample show in the same
// frame.
void TestHelper::LateUpdate() {
    TakeCaughtEntries();
    UpdateDrag();
    const double now = Engine::Time::realtimeSinceStartup();
    if (now >= m_NextUpdateTime) {
        m_NextUpdateTime = now + 1.0;
        // Unscaled time keeps the slider from changing the measured rate. It is the length of this
        // one frame, not an average: 0.016 seconds gives 62, and a zero length gives 0.
        const float frame = Engine::Time::unscaledDeltaTime();
        lastFPS = frame > 0 ? static_cast<int>(1.0f / frame) : 0;
        if (open) {
            totalSystemInfo = BuildSystemInfo();
            m_ShownInfo = WithoutMarkup(totalSystemInfo);
        }
    }
    Layout();
}

// ---- The audio bridge -----------------------------------------------------------------------

void Utility::AudioCoreBridge::ChangeHandleTimeScaleForAudio(bool handle) {
    // The try block surrounds the whole loop, so if one group throws, the groups after it keep
    // their setting.
    try {
        for (auto* group : Audio::AudioControllerBase::GetGroups())
            if (group) group->HandleTimeScale(handle);
    } catch (...) {  // NOLINT(bugprone-empty-catch): a developer tool never stops the program
    }
}

}  // namespace Zelq
