/*
 * Turns an id or a list of keys into what an image or a text shows. The two switchers pass the id
 * through WrapIndex and change nothing when their list is empty. The text of several keys is
 * looked up anew at each Refresh, which also runs on enable.
 */
#include "shell/widgets/Switchers.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace UI {

int WrapIndex(int id, int count) {
    if (count <= 0) return -1;
    int i = id % count;
    // The remainder takes the sign of id: with 3 slots, 4 gives 1, while -1 gives -1 and becomes
    // 2.
    return i < 0 ? i + count : i;
}

void ImageSpriteSwitcher::Awake() {
    if (!image) image = GetComponent<Engine::UI::Image>();
}

void ImageSpriteSwitcher::ChangeSprite(int id) {
    int i = WrapIndex(id, static_cast<int>(sprites.size()));
    auto* img = image.Get();
    if (i < 0 || !img) return;
    const auto& s = sprites[static_cast<size_t>(i)];
    // Set in both cases, so that a filled slot makes the image visible again after an empty one.
    img->SetColor(s ? Engine::Color{1, 1, 1, 1} : Engine::Color{0, 0, 0, 0});
    img->SetSprite(s);
}

void LocalizedTextSwitcher::Awake() {
    if (!text) text = GetComponent<Engine::UI::Text>();
}

void LocalizedTextSwitcher::ChangeText(int id) {
    int i = WrapIndex(id, static_cast<int>(keys.size()));
    if (i < 0) return;
    if (auto* t = text.Get()) t->SetText(Zelq::LocalizationManager::GetString(keys[static_cast<size_t>(i)]));
}

void MultipleKeyLocalizedText::Awake() {
    if (!text) text = GetComponent<Engine::UI::Text>();
}

std::string MultipleKeyLocalizedText::GetLocalizedText() const {
    std::string out;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i) out += ' ';
        out += Zelq::LocalizationManager::GetString(keys[i], "");
    }
    return out;
}

void MultipleKeyLocalizedText::Refresh() {
    if (auto* t = text.Get()) t->SetText(GetLocalizedText());
}

}  // namespace UI
