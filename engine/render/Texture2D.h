#pragma once
// A picture in memory (RGBA8, row 0 at the bottom) with a lazily made GPU copy. Pixel writes
// change the memory copy; Apply marks the changed rectangle, and only that is uploaded at the next
// draw. Shared: sprites and interface images co-own the textures they show. A texture may show a
// raster texture's pixels instead of its own (Share): the picture is then held once, not twice.
// A frame drawn for SDL's software renderer is drawn from the pictures themselves (no GPU copy,
// see SceneRenderer.h), so there a write shows at the next draw whether or not it was applied.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {
namespace Raster {
class Texture;
}

class Texture2D {
public:
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});
    explicit Texture2D(Image image);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;  // one GPU copy per texture
    Texture2D& operator=(const Texture2D&) = delete;
    static std::shared_ptr<Texture2D> Create(int width, int height, Color32 fill = {0, 0, 0, 0});
    static std::shared_ptr<Texture2D> Create(Image image);
    // Shows `pixels`' image without a copy; the raster texture keeps the pixels and may go on
    // drawing into them. Mark and apply changes here as on any texture.
    static std::shared_ptr<Texture2D> Share(std::shared_ptr<Raster::Texture> pixels);
    explicit Texture2D(std::shared_ptr<Raster::Texture> pixels);

    // Unique for the life of the process, so a new texture at an old address is never the old one.
    [[nodiscard]] uint64_t id() const { return m_Id; }
    [[nodiscard]] int width() const { return m_Image->width; }
    [[nodiscard]] int height() const { return m_Image->height; }
    [[nodiscard]] const Image& image() const { return *m_Image; }

    // Out-of-range reads answer clear; out-of-range writes are ignored.
    [[nodiscard]] Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    [[nodiscard]] std::vector<Color32> GetPixels() const { return m_Image->pixels; }
    [[nodiscard]] std::vector<Color32> GetPixels(int x, int y, int w, int h) const;
    // All pixels, bottom row first; a span of the wrong size is ignored.
    void SetPixels(std::span<const Color32> pixels);
    void SetPixels(int x, int y, int w, int h, std::span<const Color32> pixels);
    // Replaces size and pixels (a picture loaded into a texture that is reused); visible after Apply.
    // The GPU copy is remade when the size changes.
    void Assign(Image image);
    // Direct access for bulk pixel work; call MarkChanged (or Apply with a rect) after.
    [[nodiscard]] Image& MutableImage() { return *m_Image; }
    void MarkChanged(RectInt r);
    // Makes the pending changes visible at the next draw.
    void Apply();
    // The rectangle that will be uploaded at the next draw (empty when none).
    [[nodiscard]] RectInt PendingUpload() const { return m_Upload; }

    // The GPU copy for `renderer`, made or updated now. Engine drawing only.
    SDL_Texture* GetDeviceTexture(SDL_Renderer* renderer);
    // True when the next draw would make or update the GPU copy (the picture on screen is stale).
    [[nodiscard]] bool NeedsUpload() const;
    // Drawing without a GPU copy (straight from the picture): whether changes were applied since
    // the last such draw, and the draw taking them.
    [[nodiscard]] bool HasAppliedChanges() const { return m_Applied != m_AppliedDrawn; }
    void TakeAppliedChanges();
    // Every pixel is opaque, so it may be drawn without blending: the whole picture is looked at
    // once, then only what each Apply brings (a picture that stops being opaque is not looked at
    // again until it is replaced).
    [[nodiscard]] bool IsOpaque() const;
    [[nodiscard]] bool IsShared() const { return m_Shared != nullptr; }
    [[nodiscard]] bool HasDeviceCopy() const;
    // Destroys the GPU copy if it belongs to the bound renderer.
    void ReleaseDeviceTexture();

private:
    void Touch(int x, int y, int w, int h);
    Image m_Own;
    std::shared_ptr<Raster::Texture> m_Shared;  // the owner of the pixels, when shared
    Image* m_Image = &m_Own;
    RectInt m_Changed{};  // written since the last Apply
    RectInt m_Upload{};   // applied, not yet uploaded
    SDL_Texture* m_Texture = nullptr;
    int m_DeviceWidth = 0, m_DeviceHeight = 0;  // a shared picture may change size
    uint64_t m_DeviceGeneration = 0;
    uint64_t m_Id = 0;
    uint64_t m_Applied = 1, m_AppliedDrawn = 0;  // Apply calls, and as many as a draw from the picture has shown
    mutable bool m_OpaqueKnown = false, m_Opaque = false;
    mutable int m_OpaqueWidth = 0, m_OpaqueHeight = 0;  // the size it was known for
};

namespace Render {
// The renderer the engine draws with; a new one drops the GPU copies made for the old one.
void BindRenderer(SDL_Renderer* renderer);
// Destroys every GPU copy made for `renderer`; call before destroying it.
void ReleaseRenderer(SDL_Renderer* renderer);
[[nodiscard]] SDL_Renderer* BoundRenderer();

// What the live textures hold: their own pictures (a shared picture counts with its owner, not
// here) and their device copies (four bytes a pixel, as a renderer keeps them).
struct TextureMemory {
    size_t pictures = 0, devices = 0;
    int count = 0;
};
[[nodiscard]] TextureMemory CountTextureMemory();
}  // namespace Render

}  // namespace Engine
