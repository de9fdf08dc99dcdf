#pragma once
// A TrueType font, opened per pixel size on demand. The children's font is Andika, with DejaVu
// Sans when Andika is not installed; both cover Latin and Cyrillic.
#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace Engine::UI {

class Font {
public:
    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;  // owns the open font handles
    Font& operator=(const Font&) = delete;

    // nullptr (and a warning) when the file cannot be opened.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The interface's font; nullptr only when no font file exists at all.
    static std::shared_ptr<Font> Default();
    // A font built into the engine by name ("Arial.ttf", "LegacyRuntime.ttf" both give the default);
    // nullptr for other names.
    static std::shared_ptr<Font> GetBuiltin(std::string_view name);

    [[nodiscard]] const std::string& path() const { return m_Path; }
    // Pixel size 1..500; nullptr when the file fails to open.
    [[nodiscard]] TTF_Font* At(int pixelSize);
    [[nodiscard]] int LineSkip(int pixelSize);                      // pixels from one baseline to the next
    [[nodiscard]] int Width(int pixelSize, std::string_view utf8);  // pixels

private:
    std::string m_Path;
    std::map<int, TTF_Font*> m_Sizes;
};

}  // namespace Engine::UI
