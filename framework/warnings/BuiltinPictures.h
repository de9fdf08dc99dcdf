#pragma once
// Built-in pictures by name ("Nointernet", the language flags "English", "Russian" ...). Content
// registers a maker per name at start-up, beside its templates; the picture is made on first use
// and shared afterwards. Unknown names answer nullptr. Cleared with the templates between tests.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace Zelq::BuiltinPictures {

using Maker = std::function<std::shared_ptr<Engine::Sprite>()>;

void Register(std::string name, Maker maker);
[[nodiscard]] bool Has(std::string_view name);
// The picture, made on first use; its sprite is named after the picture.
[[nodiscard]] std::shared_ptr<Engine::Sprite> Get(std::string_view name);

}  // namespace Zelq::BuiltinPictures
