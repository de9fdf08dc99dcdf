/*
 * Holds one replaceable gate for the whole program and passes requests through it, refusing them
 * while none is set.
 */
#include "engagement/gate/ParentalCheck.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

namespace Zelq::Services {
namespace {
ParentalCheck::Gate& TheGate() {
    // A static inside the function is built on first use, so SetGate works even during another
    // file's static initialisation.
    static Engine::ClassWide<ParentalCheck::Gate> gate;
    return *gate;
}
}  // namespace

void ParentalCheck::SetGate(Gate gate) { TheGate() = std::move(gate); }
bool ParentalCheck::HasGate() { return static_cast<bool>(TheGate()); }

void ParentalCheck::Request(const Engine::Action& passed, const Engine::Action& refused) {
    if (!TheGate()) {
        Engine::Log::Warning("ParentalCheck: no parental gate is set, so the request is refused");
        if (refused) refused();
        return;
    }
    // Empty callbacks are replaced with ones that do nothing, so a gate can call either without
    // testing it first.
    TheGate()(passed ? passed : Engine::Action([] {}), refused ? refused : Engine::Action([] {}));
}

}  // namespace Zelq::Services
