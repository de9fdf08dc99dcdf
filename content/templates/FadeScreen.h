#pragma once

namespace Content::Templates {
// The screen fade's cover: registers the interface template "FadeScreen".
void RegisterFadeScreen();
}  // namespace Content::Templates
