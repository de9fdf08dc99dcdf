#pragma once
// The French horn ("FrenchHorn": keys that light the tubing, a bell that puffs notes) and the guitar
// ("Guitar": strings to pull and pluck, skins, an equalizer and rainbows). Each registers under its name.
namespace Content::Scenes {
void RegisterFrenchHorn();
void RegisterGuitar();
}  // namespace Content::Scenes
