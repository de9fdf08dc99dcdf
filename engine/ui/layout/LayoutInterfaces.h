#pragma once
// How elements take part in automatic layout. A layout pass runs per canvas before input and
// before drawing: sizes are gathered bottom-up and applied top-down, first for widths, then for
// heights (a text's height may depend on the width it was given).
namespace Engine::UI {

// Size wishes; a negative value means "no opinion". The highest priority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Keeps what the sizes below answer; the pass calls it only on objects that also hold a layout
    // controller (a layout group). Other elements work their sizes out when asked.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float minWidth() const { return -1; }
    [[nodiscard]] virtual float preferredWidth() const { return -1; }
    [[nodiscard]] virtual float flexibleWidth() const { return -1; }
    [[nodiscard]] virtual float minHeight() const { return -1; }
    [[nodiscard]] virtual float preferredHeight() const { return -1; }
    [[nodiscard]] virtual float flexibleHeight() const { return -1; }
    [[nodiscard]] virtual int layoutPriority() const { return 0; }
};

// Sets the rects of its children (groups) or of its own object (self controllers, run first).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine::UI
