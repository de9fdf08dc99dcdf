#pragma once
// Switchers of pictures and texts for buttons and toggles, and texts made of several keys. An
// index wraps round its array.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Sprite;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace UI {

// The slot an id picks from `count` slots; -1 for an empty array.
[[nodiscard]] int WrapIndex(int id, int count);

class ImageSpriteSwitcher : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> image;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;  // an empty slot hides the image by transparency

    void ChangeSprite(int id);
    void Awake() override;
};

class LocalizedTextSwitcher : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> text;
    std::vector<std::string> keys;

    void ChangeText(int id);
    void Awake() override;
};

class MultipleKeyLocalizedText : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> text;
    std::vector<std::string> keys;

    void Refresh();
    // Every key's text in order (empty for a missing key), joined by one blank.
    [[nodiscard]] std::string GetLocalizedText() const;
    void Awake() override;
    void OnEnable() override { Refresh(); }
};

}  // namespace UI
