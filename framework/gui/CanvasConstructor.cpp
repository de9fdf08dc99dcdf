/*
 * Builds interface objects in code by stacking small static builders. AddObject makes one object
 * and parents it, the row and text builders place it by anchors, pivot and size offset, and the
 * control builders add components and a FullSizeText label on top. An instance holds just one
 * stretched window object, with its rect in baseTran, to serve as the parent for what is built
 * next. The builders share a single piece of state, defaultFont, which AddText fills on demand.
 */
#include "framework/gui/CanvasConstructor.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/services/ServiceContainer.h"

namespace Zelq {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
namespace UI = Engine::UI;

// Stays null until AddText loads it. A font put here beforehand is used instead of the built-in
// ones.
std::shared_ptr<UI::Font> CanvasConstructor::defaultFont;

// Moves the flag by its anchors alone: AddToggle gave it a zero size offset, so it covers x 0 to
// 0.5 of the toggle when on and 0.5 to 1 when off, at full height. Without a flag the drawing is
// skipped, but the event is still raised.
void CanvasConstructor::ChangeToggle::OnChange(bool isOn) {
    if (background) {
        RectTransform* rt = background->rectTransform();
        rt->SetAnchorMin(isOn ? Vector2{0, 0} : Vector2{0.5f, 0});
        rt->SetAnchorMax(isOn ? Vector2{0.5f, 1} : Vector2{1, 1});
        background->SetColor(isOn ? TOGGLE_ON_COLOR : TOGGLE_OFF_COLOR);
    }
    // Nobody listens yet during the first call from AddToggle, so that call only draws.
    if (OnChangeEvent.Count() > 0) OnChangeEvent.Invoke(this, isOn);
}

CanvasConstructor::CanvasConstructor(const std::string& nameObj) : CanvasConstructor(nameObj, ServiceContainer::canvas()) {}

CanvasConstructor::CanvasConstructor(const std::string& nameObj, RectTransform* canvasRect) {
    // AddObject fills baseTran through its reference parameter, so both members are set before the
    // anchors are touched.
    baseObject = AddObject(nameObj, canvasRect, baseTran);
    baseTran->SetAnchorMin({0, 0});
    baseTran->SetAnchorMax({1, 1});
    // With the anchors on the parent's corners, a zero size offset makes the window exactly as
    // large as the parent, and it follows later size changes.
    baseTran->SetSizeDelta({0, 0});
}

// ---- Canvases ----------------------------------------------------------------------------------

UI::Canvas* CanvasConstructor::CreateCanvas(const std::string& nameObj, UI::RenderMode renderMode,
                                            RectTransform*& rectTransform) {
    GameObject* go = GameObject::CreateUI(nameObj);
    auto* canvas = go->AddComponent<UI::Canvas>();
    canvas->SetRenderMode(renderMode);
    go->AddComponent<UI::GraphicRaycaster>();
    auto* scaler = go->AddComponent<UI::CanvasScaler>();
    scaler->uiScaleMode = UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = UI::CanvasScaler::ScreenMatchMode::Expand;
    // Runs after the render mode and the scaler modes are set, so the root is updated with the
    // finished settings.
    canvas->UpdateRoot();
    rectTransform = go->rectTransform();
    CreateEventSystemIfNotExist();
    return canvas;
}

RectTransform* CanvasConstructor::CreateCanvas(const std::string& nameObj, UI::RenderMode renderMode, int sortingOrder) {
    RectTransform* rt = nullptr;
    // The third argument picks the overload: a rect pointer reaches the builder above, an int
    // reaches this one.
    CreateCanvas(nameObj, renderMode, rt)->SetSortingOrder(sortingOrder);
    return rt;
}

RectTransform* CanvasConstructor::CreateSimpleCanvas() {
    RectTransform* rt = CreateCanvas("SimpleCanvas", UI::RenderMode::ScreenSpaceOverlay, -500);
    if (auto* scaler = rt->gameObject()->GetComponent<UI::CanvasScaler>()) scaler->referenceResolution = {700, 700};
    // CreateCanvas updated the root before the reference resolution was changed, so it has to be
    // updated again.
    if (auto* canvas = rt->gameObject()->GetComponent<UI::Canvas>()) canvas->UpdateRoot();
    return rt;
}

void CanvasConstructor::CreateEventSystemIfNotExist() {
    // A current event system is kept, so a canvas can be added to a scene that already handles
    // input.
    if (UI::EventSystem::current()) return;
    GameObject* go = GameObject::Create("EventSystem");
    go->AddComponent<UI::EventSystem>();
    go->AddComponent<UI::StandaloneInputModule>()->forceModuleActive = true;
}

// ---- Objects -----------------------------------------------------------------------------------

GameObject* CanvasConstructor::AddObject(const std::string& name, RectTransform* parent, RectTransform*& rectTran) {
    GameObject* go = GameObject::CreateUI(name);
    // False keeps the local values instead of the world position, so the object is laid out
    // relative to its new parent.
    go->transform()->SetParent(parent, false);
    rectTran = go->rectTransform();
    return go;
}

GameObject* CanvasConstructor::AddObject(const std::string& name, RectTransform* parent, RectTransform*& rectTran,
                                         const Anchor& anchor, const RectValues& rect, float pivotX, float pivotY) {
    GameObject* go = AddObject(name, parent, rectTran);
    rectTran->SetPivot({pivotX, pivotY});
    rectTran->SetAnchorMin({anchor[0], anchor[1]});
    rectTran->SetAnchorMax({anchor[2], anchor[3]});
    rectTran->SetAnchoredPosition({rect[0], rect[1]});
    // The size is added to the span of the anchors. Where the anchors coincide on an axis it is
    // the plain size; where they span the parent, 0 means the parent's full size.
    rectTran->SetSizeDelta({rect[2], rect[3]});
    return go;
}

GameObject* CanvasConstructor::AddObject(const std::string& name, RectTransform* parent, const Anchor& anchor,
                                         const RectValues& rect, float pivotX, float pivotY) {
    RectTransform* rt = nullptr;
    return AddObject(name, parent, rt, anchor, rect, pivotX, pivotY);
}

// ---- Layout ------------------------------------------------------------------------------------

RectTransform* CanvasConstructor::AddHorizontal(RectTransform* parent) {
    RectTransform* rt = nullptr;
    GameObject* go = AddObject("Horizontal", parent, rt);
    auto* group = go->AddComponent<UI::HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding = {5, 5, 5, 5};
    return rt;
}

RectTransform* CanvasConstructor::AddHorizontal(RectTransform* parent, float height, float positionY) {
    RectTransform* rt = AddHorizontal(parent);
    // Pivot and anchors lie on the top edge, so positionY counts downwards: a height of 30 at
    // positionY 40 covers 40 to 70 below the parent's top, and the next row can start at 70.
    rt->SetPivot({0.5f, 1});
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({0, -positionY});
    rt->SetSizeDelta({0, height});
    return rt;
}

RectTransform* CanvasConstructor::AddVertical(RectTransform* parent) {
    RectTransform* rt = nullptr;
    AddObject("Vertical", parent, rt)->AddComponent<UI::VerticalLayoutGroup>();
    return rt;
}

// ---- Texts -------------------------------------------------------------------------------------

UI::Text* CanvasConstructor::AddText(RectTransform* parent, const Anchor& anchor, const RectValues& rect, float pivotX,
                                     float pivotY) {
    GameObject* go = AddObject("Text", parent, anchor, rect, pivotX, pivotY);
    auto* text = go->AddComponent<UI::Text>();
    // Both names are tried just while no font is held. If both fail, this text keeps the font it
    // has and the next text tries again.
    if (!defaultFont) {
        // The first built-in name may be refused; the second is the engine's current one.
        defaultFont = UI::Font::GetBuiltin("Arial.ttf");
        if (!defaultFont) defaultFont = UI::Font::GetBuiltin("LegacyRuntime.ttf");
    }
    if (defaultFont) text->SetFont(defaultFont);
    text->resizeTextForBestFit = true;
    text->SetColor(TEXT_COLOR);
    text->alignment = UI::TextAnchor::MiddleCenter;
    return text;
}

UI::Text* CanvasConstructor::AddText(RectTransform* parent, Vector2 anchorMin, Vector2 anchorMax, float height) {
    // The height is an offset to the anchor span: with equal anchor heights it is the text's
    // height, while anchors from 0 to 1 and a height of -10 give the parent's height less 10.
    return AddText(parent, {anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y}, {0, 0, 0, height}, 0.5f, 0.5f);
}

UI::Text* CanvasConstructor::AddText(const std::string& label, RectTransform* parent, float height, float positionY) {
    UI::Text* t = AddText(parent, {0, 1, 1, 1}, {0, -positionY, 0, height}, 0.5f, 1);
    t->SetText(label);
    return t;
}

// Fills the parent completely, whatever its size; buttons, toggles and input fields use it for
// their text.
UI::Text* CanvasConstructor::FullSizeText(RectTransform* parent, const std::string& label) {
    UI::Text* t = AddText(parent, {0, 0, 1, 1}, {0, 0, 0, 0}, 0.5f, 0.5f);
    t->SetText(label);
    return t;
}

// ---- Controls ----------------------------------------------------------------------------------

UI::Button* CanvasConstructor::AddButton(RectTransform* parent, const std::string& label, Engine::Action onClick) {
    // The button's own rect is left at its defaults, so the caller or a layout group on the parent
    // has to place it. The label then follows that size.
    RectTransform* rt = nullptr;
    GameObject* go = AddObject("Button", parent, rt);
    go->AddComponent<UI::Image>()->SetColor(BUTTON_COLOR);
    auto* button = go->AddComponent<UI::Button>();
    FullSizeText(rt, label);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

UI::Toggle* CanvasConstructor::AddToggle(RectTransform* parent, const std::string& label, bool isOn, ToggleCallback onChange) {
    RectTransform* rt = nullptr;
    GameObject* go = AddObject("Toggle", parent, rt);
    go->AddComponent<UI::Image>()->SetColor(BUTTON_COLOR);
    auto* toggle = go->AddComponent<UI::Toggle>();
    RectTransform* flagRt = nullptr;
    GameObject* flag = AddObject("Flag", rt, flagRt);
    // OnChange sets only the anchors, so any size left here would make the flag larger than its
    // half of the toggle.
    flagRt->SetSizeDelta({0, 0});
    auto* flagImage = flag->AddComponent<UI::Image>();
    UI::Text* text = FullSizeText(rt, label);

    // Sits on the same object as the toggle whose event calls it, so the two share one lifetime.
    auto* change = go->AddComponent<ChangeToggle>();
    change->background = flagImage;
    change->label = text;
    change->toggle = toggle;
    toggle->SetTargetGraphic(flagImage);
    // Set before the listener is added, so the initial state reaches OnChange only through the
    // direct call below.
    toggle->SetIsOn(isOn);
    toggle->onValueChanged.AddListener(Engine::Delegate<bool>::Bind(change, &ChangeToggle::OnChange));
    change->OnChange(isOn);  // draws the initial state before anyone listens
    change->OnChangeEvent.AddListener(std::move(onChange));
    return toggle;
}

RectTransform* CanvasConstructor::AddRectView(RectTransform* parent, float contentHeight, RectTransform*& viewTran) {
    GameObject* view = AddObject("RectView", parent, viewTran);
    viewTran->SetPivot({0.5f, 1});
    auto* scroll = view->AddComponent<UI::ScrollRect>();
    scroll->horizontal = false;
    // The view is its own viewport, so the mask on it clips the content to the same rect that
    // scrolls. The caller places the view through viewTran.
    scroll->SetViewport(viewTran);
    view->AddComponent<UI::Image>()->SetColor(SCROLL_VIEW_COLOR);
    view->AddComponent<UI::Mask>();
    RectTransform* content = nullptr;
    AddObject("Content", viewTran, content);
    // Pinned to the top edge at full width, so the content grows downwards when its height is
    // raised later.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, contentHeight});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    scroll->SetContent(content);
    return content;
}

UI::InputField* CanvasConstructor::AddInputField(RectTransform* parent) {
    RectTransform* rt = nullptr;
    GameObject* go = AddObject("InputField", parent, rt);
    go->AddComponent<UI::Image>();
    auto* field = go->AddComponent<UI::InputField>();
    UI::Text* text = FullSizeText(rt, "");
    // Typed markup stays visible as plain characters instead of changing the look of the text.
    text->supportRichText = false;
    field->SetTextComponent(text);
    return field;
}

}  // namespace Zelq
