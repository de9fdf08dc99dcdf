/*
 * Copies and pastes text through SDL, with a string inside the program as the fallback for both
 * directions.
 */
#include "engine/system/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/core/Reset.h"

namespace Engine::System {
namespace {
std::string& OwnCopy() {
    static ClassWide<std::string> text;
    return *text;
}
bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetVideoDriver(0) != nullptr; }
}  // namespace

bool SetClipboardText(const std::string& text) {
    OwnCopy() = text;
    return SystemClipboard() && SDL_SetClipboardText(text.c_str()) == 0;
}

std::string GetClipboardText() {
    // The system's text comes first, since another program may have copied something after our
    // last write.
    if (SystemClipboard() && SDL_HasClipboardText()) {
        if (char* text = SDL_GetClipboardText()) {
            std::string copy = text;
            SDL_free(text);
            return copy;
        }
    }
    return OwnCopy();
}
}  // namespace Engine::System
