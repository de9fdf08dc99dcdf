#pragma once
// Materials for the CPU rasteriser: a shader (a per-pixel function run over the rows of a quad)
// and named properties (textures with offset and scale, floats, colours).
//
// A shader is set up once per quad by `begin`, which reads the material's properties and returns
// the row function; the row function then runs over each row of covered pixels. Row functions keep
// their inner loops plain so the compiler can vectorise them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/raster/Texture.h"

namespace Engine::Raster {

class Material;

// Interpolated values of a quad: texture coordinates, second coordinates (canvas 0..1 in the
// colouring engine) and vertex colour.
struct Varyings {
    Vector2 uv{};
    Vector2 uv2{};
    Color color{1, 1, 1, 1};
};

// One row of covered pixels: [x0, x1) on row y of the target.
struct Span {
    int y = 0, x0 = 0, x1 = 0;
};

// What a shader sees of one quad. Values are affine over the quad: At(x, y) = origin + ddx x + ddy y,
// with (x, y) a pixel centre of the target (pixel i has its centre at i + 0.5).
struct DrawCall {
    Texture& target;
    const Material& material;
    Varyings origin;  // at target point (0, 0)
    Varyings ddx;     // change per pixel in x
    Varyings ddy;     // change per pixel in y
    RectInt bounds;   // covered rows and columns, clipped to the target

    [[nodiscard]] Varyings At(float x, float y) const {
        return {origin.uv + ddx.uv * x + ddy.uv * y, origin.uv2 + ddx.uv2 * x + ddy.uv2 * y,
                origin.color + ddx.color * x + ddy.color * y};
    }
    [[nodiscard]] Varyings AtPixel(int x, int y) const { return At(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f); }
};

using RowFunction = std::function<void(const Span&)>;

struct Shader {
    std::string name;
    std::vector<std::string> properties;  // what HasProperty reports for materials of this shader
    // Called once per quad; an empty result draws nothing. It may narrow `bounds` to the part it
    // will touch (a region-clipped fill, say): rows and columns outside are then neither visited
    // nor marked changed.
    std::function<RowFunction(DrawCall&)> begin;
    // The row function only reads what `begin` set up and the pixels of its own row, and `begin`
    // reads no pixel of the target: rows of one quad may then be drawn on several threads at once,
    // and later quads set up before earlier ones are drawn.
    bool rowsOnAnyThread = false;
};

inline constexpr std::string_view MAIN_TEX = "_MainTex";

// Named properties, copied with the material. A copy is a new material with its own id.
class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader = nullptr, std::string name = {});
    Material(const Material& other);
    Material& operator=(const Material& other);
    Material(Material&&) noexcept = default;
    Material& operator=(Material&&) noexcept = default;

    [[nodiscard]] uint64_t id() const { return m_Id; }
    // Grows at every change of a property, so a user can tell that the look changed.
    [[nodiscard]] uint64_t version() const { return m_Version; }
    [[nodiscard]] const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    [[nodiscard]] const std::shared_ptr<const Shader>& shader() const { return m_Shader; }
    void SetShader(std::shared_ptr<const Shader> shader) { m_Shader = std::move(shader); }

    // True when the shader declares the property or a value was set on this material.
    [[nodiscard]] bool HasProperty(std::string_view name) const;

    void SetTexture(std::string_view name, TexturePtr texture);
    [[nodiscard]] Texture* GetTexture(std::string_view name) const;  // nullptr when unset
    [[nodiscard]] TexturePtr GetTexturePtr(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view name) const;  // (0, 0) when unset
    void SetTextureScale(std::string_view name, Vector2 scale);
    [[nodiscard]] Vector2 GetTextureScale(std::string_view name) const;  // (1, 1) when unset
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetColor(std::string_view name, Color value);
    [[nodiscard]] Color GetColor(std::string_view name, Color fallback = Color::white()) const;

    void SetMainTexture(TexturePtr texture) { SetTexture(MAIN_TEX, std::move(texture)); }
    [[nodiscard]] Texture* mainTexture() const { return GetTexture(MAIN_TEX); }

private:
    struct TextureSlot {
        std::string name;
        TexturePtr texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
        bool hasTexture = false;
    };
    template <class T>
    struct Slot {
        std::string name;
        T value;
    };
    TextureSlot* FindTexture(std::string_view name);
    const TextureSlot* FindTexture(std::string_view name) const;
    TextureSlot& TextureSlotFor(std::string_view name);

    static uint64_t NextId();
    uint64_t m_Id;
    uint64_t m_Version = 0;
    std::string m_Name;
    std::shared_ptr<const Shader> m_Shader;  // shared by every material of that shader
    std::vector<TextureSlot> m_Textures;
    std::vector<Slot<float>> m_Floats;
    std::vector<Slot<Color>> m_Colors;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine::Raster
