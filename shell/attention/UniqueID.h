#pragma once
// The stable text identifier an object carries in the scene data (a GUID made once by a tool).
#include <string>

#include "engine/core/Component.h"

class UniqueID : public Engine::Component {
public:
    std::string m_ID;

    [[nodiscard]] const std::string& ID() const { return m_ID; }
    [[nodiscard]] const std::string& ToString() const { return m_ID; }
    operator const std::string&() const { return m_ID; }  // NOLINT: reads as its text, as scene data uses it

    // A new GUID in the usual text form (32 lower-case hex digits as 8-4-4-4-12), stored and returned.
    std::string GenerateUniqueID();
    [[nodiscard]] static std::string NewGuid();
};
