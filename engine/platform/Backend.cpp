/*
 * Provides the two backends and chooses between them: a real window when a display and a renderer
 * can be had, otherwise an offscreen surface. In the window case, PumpEvents drains SDL's queue
 * and translates each event into engine input, screen size, pause, focus or redraw calls. Pixel
 * rows and pointer positions are flipped on the way, because SDL counts y from the top and the
 * engine from the bottom. Constructing a backend makes it the current one, and each backend
 * destroys its renderer before the surface or window beneath it.
 */
#include "engine/platform/Backend.h"

#include <SDL.h>

#include <array>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"

namespace Engine::Platform {
namespace {
// Not an owner: the Backend constructor sets it and the destructor clears it.
Backend* g_Current = nullptr;

// The result has the requested size even when reading fails, so a caller has to look at the log to
// tell a failure from an empty picture.
Image ReadRenderer(SDL_Renderer* r, int w, int h) {
    Image img(w, h);
    if (!r || w <= 0 || h <= 0) return img;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4) != 0) {
        Log::Error(std::string("Video: reading pixels failed: ") + SDL_GetError());
        return img;
    }
    for (int y = 0; y < h; ++y) {
        // Takes the rows in reverse: with h = 720, image row 0 comes from SDL row 719 and image
        // row 719 from SDL row 0.
        const uint8_t* src = rows.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        auto row = img.Row(y);
        for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = {src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]};
    }
    return img;
}

class HeadlessBackend final : public Backend {
public:
    // A failure here does not throw. The object stays usable without a renderer: Renderer() and
    // SoftwareSurface() return nullptr, while the screen size is still set.
    HeadlessBackend(int w, int h) : m_Width(w), m_Height(h) {
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (m_Surface) m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        if (!m_Renderer) Log::Error(std::string("Video: the software renderer failed: ") + SDL_GetError());
        Screen::SetSize(w, h);
    }
    // The renderer goes first because it draws into the surface's memory.
    ~HeadlessBackend() override {
        if (m_Renderer) {
            Render::ReleaseRenderer(m_Renderer);  // textures made for it must not outlive it
            SDL_DestroyRenderer(m_Renderer);
        }
        if (m_Surface) SDL_FreeSurface(m_Surface);
    }
    void PumpEvents() override {}
    void Present() override {}
    SDL_Renderer* Renderer() const override { return m_Renderer; }
    SDL_Surface* SoftwareSurface() const override { return m_Renderer ? m_Surface : nullptr; }
    Image ReadPixels() const override { return ReadRenderer(m_Renderer, m_Width, m_Height); }
    bool IsHeadless() const override { return true; }
    void GetWindowSize(int& w, int& h) const override {
        w = m_Width;
        h = m_Height;
    }

private:
    int m_Width, m_Height;
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
};

// Looks in the table for single keys, then maps letters, digits and F1 to F11 by their distance
// from the first of the run: SDLK_c lies 2 after SDLK_a and gives KeyCode::A + 2. This needs
// KeyCode to keep each run consecutive and in the same order. Other keys give None.
KeyCode MapKey(SDL_Keycode k) {
    static const std::map<SDL_Keycode, KeyCode> table = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},      {SDLK_RETURN, KeyCode::Return},
        {SDLK_SPACE, KeyCode::Space},   {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},
        {SDLK_DELETE, KeyCode::Delete}, {SDLK_LEFT, KeyCode::Left},           {SDLK_RIGHT, KeyCode::Right},
        {SDLK_UP, KeyCode::Up},         {SDLK_DOWN, KeyCode::Down},           {SDLK_F12, KeyCode::F12},
    };
    if (auto it = table.find(k); it != table.end()) return it->second;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F11) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

class WindowBackend final : public Backend {
public:
    // Takes ownership of both pointers. The size is asked of the renderer, in pixels, since a
    // high-DPI window can have more pixels than its window size says. SDL delivers SDL_TEXTINPUT
    // only while text input is started.
    WindowBackend(SDL_Window* w, SDL_Renderer* r) : m_Window(w), m_Renderer(r) {
        SDL_GetRendererOutputSize(r, &m_Width, &m_Height);
        Screen::SetSize(m_Width, m_Height);
        SDL_StartTextInput();
    }
    // Order matters: textures belong to the renderer, the renderer to the window, and the window
    // needs the video subsystem.
    ~WindowBackend() override {
        Render::ReleaseRenderer(m_Renderer);
        SDL_DestroyRenderer(m_Renderer);
        SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
    }
    void Present() override { SDL_RenderPresent(m_Renderer); }
    SDL_Renderer* Renderer() const override { return m_Renderer; }
    SDL_Surface* SoftwareSurface() const override {
        // SDL's software renderer on a window draws into the window's surface.
        return RendererName() == "software" ? SDL_GetWindowSurface(m_Window) : nullptr;
    }
    Image ReadPixels() const override { return ReadRenderer(m_Renderer, m_Width, m_Height); }
    bool IsHeadless() const override { return false; }
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers
    // both kinds of full screen.
    bool IsFullScreen() const override { return (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN) != 0; }
    void GetWindowSize(int& w, int& h) const override { SDL_GetWindowSize(m_Window, &w, &h); }
    void GetDisplayResolution(int& w, int& h) const override {
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(m_Window, &mode) == 0) {
            w = mode.w;
            h = mode.h;
        } else {
            GetWindowSize(w, h);
        }
    }
    void SetFullScreenResolution(int w, int h) override {
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(m_Window, &mode) != 0) return;
        mode.w = w;
        mode.h = h;
        SDL_SetWindowDisplayMode(m_Window, &mode);
    }
    void SetFullScreen(bool on) override { SDL_SetWindowFullscreen(m_Window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

private:
    // SDL's y axis points down; the engine's screen space points up.
    Vector2 ToScreen(float x, float y) const { return {x, static_cast<float>(m_Height) - y}; }
    // SDL gives finger positions as fractions of the window from its top left corner: with a
    // height of 720, ny = 0.25 becomes y = 540.
    Vector2 FingerToScreen(float nx, float ny) const {
        return {nx * static_cast<float>(m_Width), static_cast<float>(m_Height) * (1.0f - ny)};
    }
    // Maps SDL's arbitrary finger ids to small pointer numbers, using the lowest free one. If
    // fingers 0 and 1 are down and 0 lifts, the next finger becomes 0 while the other stays 1. An
    // unknown finger gives -1 unless create is set.
    int FingerId(SDL_FingerID id, bool create) {
        if (auto it = m_Fingers.find(id); it != m_Fingers.end()) return it->second;
        if (!create) return -1;
        // The first finger down takes pointer 0, as the mouse would.
        for (int slot = 0;; ++slot) {
            bool used = false;
            for (auto& [f, s] : m_Fingers) used |= s == slot;
            if (!used) return m_Fingers[id] = slot;
        }
    }
    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // A mouse event SDL made up from a touch is dropped, as the finger events already
                // report that touch.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const Vector2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // The left button is pointer 0, the same number a first finger gets, so game code
                // handles both alike. The other buttons are queued as plain mouse buttons.
                if (e.button.button == SDL_BUTTON_LEFT) down ? Input::QueuePointerDown(0, at) : Input::QueuePointerUp(0, at);
                else if (e.button.button == SDL_BUTTON_RIGHT) Input::QueueMouseButton(1, down, at);
                else if (e.button.button == SDL_BUTTON_MIDDLE) Input::QueueMouseButton(2, down, at);
                break;
            }
            case SDL_MOUSEWHEEL:
                // With a flipped wheel direction SDL reports the opposite sign, so it is negated
                // to give the engine one convention.
                if (e.wheel.which != SDL_TOUCH_MOUSEID)
                    Input::QueueMouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointerMove(0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                Input::QueuePointerDown(FingerId(e.tfinger.fingerId, true), FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                // Movement of a finger that was never seen going down is ignored rather than given
                // a pointer.
                if (int id = FingerId(e.tfinger.fingerId, false); id >= 0)
                    Input::QueuePointerMove(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (int id = FingerId(e.tfinger.fingerId, false); id >= 0) {
                    Input::QueuePointerUp(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
                    // Frees the number for the next finger; otherwise it would stay taken.
                    m_Fingers.erase(e.tfinger.fingerId);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats of a held key are dropped, so holding it queues one press and, later,
                // one release.
                if (!e.key.repeat)
                    if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // ReadPixels and the pointer conversions use these members, so they must
                        // follow each size change.
                        SDL_GetRendererOutputSize(m_Renderer, &m_Width, &m_Height);
                        Screen::SetSize(m_Width, m_Height);
                        Render::RedrawNextFrame();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED: Render::RedrawNextFrame(); break;  // the window lost its picture
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // A window can be both minimised and hidden; m_Paused lets only the first
                        // of these notify, and only the first return notify again.
                        if (!m_Paused) Application::NotifyPause(m_Paused = true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (m_Paused) Application::NotifyPause(m_Paused = false);
                        Render::RedrawNextFrame();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
                    default: break;
                }
                break;
            default: break;
        }
    }

    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
    int m_Width = 0, m_Height = 0;
    bool m_Paused = false;
    std::map<SDL_FingerID, int> m_Fingers;
};

// Succeeds on the dummy driver too, so the caller has to check which driver it got. The hints come
// before initialisation, and they stop SDL from turning touches into mouse events and the reverse.
bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    Log::Warning(std::string("Video: no display (") + SDL_GetError() + "), trying the dummy video driver");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
}  // namespace

Backend::Backend() { g_Current = this; }
// Clears the pointer only if it is still this one: after creating A and then B, destroying A
// leaves B current.
Backend::~Backend() {
    if (g_Current == this) g_Current = nullptr;
}
Backend* Current() { return g_Current; }

// Calls the virtual Renderer(), so it has an answer only once the derived class has stored its
// renderer.
std::string Backend::RendererName() const {
    SDL_RendererInfo info{};
    if (!Renderer() || SDL_GetRendererInfo(Renderer(), &info) != 0 || !info.name) return {};
    return info.name;
}

std::unique_ptr<Backend> CreateHeadless(int width, int height) { return std::make_unique<HeadlessBackend>(width, height); }

std::unique_ptr<Backend> CreateWindowed(const WindowOptions& o) {
    if (InitVideo()) {
        const char* driver = SDL_GetCurrentVideoDriver();
        bool dummy = driver && std::string(driver) == "dummy";
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
        // A window on the dummy driver would show nothing, so that case goes on to the headless
        // backend.
        if (!dummy) {
            if (SDL_Window* w =
                    SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags)) {
                SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
                // Second choice when no accelerated renderer exists, without vertical sync.
                if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
                if (r) {
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                    return std::make_unique<WindowBackend>(w, r);
                }
                // Nothing owns the window until a WindowBackend is made, so it has to be destroyed
                // here.
                SDL_DestroyWindow(w);
            }
            Log::Warning(std::string("Video: the window could not be opened (") + SDL_GetError() + ")");
        }
        // Reached with the dummy driver and after a failed window. The headless backend draws into
        // a surface in memory and needs no video subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Log::Warning("Video: no display, using the headless backend");
    return CreateHeadless(o.width, o.height);
}

std::filesystem::path ProgramFolder() {
    char* base = SDL_GetBasePath();
    std::filesystem::path folder = base ? std::filesystem::path(base) : std::filesystem::path();
    // SDL allocated the string, so SDL must free it, after the path has copied it; null is
    // accepted.
    SDL_free(base);
    return folder;
}

void Quit() { SDL_Quit(); }

}  // namespace Engine::Platform
