/*
 * Fetches a developer's store page and cuts the id of the first listed application out of its
 * markup. LoadMostImportantApp builds the platform's address, enters the object in a class-wide
 * list and sends the request; completion leads to OnAccountPageLoaded, which leaves the list,
 * scans the middle of the page and reports once through result. A failed download, a page that is
 * too short and a missing marker all report an empty optional.
 */
#include "engagement/store/AccountInfo.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engagement/store/ApplicationInfo.h"
#include "engagement/store/ApplicationInfoLoader.h"
#include "engagement/text/TextCut.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/net/WebRequest.h"

namespace Zelq::AppStore {
namespace {

constexpr std::string_view ACCOUNT_APP_MARKER = "<a href=\"/store/apps/details?id=";
constexpr std::string_view IOS_TARGET_MARKER = "&quot;targetId&quot;:&quot;";
constexpr std::string_view IOS_END_MARKER = "&quot;";

// The parts of the developer pages that list the applications, in bytes from each end.
constexpr size_t ANDROID_SKIP_FRONT = 190000, ANDROID_SKIP_BACK = 20000;
constexpr size_t IOS_SKIP_FRONT = 15000, IOS_SKIP_BACK = 85000;

constexpr auto npos = std::string_view::npos;

// The requests running, each with its reader, until they complete.
std::vector<std::shared_ptr<AccountInfo>>& Running() {
    static Engine::ClassWide<std::vector<std::shared_ptr<AccountInfo>>> running;
    return *running;
}

// Needs data.size() >= front + back: the sizes are unsigned, so a shorter page would wrap round to
// a huge length. Both callers test this first.
std::string Middle(std::span<const std::uint8_t> data, size_t front, size_t back) {
    return Text::DecodeUtf8(data.subspan(front, data.size() - front - back));
}

// An Android account id is our prefix and the rest of a developer link from a page: the rest is
// encoded except for the characters that shape a link's query ("?id=Name+Here").
std::string AndroidAccountPath(std::string_view accountID) {
    // Percent signs are left alone because the link's rest comes from a page and may already be
    // escaped; encoding them again would change the id.
    const std::string_view prefix = ApplicationInfo::androidAccountIdPrefix;
    if (accountID.substr(0, prefix.size()) == prefix)
        return std::string(prefix) + Text::UrlEncode(accountID.substr(prefix.size()), "?=&+%");
    return Text::UrlEncode(accountID, "?=&+%");
}

}  // namespace

AccountInfo::AccountInfo(Engine::RuntimePlatform platform, Result result) : result(std::move(result)), platform(platform) {}

std::shared_ptr<Engine::Net::WebRequest> AccountInfo::LoadMostImportantApp(const std::string& accountID) {
    const auto& sites = GetStoreSites();
    // The Android address gets "&hl=en" appended, which relies on the account path already
    // carrying a "?id=" query.
    const std::string url = platform == Engine::RuntimePlatform::Android
                                ? sites.android + "/" + AndroidAccountPath(accountID) + "&hl=en"
                                : sites.ios + "/us/developer/id" + Text::UrlEncode(accountID);
    auto request = MakeStoreRequest(url);
    m_Operation = request;
    // The list holds the strong reference while the request runs. The completion handler captures
    // only a weak one, since the object owns the request and a strong capture would make a cycle.
    Running().push_back(shared_from_this());
    std::weak_ptr<AccountInfo> weak = weak_from_this();
    request->OnCompleted([weak](Engine::Net::WebRequest& r) {
        if (auto self = weak.lock()) self->OnAccountPageLoaded(&r);
    });
    request->Send();
    return request;
}

void AccountInfo::OnAccountPageLoaded(Engine::Net::WebRequest* request) {
    auto self = shared_from_this();
    std::erase(Running(), self);
    std::optional<std::string> id;
    if (!request) {
        Engine::Log::Warning("Load Account page with NULL operation");
    } else if (request->result() != Engine::Net::WebRequestResult::Success) {
        Engine::Log::Warning("Load Account page error:" + request->error());
    } else if (platform == Engine::RuntimePlatform::Android) {
        const auto data = request->data();
        // At least 210000 bytes are needed. A page of 250000 bytes leaves 40000 to search, from
        // offset 190000 on.
        if (data.size() >= ANDROID_SKIP_FRONT + ANDROID_SKIP_BACK) {
            const std::string text = Middle(data, ANDROID_SKIP_FRONT, ANDROID_SKIP_BACK);
            const size_t at = text.find(ACCOUNT_APP_MARKER);
            if (at != npos && at > 0) {
                const size_t from = at + ACCOUNT_APP_MARKER.size();
                // Without a closing quote the count is npos - from, still larger than what
                // remains, so substr takes the rest of the text.
                id = text.substr(from, text.find('"', from) - from);
            }
        }
    } else {
        const auto data = request->data();
        if (data.size() >= IOS_SKIP_FRONT + IOS_SKIP_BACK) {
            const std::string text = Middle(data, IOS_SKIP_FRONT, IOS_SKIP_BACK);
            // The search for the target id starts at the first application link, so ids earlier on
            // the page are passed over. The quotes are matched in their escaped form:
            // &quot;targetId&quot;:&quot;123&quot; gives 123.
            const size_t app = text.find(GetStoreSites().ios + "/us/app/");
            const size_t at = app == npos ? npos : text.find(IOS_TARGET_MARKER, app);
            if (at != npos) {
                const size_t from = at + IOS_TARGET_MARKER.size();
                const size_t end = text.find(IOS_END_MARKER, from);
                id = text.substr(from, end == npos ? npos : end - from);
            }
        }
    }
    if (result) result(id);
    m_Operation.reset();
}

}  // namespace Zelq::AppStore
