/*
 * Turns picture names into sprites resampled to the pixel size they will be shown at. Art and
 * Picture build a resource path and pass it to Make, which tries a cache of weak references before
 * it loads and resizes the file. Picture, HasPicture and PictureNames also consult a table of
 * names and kinds, read on first use by ReadIndex. Cache, table and the paths already warned about
 * share one State, reached through S().
 */
#include "content/kit/Art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "content/kit/Draw.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/image/ImageFile.h"
#include "engine/render/Sprite.h"

namespace Content::Kit {
namespace {

constexpr float REFERENCE_W = 1920, REFERENCE_H = 1080;

// Whole numbers let requests that differ by mere float noise share an entry: side 200 at scale
// 0.66667 gives 133, 133 and 667.
struct Key {
    std::string path;
    int width, height, scale;  // the size asked, and the scale in thousandths
    auto operator<=>(const Key&) const = default;
};

struct State {
    // Weak, so a picture's memory goes with the last scene that shows it.
    std::map<Key, std::weak_ptr<Engine::Sprite>> sprites;
    std::set<std::string> warned;
    std::vector<std::pair<std::string, std::string>> index;  // name, kinds
    bool indexRead = false;
};

State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

// insert reports true just the first time a name goes in, so a picture asked for repeatedly logs
// one line.
void WarnOnce(const std::string& what) {
    if (S().warned.insert(what).second) Engine::Log::Warning("Art: no picture " + what);
}

std::optional<Engine::Image> Load(const std::string& path) {
    static const std::string_view png[] = {".png"};
    auto file = Engine::Resources::FindFile(path, png);
    if (!file) return std::nullopt;
    return Engine::LoadImageFile(*file);
}

// The sprite for the picture at `path`, made `width`×`height` pixels (0: its own size × scale).
std::shared_ptr<Engine::Sprite> Make(const std::string& path, Engine::Vector2 fit, float scale) {
    // The size is known only after reading the file; cache by the asked size first.
    Key asked{path, static_cast<int>(std::lround(fit.x * scale)), static_cast<int>(std::lround(fit.y * scale)),
              static_cast<int>(std::lround(scale * 1000))};
    // An entry whose sprite has gone fails to lock; the code then falls through, makes it again
    // and overwrites the entry.
    if (auto it = S().sprites.find(asked); it != S().sprites.end())
        if (auto sprite = it->second.lock()) return sprite;
    auto image = Load(path);
    if (!image) return nullptr;
    float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
    // The smaller ratio keeps the shape inside the box: 136×128 into 200×200 takes k = 1.47,
    // giving 200×188, and at scale 0.5 the result is 100×94 pixels.
    if (fit.x > 0 && fit.y > 0) {
        const float k = std::min(fit.x / w, fit.y / h);
        w *= k, h *= k;
    }
    // A very thin picture could round to 0 pixels, for which Resample returns an empty image.
    const int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * scale)));
    auto sprite = Draw::ToSprite(Draw::Resample(*image, pw, ph));
    sprite->name = path;
    S().sprites[asked] = sprite;
    return sprite;
}

void ReadIndex() {
    State& s = S();
    if (s.indexRead) return;
    // Set before loading, so a missing table is tried and reported once.
    s.indexRead = true;
    auto text = Engine::Resources::LoadBytes("Pictures/Index.tsv");
    if (!text) {
        Engine::Log::Warning("Art: no picture index (Pictures/Index.tsv); was the build's picture tool run?");
        return;
    }
    std::stringstream in(std::string(text->begin(), text->end()));
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        // Lines without a tab or with an empty name are skipped; the rest after the first tab is
        // the comma-separated kinds.
        if (tab == std::string::npos || tab == 0) continue;
        s.index.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
}

bool InIndex(std::string_view name) {
    ReadIndex();
    const auto& index = S().index;
    return std::any_of(index.begin(), index.end(), [&](const auto& e) { return e.first == name; });
}

}  // namespace

float PixelScale() {
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    if (w <= 0 || h <= 0) return 1.0f;
    // The tighter side decides: 1024×768 gives min(0.533, 0.711) = 0.533.
    return std::min(w / REFERENCE_W, h / REFERENCE_H);
}

std::shared_ptr<Engine::Sprite> Art(std::string_view name) { return Art(name, {0, 0}); }

std::shared_ptr<Engine::Sprite> Art(std::string_view name, Engine::Vector2 size, float scale) {
    const std::string path = "Art/" + std::string(name);
    auto sprite = Make(path, size, scale);
    if (!sprite) WarnOnce(path + ".png");
    return sprite;
}

std::shared_ptr<Engine::Sprite> Picture(std::string_view name, float side, float scale) {
    const std::string path = InIndex(name) ? "Pictures/" + std::string(name) : "Art/pictures/" + std::string(name);
    auto sprite = Make(path, {side, side}, scale);
    if (!sprite) WarnOnce(path + ".png");
    return sprite;
}

bool HasPicture(std::string_view name) {
    static const std::string_view png[] = {".png"};
    return InIndex(name) || Engine::Resources::FindFile("Art/pictures/" + std::string(name), png).has_value();
}

std::vector<std::string> PictureNames(std::string_view kind) {
    ReadIndex();
    std::vector<std::string> names;
    for (const auto& [name, kinds] : S().index) {
        bool match = kind.empty();
        std::stringstream list(kinds);
        // Whole entries are compared, so "pet" matches "animal,pet" but "pe" does not. An empty
        // kind starts as a match and skips the loop.
        for (std::string k; !match && std::getline(list, k, ',');) match = k == kind;
        if (match) names.push_back(name);
    }
    return names;
}

}  // namespace Content::Kit
