/*
 * Answers with the forced state when one is set, else walks the system's interface list afresh on
 * each call and caches nothing. S() holds the forced state that both public functions share.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/Reset.h"

namespace Engine::Net {
namespace {
struct State {
    std::optional<NetworkReachability> forced;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}

bool HasUsableInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // getifaddrs may list an interface that has no address, with ifa_addr null; it is passed
        // over before its family is read.
        if (!it->ifa_addr) continue;
        int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = it->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}
}  // namespace

NetworkReachability Reachability() {
    if (const auto& forced = S().forced) return *forced;
    return HasUsableInterface() ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void SetForcedReachability(std::optional<NetworkReachability> state) { S().forced = state; }

}  // namespace Engine::Net
