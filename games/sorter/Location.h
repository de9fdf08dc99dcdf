#pragma once
// One place the sorter is played in: its scene object holds the background, and it names the
// sound that loops while it is played.
#include <string>

#include "engine/core/Component.h"

namespace Sorter {

class Location : public Engine::Component {
public:
    std::string m_BGSound;  // a clip name; empty for silence
    [[nodiscard]] const std::string& BGSound() const { return m_BGSound; }
};

}  // namespace Sorter
