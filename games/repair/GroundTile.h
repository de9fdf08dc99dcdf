#pragma once
// One road tile of a repair map, and an animated decoration beside the road.
//
// A tile shows its intact sprite until a level breaks it (SetTile: the broken look, drawn just
// above its neighbours), and gets it back with a splash when the child repairs it. The mask
// follows the tile's picture, so what is drawn inside the tile (the splash) stays inside its shape.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class ParticleSystem;
class Sprite;
class SpriteMask;
class SpriteRenderer;
}  // namespace Engine

namespace PutRightDetails {

class GroundTile : public Engine::Component {
public:
    // The letter C in the five crossroad names is the Cyrillic capital Es in the stored names.
    enum class TypeGroundTile {
        Horizontal = 0,
        Vertical = 1,
        LeftTop = 2,
        RightTop = 3,
        LeftBottom = 4,
        RightBottom = 5,
        Crossroads = 6,
        YCrossroadsTop = 7,
        YCrossroadsLeft = 8,
        YCrossroadsRight = 9,
        YCrossroadsBottom = 10,
    };
    static constexpr int INTACT_ORDER = -96;
    static constexpr int BROKEN_ORDER = -95;
    static constexpr float SPLASH_SECONDS = 1;  // the splash runs this long after a repair

    // ---- Scene data ----
    Engine::Ref<Engine::SpriteRenderer> m_Sprite;
    Engine::Ref<Engine::SpriteMask> m_SpriteMask;
    TypeGroundTile m_Type = TypeGroundTile::Horizontal;
    Engine::Ref<Engine::ParticleSystem> m_PutDetailSplash;

    [[nodiscard]] TypeGroundTile Type() const { return m_Type; }
    [[nodiscard]] std::shared_ptr<Engine::Sprite> CurrentSprite() const;
    [[nodiscard]] bool IsChangedSprite() const { return m_IsChangedSprite; }

    // Shows `broken` and marks the tile broken.
    void SetTile(const std::shared_ptr<Engine::Sprite>& broken);
    // Back to the intact look; a broken tile splashes.
    void ResetTile();

    void Awake() override;

private:
    void ShowSprite(const std::shared_ptr<Engine::Sprite>& sprite, int order);

    std::shared_ptr<Engine::Sprite> m_DefaultSprite;
    bool m_IsChangedSprite = false;
};

// Plays a repair's splash and stops it SPLASH_SECONDS later (a delayed call on `owner`).
void PlaySplash(Engine::Component* owner, Engine::ParticleSystem* splash);

// A decoration that comes alive (its animator's "Active") while the vehicle drives.
class Environment : public Engine::Component {
public:
    static constexpr const char* BOOL_KEY = "Active";
    Engine::Ref<Engine::Animator> m_Animator;  // scene data

    // "Active" becomes true after `delay` seconds of game time (0: the next frame).
    void Activate(float delay);
    void Deactivate();
};

}  // namespace PutRightDetails
