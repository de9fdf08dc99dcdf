#pragma once
// The French horn's templates: the puff of notes out of the bell ("Music/HornPuff").
namespace Content::Templates {

inline constexpr const char* HORN_PUFF_TEMPLATE = "Music/HornPuff";

void RegisterFrenchHornTemplates();

}  // namespace Content::Templates
