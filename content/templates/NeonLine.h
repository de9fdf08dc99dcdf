#pragma once
// The neon painting's line, "NeonPainting/NeonLine": a glowing line renderer with its NeonLine.
namespace Content::Templates {

inline constexpr const char* NEON_LINE_TEMPLATE = "NeonPainting/NeonLine";

void RegisterNeonLine();

}  // namespace Content::Templates
