#pragma once
// Whether the network can be used, as the platform reports it each time it is asked.
#include <optional>

namespace Engine::Net {

enum class NetworkReachability {
    NotReachable = 0,
    ViaCarrier = 1,           // the carrier's data network (phones only)
    ViaLocalAreaNetwork = 2,  // Wi-Fi or cable
};

// On the desktop: ViaLocalAreaNetwork while a network interface other than loopback is up and has
// an address, else NotReachable. Never ViaCarrier unless forced.
[[nodiscard]] NetworkReachability Reachability();

// Makes Reachability answer `state` (tests); nullopt goes back to asking the system.
void SetForcedReachability(std::optional<NetworkReachability> state);

}  // namespace Engine::Net
