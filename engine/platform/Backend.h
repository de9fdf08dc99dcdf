#pragma once
// The platform backend: the window (or an offscreen surface), its renderer and the event pump.
// The windowed backend falls back to SDL's dummy video driver, and then to the headless backend,
// where no display exists. The headless backend draws with SDL's software renderer into an
// offscreen surface, so tests can read back what was drawn.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/image/Image.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine::Platform {

struct WindowOptions {
    int width = 1280;  // pixels
    int height = 720;  // pixels
    std::string title = "Zelq";
    bool resizable = true;
};

class Backend {
public:
    virtual ~Backend();
    Backend(const Backend&) = delete;  // one backend owns the SDL objects
    Backend& operator=(const Backend&) = delete;

    // Reads platform events: pointers, keys (Escape and the back key as Escape), window size,
    // pause (minimised or hidden), focus, and close as quit. Call once before each frame.
    virtual void PumpEvents() = 0;
    virtual void Present() = 0;
    [[nodiscard]] virtual SDL_Renderer* Renderer() const = 0;
    // The pixels a software renderer draws into (the offscreen surface, or the window's), so a
    // frame can be drawn into them directly; nullptr for other renderers.
    [[nodiscard]] virtual SDL_Surface* SoftwareSurface() const { return nullptr; }
    // SDL's name for the renderer ("software", "opengl", ...); empty without one.
    [[nodiscard]] std::string RendererName() const;
    // What was drawn into the current frame so far (row 0 at the bottom).
    [[nodiscard]] virtual Image ReadPixels() const = 0;
    [[nodiscard]] virtual bool IsHeadless() const = 0;
    // Whether every frame is drawn, or only frames whose picture changed (see SceneRenderer.h).
    // Headless runs draw every frame: tests and screenshots read the picture after any frame. A
    // test may turn it off to see what a window would draw.
    [[nodiscard]] bool DrawsEveryFrame() const { return m_DrawsEveryFrame.value_or(IsHeadless()); }
    void SetDrawsEveryFrame(bool every) { m_DrawsEveryFrame = every; }

    // The window's full-screen state and sizes in pixels; the headless backend reports its surface.
    [[nodiscard]] virtual bool IsFullScreen() const { return m_FullScreen; }
    virtual void GetWindowSize(int& width, int& height) const = 0;
    virtual void GetDisplayResolution(int& width, int& height) const { GetWindowSize(width, height); }
    virtual void SetFullScreenResolution(int /*width*/, int /*height*/) {}
    // Into or out of full screen at the window's present size; the headless backend only records it.
    virtual void SetFullScreen(bool fullScreen) { m_FullScreen = fullScreen; }

protected:
    Backend();

private:
    bool m_FullScreen = false;
    std::optional<bool> m_DrawsEveryFrame;
};

// A window, or the headless backend when no display can be opened.
std::unique_ptr<Backend> CreateWindowed(const WindowOptions& options);
std::unique_ptr<Backend> CreateHeadless(int width, int height);
// The backend alive now, or nullptr.
[[nodiscard]] Backend* Current();

// The folder the program file is in; empty when the platform cannot tell.
[[nodiscard]] std::filesystem::path ProgramFolder();
// Releases what the platform layer still holds once the backend and the sound are shut down; the
// last call of a program.
void Quit();

}  // namespace Engine::Platform
