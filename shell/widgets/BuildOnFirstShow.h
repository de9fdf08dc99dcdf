#pragma once
// Builds what a hidden part of a screen holds (its buttons and their pictures) the first time that
// part is shown, so a dialog or panel a child never opens holds none of its pictures. What the
// rest of the screen reaches into (the part's root, the images a controller fills) is made as
// before; only what nothing else touches until it shows waits.
#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}

class BuildOnFirstShow : public Engine::Component {
public:
    // `build` runs once, when the object is first active in the hierarchy (at once on a shown one,
    // or when a builder's scope closes), before a frame draws it.
    explicit BuildOnFirstShow(std::function<void()> build) : m_Build(std::move(build)) {}
    static BuildOnFirstShow* On(Engine::GameObject* go, std::function<void()> build);

    [[nodiscard]] bool built() const { return !m_Build; }
    void Awake() override;

private:
    std::function<void()> m_Build;
};
