#pragma once
// A picture in memory (RGBA8, row 0 at the bottom) with a lazily made GPU copy. Pixel writes
// change the memory copy; Apply marks the changed rectangle, and only that is uploaded at the next
// draw. Shared: sprites and interface images co-own the textures they show.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Texture2D {
public:
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});
    explicit Texture2D(Image image);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;  // one GPU copy per texture
    Texture2D& operator=(const Texture2D&) = delete;
    static std::shared_ptr<Texture2D> Create(int width, int height, Color32 fill = {0, 0, 0, 0});
    static std::shared_ptr<Texture2D> Create(Image image);

    [[nodiscard]] int width() const { return m_Image.width; }
    [[nodiscard]] int height() const { return m_Image.height; }
    [[nodiscard]] const Image& image() const { return m_Image; }

    // Out-of-range reads answer clear; out-of-range writes are ignored.
    [[nodiscard]] Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    [[nodiscard]] std::vector<Color32> GetPixels() const { return m_Image.pixels; }
    [[nodiscard]] std::vector<Color32> GetPixels(int x, int y, int w, int h) const;
    // All pixels, bottom row first; a span of the wrong size is ignored.
    void SetPixels(std::span<const Color32> pixels);
    void SetPixels(int x, int y, int w, int h, std::span<const Color32> pixels);
    // Replaces size and pixels (a picture loaded into a texture that is reused); visible after Apply.
    // The GPU copy is remade when the size changes.
    void Assign(Image image);
    // Direct access for bulk pixel work; call MarkChanged (or Apply with a rect) after.
    [[nodiscard]] Image& MutableImage() { return m_Image; }
    void MarkChanged(RectInt r);
    // Makes the pending changes visible at the next draw.
    void Apply();
    // The rectangle that will be uploaded at the next draw (empty when none).
    [[nodiscard]] RectInt PendingUpload() const { return m_Upload; }

    // The GPU copy for `renderer`, made or updated now. Engine drawing only.
    SDL_Texture* GetDeviceTexture(SDL_Renderer* renderer);
    // Destroys the GPU copy if it belongs to the bound renderer.
    void ReleaseDeviceTexture();

private:
    void Touch(int x, int y, int w, int h);
    Image m_Image;
    RectInt m_Changed{};  // written since the last Apply
    RectInt m_Upload{};   // applied, not yet uploaded
    SDL_Texture* m_Texture = nullptr;
    uint64_t m_DeviceGeneration = 0;
};

namespace Render {
// The renderer the engine draws with; a new one drops the GPU copies made for the old one.
void BindRenderer(SDL_Renderer* renderer);
// Destroys every GPU copy made for `renderer`; call before destroying it.
void ReleaseRenderer(SDL_Renderer* renderer);
[[nodiscard]] SDL_Renderer* BoundRenderer();
}  // namespace Render

}  // namespace Engine
