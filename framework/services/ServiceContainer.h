#pragma once
// The home of the framework's services: one persistent scene object "ServiceContainer" and, under
// it, the overlay canvas "ServiceCanvas" drawn above everything else (sorting order 32766).
#include <string_view>

#include "engine/core/GameObject.h"

namespace Zelq {

class ServiceContainer {
public:
    static constexpr int CANVAS_SORTING_ORDER = 32766;

    // The host object; made when none is alive.
    static Engine::GameObject* gameObject();
    // The service canvas's rectangle; made (with the host) when needed.
    static Engine::RectTransform* canvas();

    template <class T>
    static T* AddComponent() {
        return gameObject()->AddComponent<T>();
    }
    template <class T>
    static T* AddComponentUI() {
        return canvas()->gameObject()->AddComponent<T>();
    }
    // A copy of the template under the host (local placement kept); nullptr when there is no such template.
    static Engine::GameObject* Instantiate(std::string_view templatePath);
    // A copy under the canvas; with `atBeginning` it goes first, beneath its siblings.
    static Engine::GameObject* InstantiateUI(std::string_view templatePath, bool atBeginning = false);

    static void CheckContainer();
    static void CheckCanvas();
    [[nodiscard]] static bool IsHost(const Engine::GameObject* obj);

    // The canvas is made by the code-built interface once it exists; until then a plain
    // interface root of the screen's size.
    using CanvasFactory = Engine::RectTransform* (*)(std::string_view name);
    static void SetCanvasFactory(CanvasFactory factory);
};

}  // namespace Zelq
