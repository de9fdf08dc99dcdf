#pragma once
// The first application listed on a developer's store page: its id, or none. The account id is
// an ApplicationInfo::artistId; scraped, so it is URL-encoded before it becomes a path.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"

namespace Engine::Net {
class WebRequest;
}

namespace Zelq::AppStore {

class AccountInfo : public std::enable_shared_from_this<AccountInfo> {
public:
    using Result = std::function<void(std::optional<std::string> appId)>;

    AccountInfo(Engine::RuntimePlatform platform, Result result);

    // The GET of the developer page; the result follows when it completes. The request is kept
    // alive by the class until then, so the caller need not hold this object.
    std::shared_ptr<Engine::Net::WebRequest> LoadMostImportantApp(const std::string& accountID);

    Result result;
    Engine::RuntimePlatform platform;

private:
    void OnAccountPageLoaded(Engine::Net::WebRequest* request);
    std::shared_ptr<Engine::Net::WebRequest> m_Operation;
};

}  // namespace Zelq::AppStore
