/*
 * Keeps a material's named textures, floats and colours in short lists searched by name, with one
 * entry per name in each list. Setters find or append the entry and raise m_Version; getters
 * return the stored value or a default and add nothing. The id tells materials apart, and together
 * with the version it lets a user notice a changed property.
 */
#include "engine/raster/Material.h"

#include <algorithm>
#include <atomic>

namespace Engine::Raster {

// Atomic, so materials made on several threads at once still get different ids. Counting starts at
// 1, which leaves 0 free.
uint64_t Material::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : m_Id(NextId()), m_Name(std::move(name)), m_Shader(std::move(shader)) {}

// The version is not copied: it starts at 0 again, which is unambiguous because the id is new.
Material::Material(const Material& other)
    : m_Id(NextId()),
      m_Name(other.m_Name),
      m_Shader(other.m_Shader),
      m_Textures(other.m_Textures),
      m_Floats(other.m_Floats),
      m_Colors(other.m_Colors) {}

// Assignment keeps this material's own id, so the version must rise or a cache keyed on both would
// keep the old look. Assigning a material to itself changes nothing.
Material& Material::operator=(const Material& other) {
    if (this != &other) {
        m_Name = other.m_Name;
        m_Shader = other.m_Shader;
        m_Textures = other.m_Textures;
        m_Floats = other.m_Floats;
        m_Colors = other.m_Colors;
        ++m_Version;
    }
    return *this;
}

bool Material::HasProperty(std::string_view name) const {
    if (m_Shader && std::find(m_Shader->properties.begin(), m_Shader->properties.end(), name) != m_Shader->properties.end())
        return true;
    // A slot made only by setting an offset or scale counts as well, even though it has no
    // texture.
    if (FindTexture(name)) return true;
    for (const auto& f : m_Floats)
        if (f.name == name) return true;
    for (const auto& c : m_Colors)
        if (c.name == name) return true;
    return false;
}

Material::TextureSlot* Material::FindTexture(std::string_view name) {
    for (auto& t : m_Textures)
        if (t.name == name) return &t;
    return nullptr;
}
const Material::TextureSlot* Material::FindTexture(std::string_view name) const {
    for (const auto& t : m_Textures)
        if (t.name == name) return &t;
    return nullptr;
}
// The reference points into the vector and holds only until another slot is appended, so callers
// use it at once.
Material::TextureSlot& Material::TextureSlotFor(std::string_view name) {
    if (auto* t = FindTexture(name)) return *t;
    m_Textures.push_back({std::string(name)});
    return m_Textures.back();
}

// Setting a null texture keeps the slot, with its offset and scale: HasProperty stays true while
// GetTexture returns nullptr.
void Material::SetTexture(std::string_view name, TexturePtr texture) {
    auto& slot = TextureSlotFor(name);
    slot.texture = std::move(texture);
    slot.hasTexture = true;
    ++m_Version;
}
Texture* Material::GetTexture(std::string_view name) const {
    const auto* t = FindTexture(name);
    return t ? t->texture.get() : nullptr;
}
TexturePtr Material::GetTexturePtr(std::string_view name) const {
    const auto* t = FindTexture(name);
    return t ? t->texture : nullptr;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    TextureSlotFor(name).offset = offset;
    ++m_Version;
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const auto* t = FindTexture(name);
    return t ? t->offset : Vector2{0, 0};
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    TextureSlotFor(name).scale = scale;
    ++m_Version;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    const auto* t = FindTexture(name);
    return t ? t->scale : Vector2{1, 1};
}

void Material::SetFloat(std::string_view name, float value) {
    // Raised before the search because the loop returns early when it finds the name. Setting an
    // equal value raises it too.
    ++m_Version;
    for (auto& f : m_Floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    m_Floats.push_back({std::string(name), value});
}
float Material::GetFloat(std::string_view name, float fallback) const {
    for (const auto& f : m_Floats)
        if (f.name == name) return f.value;
    return fallback;
}
void Material::SetColor(std::string_view name, Color value) {
    ++m_Version;
    for (auto& c : m_Colors)
        if (c.name == name) {
            c.value = value;
            return;
        }
    m_Colors.push_back({std::string(name), value});
}
Color Material::GetColor(std::string_view name, Color fallback) const {
    for (const auto& c : m_Colors)
        if (c.name == name) return c.value;
    return fallback;
}

}  // namespace Engine::Raster
