/*
 * Builds sprites from a shared texture and a pixel rectangle, and derives texture coordinates by
 * dividing that rectangle by the texture's size at the time of the call.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    if (!texture) {
        Log::Error("Sprite: no texture");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->m_Texture = std::move(texture);
    s->m_Rect = rect;
    s->m_Pivot = pivot;
    // Zero, negative and NaN values fail this test and become 100, so size() does not divide by
    // zero.
    s->m_PixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->m_Border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    if (!texture) return Create(nullptr, {});
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r);
}

Vector2 Sprite::uvMin() const {
    if (!m_Texture || m_Texture->width() == 0 || m_Texture->height() == 0) return {0, 0};
    return {m_Rect.x / static_cast<float>(m_Texture->width()), m_Rect.y / static_cast<float>(m_Texture->height())};
}
Vector2 Sprite::uvMax() const {
    // An absent or empty texture gives the full 0..1 span. Otherwise x 32 and width 32 in a
    // 128-wide texture run from 0.25 to 0.5.
    if (!m_Texture || m_Texture->width() == 0 || m_Texture->height() == 0) return {1, 1};
    return {m_Rect.xMax() / static_cast<float>(m_Texture->width()), m_Rect.yMax() / static_cast<float>(m_Texture->height())};
}

}  // namespace Engine
