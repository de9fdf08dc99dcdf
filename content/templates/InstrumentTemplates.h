#pragma once
// The instruments' templates: the burst of stars where a finger touches a key ("Music/TapBurst").
namespace Content::Templates {

inline constexpr const char* TAP_BURST_TEMPLATE = "Music/TapBurst";
// The flute's breath: a short puff of notes blown out of its end.
inline constexpr const char* FLUTE_BREATH_TEMPLATE = "Music/FluteBreath";

void RegisterInstrumentTemplates();

}  // namespace Content::Templates
