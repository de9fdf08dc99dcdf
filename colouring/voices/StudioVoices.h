#pragma once
// How the colouring studio speaks: a voice is played alone (every voice playing is released first),
// picked uniformly from a list, and only when the current language has it, so a missing voice is
// silence and never a log of errors.
#include <initializer_list>
#include <string>
#include <string_view>

namespace StudioVoices {
// Stops every voice at once.
void Release();
// True when the current language (or the shared sounds) has a voice of that name.
[[nodiscard]] bool Has(std::string_view name);
// Releases the voices and plays `name` when the language has it; true when it plays.
bool Play(std::string_view name);
// Releases the voices and plays one name of `names`, picked uniformly (one draw), when the language
// has it. Returns the name picked.
std::string PlayRandom(std::initializer_list<const char*> names);
// True while a voice of one of `names` plays.
[[nodiscard]] bool IsAnyPlaying(std::initializer_list<const char*> names);
}  // namespace StudioVoices
