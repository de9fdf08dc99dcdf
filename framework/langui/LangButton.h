#pragma once
// Shows the flag (and, optionally, the own name) of the current language, following every
// language change. Flags are sprites named after the language's member ("English", "Russian").
// With one language or none to choose, the language settings object is hidden.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Languages.h"

namespace Zelq::Localization {

class LangButton : public Engine::Component {
public:
    // Language to index in lang_array, in the order first seen (a later sprite of the same
    // language replaces the index).
    std::vector<std::pair<Languages::Language, int>> lang_icons;
    Engine::Ref<Engine::UI::Image> img;
    std::vector<std::shared_ptr<Engine::Sprite>> lang_array;  // flags, named after the languages
    Engine::Ref<Engine::GameObject> parentSettings;           // hidden when there is nothing to choose
    Engine::Ref<Engine::Transform> toggles_parrent;
    Engine::Ref<Engine::GameObject> toggle_prefab;  // one choice; made from a template
    Engine::Ref<Engine::UI::Text> language_text;    // optional: the language's own name

    void SetSprite(Languages::Language lang);
    // Logs an error and answers nullptr for a language without a flag.
    [[nodiscard]] std::shared_ptr<Engine::Sprite> GetLangSprite(Languages::Language lang);
    [[nodiscard]] Engine::UI::Image* GetButtonImage() const { return img.Get(); }
    // "Язык: Русский", "Langue: Française" ...; "Language: " and the member name for the rest.
    [[nodiscard]] static std::string GetLangText(Languages::Language lang);
    // Rebuilds the choice toggles under toggles_parrent, one per flag.
    void SpawnToggles();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildIcons();
    [[nodiscard]] int IndexOf(Languages::Language lang) const;
};

}  // namespace Zelq::Localization
