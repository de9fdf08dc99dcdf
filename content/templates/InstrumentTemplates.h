#pragma once
// The instruments' templates: the burst of stars where a finger touches a key ("Music/TapBurst").
namespace Content::Templates {

inline constexpr const char* TAP_BURST_TEMPLATE = "Music/TapBurst";

void RegisterInstrumentTemplates();

}  // namespace Content::Templates
