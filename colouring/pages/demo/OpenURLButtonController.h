#pragma once
// A button that opens a link, after a grown-up passed the parental gate (shown over the button's
// canvas): a link leaves the program.
#include <string>

#include "engine/core/Component.h"

namespace Chromix::Demo::ColoringBook {
class OpenURLButtonController : public Engine::Component {
public:
    std::string Url;
    void Start() override;
    void Open();
};
}  // namespace Chromix::Demo::ColoringBook
