/*
 * Shows the current language as an icon and a caption, and fills a panel with toggles for the
 * languages that have an icon. BuildIcons matches the sprites of lang_array to languages by sprite
 * name and stores their positions in lang_icons, which the icon lookup and SpawnToggles read.
 * Awake builds that map; OnEnable draws the current language and follows language loads until
 * OnDisable. Because positions are stored, BuildIcons must run again after lang_array changes.
 */
#include "framework/langui/LangButton.h"

#include "engine/core/Resources.h"
#include "engine/ui/Toggle.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/langui/LangToggle.h"
#include "framework/localization/LocalizationManager.h"

namespace Zelq::Localization {
namespace {
using L = Languages::Language;
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;
}  // namespace

std::string LangButton::GetLangText(Languages::Language lang) {
    switch (lang) {
        case L::Belarusian: return "Мова: Беларуская";
        case L::Catalan: return "Idioma: català";
        case L::Chinese: return "语言中文";
        case L::Czech: return "Jazyk: čeština";
        case L::Danish: return "Sprog: dansk";
        case L::Dutch: return "Taal: Nederlands";
        case L::Finnish: return "Suomalainen";
        case L::French: return "Langue: Française";
        case L::German: return "Sprache: Deutsche";
        case L::Greek: return "ελληνική γλώσσα";
        case L::Indonesian: return "Bahasa: Indonesia";
        case L::Italian: return "lingua italiana";
        case L::Japanese: return "日本語";
        case L::Korean: return "언어 한국어";
        case L::Norwegian: return "Norsk språk";
        case L::Polish: return "Język: Polski";
        case L::Portuguese: return "Idioma: Portugues";
        case L::Romanian: return "limba română";
        case L::Russian: return "Язык: Русский";
        case L::Spanish: return "Lengua: Española";
        case L::Turkish: return "Dil Türkçe";
        case L::Ukrainian: return "Мова: Українська";
        case L::Vietnamese: return "Tiếng việt";
        case L::Hindi: return "भाषा हिंदी";
        // A language without its own case still gets a readable caption, made from its name.
        default: return "Language: " + std::string(Languages::Name(lang));
    }
}

void LangButton::Awake() {
    // With one language or none there is nothing to choose, so the settings object is switched
    // off.
    if (Languages::available_languages().size() <= 1)
        if (auto* settingsObject = parentSettings.Get()) settingsObject->SetActive(false);
    img = GetComponent<Engine::UI::Image>();
    BuildIcons();
}

void LangButton::BuildIcons() {
    lang_icons.clear();
    for (size_t i = 0; i < lang_array.size(); ++i) {
        const auto& sprite = lang_array[i];
        // Empty slots are skipped but still counted: French, empty, German gives the indexes 0 and
        // 2, which stay valid in lang_array.
        if (!sprite) continue;
        // A name that does not parse and the name of None itself both end as None and are
        // reported.
        const L lang = Languages::Parse(sprite->name, true).value_or(L::None);
        if (lang == L::None) {
            ZelqDebugExtensions::Error(ZelqDebug::Localization, "Icon Key should be language name, but is: " + sprite->name);
            continue;
        }
        const int index = static_cast<int>(i);
        bool replaced = false;
        for (auto& entry : lang_icons)
            if (entry.first == lang) {
                // The last sprite for a language wins, but the entry keeps its first place, and
                // with it the order of the toggles.
                entry.second = index;
                replaced = true;
            }
        if (!replaced) lang_icons.emplace_back(lang, index);
    }
}

int LangButton::IndexOf(Languages::Language lang) const {
    for (const auto& [l, index] : lang_icons)
        if (l == lang) return index;
    return -1;
}

void LangButton::OnEnable() {
    // Drawn at once, because language loads that happened while this was disabled were not heard.
    SetSprite(Languages::GetLanguage());
    LocalizationManager::OnLanguageLoaded() += Engine::Delegate<Languages::Language>::Bind(this, &LangButton::SetSprite);
}

void LangButton::OnDisable() {
    // Must name the same object and method as in OnEnable, or the event would go on calling this
    // object.
    LocalizationManager::OnLanguageLoaded() -= Engine::Delegate<Languages::Language>::Bind(this, &LangButton::SetSprite);
}

void LangButton::SetSprite(Languages::Language lang) {
    // A language without an icon leaves the old picture in place, while the caption still changes.
    if (auto sprite = GetLangSprite(lang))
        if (auto* image = img.Get()) image->SetSprite(std::move(sprite));
    if (auto* text = language_text.Get()) text->SetText(GetLangText(lang));
}

std::shared_ptr<Engine::Sprite> LangButton::GetLangSprite(Languages::Language lang) {
    const int index = IndexOf(lang);
    // The upper bound catches a stored position that no longer fits because lang_array became
    // shorter.
    if (index < 0 || index >= static_cast<int>(lang_array.size())) {
        ZelqDebugExtensions::Error(ZelqDebug::Localization,
                                   "Language icon not found for name: " + std::string(Languages::Name(lang)));
        return nullptr;
    }
    return lang_array[static_cast<size_t>(index)];
}

void LangButton::SpawnToggles() {
    Engine::Transform* parent = toggles_parrent.Get();
    const Engine::GameObject* prefab = toggle_prefab.Get();
    if (!parent || !prefab) return;
    // Covers a call before Awake has built the map.
    if (lang_icons.empty()) BuildIcons();
    // Goes backwards, so the remaining indexes stay right even if a child leaves the list at once.
    for (int i = parent->childCount() - 1; i >= 0; --i) Engine::Destroy(parent->GetChild(i)->gameObject());

    auto* group = parent->gameObject()->GetComponent<Engine::UI::ToggleGroup>();
    // The copies wake when this scope closes, after each one was told its language.
    Engine::BuildScope scope;
    for (const auto& [lang, index] : lang_icons) {
        Engine::GameObject* copy = Engine::Instantiate(prefab, parent);
        if (!copy) continue;
        copy->SetName(std::string(Languages::Name(lang)));
        copy->transform()->SetLocalScale({1, 1, 1});
        auto* toggle = copy->GetComponent<Engine::UI::Toggle>();
        if (!toggle) continue;
        if (auto* flag = dynamic_cast<Engine::UI::Image*>(toggle->targetGraphic()))
            flag->SetSprite(lang_array[static_cast<size_t>(index)]);
        auto* choice = copy->GetComponent<LangToggle>();
        // The prefab may come without a LangToggle; either way it gets its language before the
        // scope closes.
        if (!choice) choice = copy->AddComponent<LangToggle>();
        choice->lang = lang;
        if (group) toggle->SetGroup(group);
    }
}

}  // namespace Zelq::Localization
