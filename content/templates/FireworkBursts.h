#pragma once
// The fireworks' burst particles, "Fireworks/Burst 0" to "Fireworks/Burst 3": wide rings of
// glowing sparks in warm, cold, green-pink and gold colours that fall a little as they fade.
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Content::Templates {

inline constexpr int FIREWORK_BURSTS = 4;
[[nodiscard]] std::string FireworkBurstTemplate(int index);
// A soft round glow, white for tinting: the sparks of the bursts and of the fuse.
[[nodiscard]] std::shared_ptr<Engine::Sprite> SparkSprite();

void RegisterFireworkBursts();

}  // namespace Content::Templates
