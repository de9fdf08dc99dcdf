#pragma once
// Interface built from code, without templates: canvases, an event system when the scene has
// none, rows and columns, texts, buttons, toggles, scroll views and input fields. Plain looks: flat
// colours, the built-in font, sizes from the caller. Developer windows derive from it.
//
// Every built object is a new interface object parented without keeping its world position.
// `anchor` is {anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y}; `rect` is {anchored x, anchored
// y, width, height} (the size offset); out-parameters are references to pointers.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Zelq {

class CanvasConstructor {
public:
    using Anchor = std::array<float, 4>;
    using RectValues = std::array<float, 4>;

    static constexpr Engine::Color BUTTON_COLOR{190 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    static constexpr Engine::Color TOGGLE_ON_COLOR{150 / 255.0f, 220 / 255.0f, 160 / 255.0f, 1};
    static constexpr Engine::Color TOGGLE_OFF_COLOR{215 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1};
    static constexpr Engine::Color SCROLL_VIEW_COLOR{0.8f, 0.8f, 0.8f, 0.3f};
    static constexpr Engine::Color TEXT_COLOR{0, 0, 0, 1};

    // A built toggle: the flag image shows the state (left half and green when on, right half and
    // red when off). Lives on the toggle's object.
    class ChangeToggle : public Engine::Component {
    public:
        Engine::Ref<Engine::UI::Image> background;  // the flag
        Engine::Ref<Engine::UI::Text> label;
        Engine::Ref<Engine::UI::Toggle> toggle;
        Engine::Event<ChangeToggle*, bool> OnChangeEvent;
        // Shows a state and raises OnChangeEvent.
        void OnChange(bool isOn);
    };
    using ToggleCallback = Engine::Delegate<ChangeToggle*, bool>;

    // A window object `nameObj` stretched over the service canvas.
    explicit CanvasConstructor(const std::string& nameObj);
    // A window object `nameObj` stretched over `canvasRect`.
    CanvasConstructor(const std::string& nameObj, Engine::RectTransform* canvasRect);
    virtual ~CanvasConstructor() = default;

    Engine::GameObject* baseObject = nullptr;
    Engine::RectTransform* baseTran = nullptr;

    // The font of all built texts, loaded with the first one.
    static std::shared_ptr<Engine::UI::Font> defaultFont;

    // A root object with a canvas, a raycaster and a scaler (scale with screen size, expand);
    // ensures an event system. Returns the canvas; its rect comes out in `rectTransform`.
    static Engine::UI::Canvas* CreateCanvas(const std::string& nameObj, Engine::UI::RenderMode renderMode,
                                            Engine::RectTransform*& rectTransform);
    // The same with a sorting order; returns the rect.
    static Engine::RectTransform* CreateCanvas(const std::string& nameObj, Engine::UI::RenderMode renderMode, int sortingOrder);
    // "SimpleCanvas": overlay, sorting order -500, reference resolution 700 x 700.
    static Engine::RectTransform* CreateSimpleCanvas();
    static void CreateEventSystemIfNotExist();

    static Engine::GameObject* AddObject(const std::string& name, Engine::RectTransform* parent,
                                         Engine::RectTransform*& rectTran);
    static Engine::GameObject* AddObject(const std::string& name, Engine::RectTransform* parent, Engine::RectTransform*& rectTran,
                                         const Anchor& anchor, const RectValues& rect, float pivotX, float pivotY);
    static Engine::GameObject* AddObject(const std::string& name, Engine::RectTransform* parent, const Anchor& anchor,
                                         const RectValues& rect, float pivotX, float pivotY);

    // "Horizontal": spacing 10, padding 5.
    static Engine::RectTransform* AddHorizontal(Engine::RectTransform* parent);
    // The same as a full-width row `height` high whose top is `positionY` below the parent's top.
    static Engine::RectTransform* AddHorizontal(Engine::RectTransform* parent, float height, float positionY);
    static Engine::RectTransform* AddVertical(Engine::RectTransform* parent);

    // "Text": default font, best fit, black, middle centre.
    static Engine::UI::Text* AddText(Engine::RectTransform* parent, const Anchor& anchor, const RectValues& rect, float pivotX,
                                     float pivotY);
    static Engine::UI::Text* AddText(Engine::RectTransform* parent, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                     float height);
    // A full-width row `height` high, its top `positionY` below the parent's top, showing `label`.
    static Engine::UI::Text* AddText(const std::string& label, Engine::RectTransform* parent, float height, float positionY);

    static Engine::UI::Button* AddButton(Engine::RectTransform* parent, const std::string& label, Engine::Action onClick);
    // `onChange` hears later changes, not the initial state.
    static Engine::UI::Toggle* AddToggle(Engine::RectTransform* parent, const std::string& label, bool isOn,
                                         ToggleCallback onChange);
    // A vertical scroll view; returns its content rect, the view comes out in `viewTran`.
    static Engine::RectTransform* AddRectView(Engine::RectTransform* parent, float contentHeight,
                                              Engine::RectTransform*& viewTran);
    static Engine::UI::InputField* AddInputField(Engine::RectTransform* parent);

private:
    static void Build(Engine::RectTransform* canvasRect, const std::string& nameObj, CanvasConstructor& self);
    static Engine::UI::Text* FullSizeText(Engine::RectTransform* parent, const std::string& label);
};

}  // namespace Zelq
