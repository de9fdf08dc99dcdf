#pragma once
// A link element that hides whenever another overlay covers the screen: it registers as an
// ordered view while enabled, on top (order 0), or at -100 when static, so that it hides under
// any overlay registered on top.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/views/IOrderedView.h"

namespace Zelq {

class IExternalLink {
public:
    virtual ~IExternalLink() = default;
};

class IExternalLinkView {
public:
    virtual ~IExternalLinkView() = default;
    [[nodiscard]] virtual bool IsStatic() const = 0;
    virtual void Show(bool param) = 0;
};

// Takes the links it is given and does nothing with them.
class ExternalLinksManager {
public:
    static void AddLink(IExternalLinkView*) {}
    static void DeleteLink(IExternalLinkView*) {}
};

class ExternalLinkComponent : public Engine::Component, public IOrderedView, public IExternalLinkView {
public:
    bool is_static = false;
    Engine::Event<> OnExternalLinkHide;  // scene-wired: what hides the link
    Engine::Event<> OnExternalLinkShow;

    void CreateLink();
    void DestroyLink();
    [[nodiscard]] bool IsStatic() const override { return is_static; }
    void Show(bool visible) override;
    void OnVisibilityChanged(bool visible) override { Show(visible); }

    void OnEnable() override { CreateLink(); }
    void OnDisable() override { DestroyLink(); }
};

}  // namespace Zelq
