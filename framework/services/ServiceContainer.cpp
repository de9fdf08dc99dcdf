/*
 * Builds the service host and its canvas on first use and again after either has been destroyed,
 * since the stored references are tested at each access. The canvas hangs under the host, so
 * asking for the canvas makes the host first. Templates are copied under one of the two, which
 * also triggers their making.
 */
#include "framework/services/ServiceContainer.h"

#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "framework/gui/CanvasConstructor.h"

namespace Zelq {
namespace {
struct State {
    Engine::Ref<Engine::GameObject> container;
    Engine::Ref<Engine::RectTransform> canvas;
    ServiceContainer::CanvasFactory factory = nullptr;
};
State& S() {
    // A reset forgets both objects but keeps the factory, so it need not be registered again.
    static Engine::ClassWide<State> s([](auto& s) {
        auto f = s.factory;
        s = State{};
        s.factory = f;
    });
    return *s;
}
}  // namespace

void ServiceContainer::SetCanvasFactory(CanvasFactory factory) { S().factory = factory; }

void ServiceContainer::CheckContainer() {
    if (S().container) return;
    auto* host = Engine::GameObject::Create("ServiceContainer");
    Engine::DontDestroyOnLoad(host);
    S().container = host;
}

void ServiceContainer::CheckCanvas() {
    CheckContainer();
    if (S().canvas) return;
    Engine::RectTransform* rect =
        S().factory
            ? S().factory("ServiceCanvas")
            : CanvasConstructor::CreateCanvas("ServiceCanvas", Engine::UI::RenderMode::ScreenSpaceOverlay, CANVAS_SORTING_ORDER);
    rect->SetParent(S().container->transform(), false);
    S().canvas = rect;
}

Engine::GameObject* ServiceContainer::gameObject() {
    CheckContainer();
    return S().container.Get();
}

Engine::RectTransform* ServiceContainer::canvas() {
    CheckCanvas();
    return S().canvas.Get();
}

// A null argument is answered before gameObject() is reached; any other one makes the host when
// none is alive, merely by asking.
bool ServiceContainer::IsHost(const Engine::GameObject* obj) { return obj && obj == gameObject(); }

Engine::GameObject* ServiceContainer::Instantiate(std::string_view path) {
    return Engine::Resources::Instantiate(path, gameObject()->transform());
}

Engine::GameObject* ServiceContainer::InstantiateUI(std::string_view path, bool atBeginning) {
    Engine::GameObject* copy = Engine::Resources::Instantiate(path, canvas());
    if (copy && atBeginning) copy->transform()->SetAsFirstSibling();
    return copy;
}

}  // namespace Zelq
