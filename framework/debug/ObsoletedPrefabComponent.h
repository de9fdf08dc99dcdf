#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Zelq::Utility {

// Marks scene content that should no longer be used: when it first runs it logs an error naming
// the object, the scene and the comment, and deactivates its object.
class ObsoletedPrefabComponent : public Engine::Component {
public:
    std::string comment;

    void Start() override;
};

}  // namespace Zelq::Utility
