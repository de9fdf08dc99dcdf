/*
 * Holds one shared hand-over record, made on first use; the three accessors return references into
 * it, so what the menu assigns is what the next reader gets.
 */
#include "games/puzzle/PuzzlePlayManager.h"

#include "engine/core/Reset.h"
#include "engine/render/Texture2D.h"

namespace {
struct HandOver {
    std::shared_ptr<Engine::Texture2D> image;
    Engine::Vector2Int size{2, 2};
    std::string voice;
};
HandOver& S() {
    static Engine::ClassWide<HandOver> s;
    return *s;
}
}  // namespace

std::shared_ptr<Engine::Texture2D>& PuzzlePlayManager::ImageForPuzzles() { return S().image; }
Engine::Vector2Int& PuzzlePlayManager::Size() { return S().size; }
std::string& PuzzlePlayManager::Voice() { return S().voice; }
