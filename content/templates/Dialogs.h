#pragma once
// The framework's dialog templates ("WarningPanel", "ServiceMessage") and their built-in pictures:
// "Nointernet" and the language flags (named after the languages: "English", "Russian" ...), all
// drawn by code in the palette's flat colours with rounded shapes.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace Content::Templates {

// Registers both templates and the pictures; call at start-up beside the other templates.
void RegisterDialogTemplates();
void RegisterWarningPanel();
void RegisterServiceMessage();
// Every language flag there is, each sprite named after its language, for language buttons.
[[nodiscard]] std::vector<std::shared_ptr<Engine::Sprite>> LanguageFlags();

}  // namespace Content::Templates
