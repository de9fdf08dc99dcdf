#pragma once
// The small static front of the network wait.
#include <memory>
#include <string>

#include "framework/network/WaitAllowInternet.h"

namespace Zelq {

class NetworkReachabilityHandler {
public:
    NetworkReachabilityHandler() = delete;  // class-wide only

    [[nodiscard]] static bool isUseWiFiOnly() { return WaitAllowInternet::isUseWiFiOnly(); }
    static void SetUseWiFiOnly(bool value) { WaitAllowInternet::isUseWiFiOnly() = value; }

    // A new wait step; a routine awaits the shared step (it is advanced once per frame).
    [[nodiscard]] static std::shared_ptr<WaitAllowInternet> WaitAllowLoading() { return std::make_shared<WaitAllowInternet>(); }
    [[nodiscard]] static std::shared_ptr<WaitAllowInternet> WaitAllowLoading(WaitAllowInternet::Predicate IsStillWaitReachable,
                                                                             WaitAllowInternet::Predicate isDisplayDialog) {
        return std::make_shared<WaitAllowInternet>(std::move(IsStillWaitReachable), std::move(isDisplayDialog));
    }
    [[nodiscard]] static std::string LangTextWaitNetworcConnection() {
        return WaitAllowInternet::LangTextWaitNetworcConnection();
    }
};

}  // namespace Zelq
