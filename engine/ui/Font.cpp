/*
 * Opens a font file through SDL_ttf at the pixel sizes callers ask for and measures text with the
 * open handles. LineSkip and Width go through At, which clamps the size, looks in m_Sizes and
 * opens the file on a miss. The handles belong to the Font and are closed in its destructor.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace Engine::UI {
namespace {
bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Text: the font library failed: ") + TTF_GetError());
        return false;
    }();
    return ok;
}
}  // namespace

Font::Font(std::string path) : m_Path(std::move(path)) {}

Font::~Font() {
    // TTF_CloseFont must not run after TTF_Quit, which can come first when a font outlives the
    // library, as the static one in Default may.
    if (!TTF_WasInit()) return;
    for (auto& [size, f] : m_Sizes)
        if (f) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::error_code ec;
    if (!EnsureTtf() || !std::filesystem::is_regular_file(path, ec)) {
        Log::Warning("Text: font not found: " + path);
        return nullptr;
    }
    auto f = std::make_shared<Font>(path);
    // Opening one size proves the file is a usable font, and the handle stays cached for later.
    if (!f->At(16)) return nullptr;
    return f;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        for (const char* p :
             {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec))
                if (auto f = Load(p)) return f;
        }
        Log::Error("Text: no interface font installed (fonts-sil-andika or fonts-dejavu-core)");
        return std::shared_ptr<Font>();
    }();
    return font;
}

std::shared_ptr<Font> Font::GetBuiltin(std::string_view name) {
    if (name == "Arial.ttf" || name == "LegacyRuntime.ttf") return Default();
    return nullptr;
}

TTF_Font* Font::At(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 500);
    if (auto it = m_Sizes.find(pixelSize); it != m_Sizes.end()) return it->second;
    TTF_Font* f = EnsureTtf() ? TTF_OpenFont(m_Path.c_str(), pixelSize) : nullptr;
    if (!f) Log::Warning("Text: cannot open font " + m_Path + ": " + TTF_GetError());
    // A failure is stored as null too, so a broken size warns once and is not reopened.
    m_Sizes[pixelSize] = f;
    return f;
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* f = At(pixelSize);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int Font::Width(int pixelSize, std::string_view utf8) {
    TTF_Font* f = At(pixelSize);
    if (!f || utf8.empty()) return 0;
    int w = 0, h = 0;
    // The view may not end in a zero byte, which SDL_ttf needs.
    std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace Engine::UI
