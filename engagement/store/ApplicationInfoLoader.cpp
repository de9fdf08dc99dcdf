/*
 * Builds the store addresses, sends the request and turns the answer into an ApplicationInfo.
 * LoadAppInfo leads through the request's completion to OnAppPageLoaded, which picks the Android
 * markup reader or the iOS JSON reader and passes the outcome, null on failure, to the waiting
 * callbacks. The site addresses are shared class-wide state, read from a resource on first use
 * unless they were set before. The loader must be owned by a shared_ptr that outlives the request.
 */
#include "engagement/store/ApplicationInfoLoader.h"

#include <fstream>
#include <optional>
#include <string_view>

#include "engagement/text/TextCut.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/net/WebRequest.h"
#include "framework/debug/CatchedException.h"
#include "framework/utils/Utils.h"

namespace Zelq::AppStore {
namespace {

// The page markers; a marker that ends in a blank includes it.
constexpr std::string_view IMAGE_MARKER = "<img src=\"";
constexpr std::string_view NAME_MARKER = "itemprop=\"name\">";
// Ends with the same text as ApplicationInfo::androidAccountIdPrefix, which is put back in front
// of the link's rest. The two have to change together.
constexpr std::string_view DEVELOPER_MARKER = "href=\"/store/apps/dev";
constexpr std::string_view SCREENSHOT_BLOCK_MARKER = "data-screenshot-item-index=";
constexpr std::string_view SCREENSHOT_SOURCE_MARKER = "srcset=\"";
constexpr std::string_view DESCRIPTION_MARKER = "<meta itemprop=\"description\" ";
constexpr std::string_view DESCRIPTION_CONTENT_MARKER = "content=\"";
constexpr std::string_view DESCRIPTION_END_MARKER = "\">";
constexpr std::string_view VERSION_MARKER = ">Current Version<";
constexpr std::string_view ICON_SIZE = "=w240";

constexpr size_t LARGE_PAGE = 400000;       // bytes; of a larger page only the part from
constexpr size_t LARGE_PAGE_FROM = 350000;  // this offset on is read
constexpr size_t DESCRIPTION_LIMIT = 100;   // characters; a longer one is cut to
constexpr size_t DESCRIPTION_CUT = 95;      // these, followed by "..."

constexpr auto npos = std::string_view::npos;

// Stays empty until the sites are first read or set, which tells "not loaded yet" from "loaded,
// but blank".
std::optional<StoreSites>& Sites() {
    static Engine::ClassWide<std::optional<StoreSites>> sites;
    return *sites;
}

// Found means found past the very start, as the page reader has always counted it.
bool Found(size_t index) { return index != npos && index > 0; }

// The text from `from` up to the first of `ends` (the rest of the page when none follows).
std::string_view Until(std::string_view text, size_t from, std::string_view ends) {
    // substr throws when the start lies beyond the end. A start exactly at the end is allowed and
    // gives an empty view.
    if (from > text.size()) return {};
    const size_t end = text.find_first_of(ends, from);
    return text.substr(from, end == npos ? npos : end - from);
}
// Differs from Until in that the whole of `end` must match, not just one of its characters.
std::string_view UntilText(std::string_view text, size_t from, std::string_view end) {
    if (from > text.size()) return {};
    const size_t at = text.find(end, from);
    return text.substr(from, at == npos ? npos : at - from);
}

void DumpPage(const std::string& text) {
    // Only for a person looking into a page that changed its markup; nothing reads it back.
    std::ofstream out(Engine::Application::temporaryCachePath() / LAST_PAGE_DUMP, std::ios::binary | std::ios::trunc);
    if (out) out << text;
}

}  // namespace

// ---- Settings ------------------------------------------------------------------------------------

const StoreSites& GetStoreSites() {
    auto& sites = Sites();
    if (!sites) {
        // Stored before the resource is read, so a missing resource is remembered as two blank
        // addresses and the warning is logged once, not at each call.
        sites = StoreSites{};
        if (auto json = Engine::Resources::LoadJson("AppStoreSites"); json && json->is_object()) {
            sites->android = json->value("android", "");
            sites->ios = json->value("ios", "");
        }
        if (sites->android.empty() && sites->ios.empty())
            Engine::Log::Warning("AppStore: no store sites are set (the resource \"AppStoreSites\")");
    }
    return *sites;
}

// Called before the first read, this keeps the resource from being loaded at all; called later, it
// replaces the loaded values.
void SetStoreSites(StoreSites sites) { Sites() = std::move(sites); }

std::string GetLanguageISO2(Engine::SystemLanguage lang, Engine::RuntimePlatform platform) {
    const bool android = platform == Engine::RuntimePlatform::Android;
    using L = Engine::SystemLanguage;
    // Android takes a language code, while the iOS address takes a two-letter country code for the
    // store front: Danish is "da" for one and "dk" for the other, Swedish "sv" and "se". A single
    // value serves both where the letters coincide. Languages not listed fall back to English,
    // "en" or "us".
    switch (lang) {
        case L::Arabic: return android ? "ar" : "bh";
        case L::Chinese: return android ? "zh" : "hk";
        case L::Czech: return android ? "cs" : "cz";
        case L::Danish: return android ? "da" : "dk";
        case L::Dutch: return "nl";
        case L::Finnish: return "fi";
        case L::French: return "fr";
        case L::German: return "de";
        case L::Greek: return android ? "el" : "gr";
        case L::Italian: return "it";
        case L::Japanese: return android ? "ja" : "jp";
        case L::Korean: return android ? "ko" : "kr";
        case L::Norwegian: return "no";
        case L::Polish: return "pl";
        case L::Portuguese: return "pt";
        case L::Romanian: return "ro";
        case L::Russian: return "ru";
        case L::Spanish: return "es";
        case L::Swedish: return android ? "sv" : "se";
        case L::Thai: return "th";
        case L::Turkish: return "tr";
        default: return android ? "en" : "us";
    }
}

// The request is returned unsent, so that the caller can attach its completion handler before
// Send.
std::shared_ptr<Engine::Net::WebRequest> MakeStoreRequest(const std::string& url) {
    auto request = std::make_shared<Engine::Net::WebRequest>(url);
    request->SetUserAgent(STORE_USER_AGENT);
    // A store that stops answering must not hold the refresh, which every later caller joins.
    request->SetStallTimeout(30);
    return request;
}

// ---- Addresses -----------------------------------------------------------------------------------

std::string ApplicationInfoLoader::GetAndroidAppInfoURL(std::string_view appId, Engine::SystemLanguage lang) {
    return GetStoreSites().android + "/store/apps/details?id=" + Text::UrlEncode(appId) +
           "&hl=" + GetLanguageISO2(lang, Engine::RuntimePlatform::Android);
}

std::string ApplicationInfoLoader::GetiOSAppInfoURL(std::string_view appId, Engine::SystemLanguage lang) {
    // The code from GetLanguageISO2 is a path segment here, not a query value as on Android:
    // English gives "/us/lookup".
    return GetStoreSites().ios + "/" + GetLanguageISO2(lang, Engine::RuntimePlatform::IPhonePlayer) +
           "/lookup?bundleId=" + Text::UrlEncode(appId);
}

std::string ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId(std::string_view iTunesId, Engine::SystemLanguage lang) {
    // The digit test is what allows the id to be appended without encoding. A caller has to expect
    // the empty address this returns for anything else.
    if (!Text::IsAllDigits(iTunesId)) {
        Engine::Log::Warning("AppStore: an iOS store id of other than digits is not looked up");
        return {};
    }
    return GetStoreSites().ios + "/" + GetLanguageISO2(lang, Engine::RuntimePlatform::IPhonePlayer) +
           "/lookup?id=" + std::string(iTunesId);
}

// ---- Loading -------------------------------------------------------------------------------------

ApplicationInfoLoader::ApplicationInfoLoader(Engine::RuntimePlatform platform, std::shared_ptr<ApplicationInfo> info)
    : platform(platform), info(std::move(info)) {}

std::shared_ptr<Engine::Net::WebRequest> ApplicationInfoLoader::LoadAppInfo(const std::string& url) {
    auto request = MakeStoreRequest(url);
    operation = request;
    // The loader owns the request through `operation`, so a strong capture in its handler would
    // form a cycle. If the owner has dropped the loader by then, the completion does nothing.
    std::weak_ptr<ApplicationInfoLoader> weak = weak_from_this();
    request->OnCompleted([weak](Engine::Net::WebRequest& r) {
        if (auto self = weak.lock()) self->OnAppPageLoaded(r);
    });
    request->Send();
    return request;
}

void ApplicationInfoLoader::OnAppPageLoaded(Engine::Net::WebRequest& request) {
    auto self = shared_from_this();  // a callback may forget this loader
    // Stays null unless a reader returns a record, and null is what tells the callbacks that the
    // refresh failed.
    std::shared_ptr<ApplicationInfo> result;
    if (request.result() != Engine::Net::WebRequestResult::Success) {
        Engine::Log::Warning("Load Application Page error:" + request.error());
    } else if (request.data().empty()) {
        Engine::Log::Error("Application info loaded empty data");
    } else {
        // A reader's exception, such as broken JSON, is logged and becomes a null result, so the
        // callbacks still run.
        try {
            result =
                platform == Engine::RuntimePlatform::Android ? ParseAndroidPage(request.data()) : ParseiOSPage(request.data());
        } catch (const std::exception& e) {
            Utils::LogException(e, "Parse Application Page");
        }
        info = result;
    }
    // A caller may join while the others are told; it is told the same.
    while (!onLoaded.empty()) {
        // The list is moved out before it is walked, because a callback that joins appends to
        // onLoaded and could invalidate the iteration. The outer loop then serves the newcomers.
        auto callbacks = std::exchange(onLoaded, {});
        for (auto& callback : callbacks) callback(result);
    }
    // Released only after the callbacks, so a caller that joins during them still gets the request
    // back.
    operation.reset();
}

// Reads the page with a cursor `p` that only moves forward past each field found, so the order of
// the steps has to follow the order of the markup. A missing icon ends the reading with null;
// another missing field keeps its former value and leaves the cursor where it was.
std::shared_ptr<ApplicationInfo> ApplicationInfoLoader::ParseAndroidPage(std::span<const std::uint8_t> data) {
    // A page of 450000 bytes is read from offset 350000, its last 100000 bytes; one of exactly
    // 400000 is read whole.
    if (data.size() > LARGE_PAGE) data = data.subspan(LARGE_PAGE_FROM);
    const std::string page = Text::DecodeUtf8(data);
    // The view points into `page`, and so do the pieces cut from it; what goes into the record is
    // copied to its own string.
    const std::string_view text = page;
    // The record given to the constructor is filled in place, which preserves what the page does
    // not supply, such as the bundle id.
    auto record = info ? info : std::make_shared<ApplicationInfo>();
    size_t p = 0;

    // The icon: the first image whose address asks for the 240-pixel size.
    for (;;) {
        const size_t at = text.find(IMAGE_MARKER, p);
        if (at == npos) {
            Engine::Log::Warning("Parse wrong Applciation page");
            DumpPage(page);
            return nullptr;
        }
        if (at == 0) {
            p = 0;
            break;
        }
        p = at + IMAGE_MARKER.size();
        // Each image's address overwrites the one before, until an address containing "=w240" ends
        // the loop and stays.
        record->artworkUrl100 = std::string(Until(text, p, "\""));
        if (record->artworkUrl100.find(ICON_SIZE) != npos) break;
    }

    if (const size_t at = text.find(NAME_MARKER, p); Found(at)) {
        // Skips one more tag after the marker: in itemprop="name"><span>Title</span> this finds
        // the end of <span>, and the name runs up to the next "<".
        const size_t open = text.find('>', at + NAME_MARKER.size());
        if (open != npos) {
            p = open + 1;
            record->trackName = Utils::UnencodeHtml(Until(text, p, "<"));
        }
    }

    if (const size_t at = text.find(DEVELOPER_MARKER, p); Found(at)) {
        p = at + DEVELOPER_MARKER.size();
        // A link to /store/apps/developer?id=Name gives "store/apps/developer?id=Name". There is
        // no leading slash, as AccountInfo adds it when it builds the address.
        record->artistId = std::string(ApplicationInfo::androidAccountIdPrefix) + std::string(Until(text, p, "\""));
    }

    if (const size_t block = text.find(SCREENSHOT_BLOCK_MARKER, p); Found(block)) {
        if (const size_t at = text.find(SCREENSHOT_SOURCE_MARKER, block); Found(at)) {
            p = at + SCREENSHOT_SOURCE_MARKER.size();
            // The address ends at a blank or a quote, because a srcset entry may carry a size
            // after it: "A 2x" gives A.
            record->SetImageURL(std::string(Until(text, p, " \"")));
        }
    }

    if (const size_t at = text.find(DESCRIPTION_MARKER, p); Found(at)) {
        if (const size_t content = text.find(DESCRIPTION_CONTENT_MARKER, at); content != npos) {
            p = content + DESCRIPTION_CONTENT_MARKER.size();
            // Ends at the quote and bracket together, so a lone quote inside the description does
            // not cut it short.
            std::string description(UntilText(text, p, DESCRIPTION_END_MARKER));
            // Counted in characters, not bytes, so the cut does not split a multi-byte one. A text
            // of 100 is kept whole; one of 120 becomes 95 plus three dots, 98 in all.
            if (Text::CharacterCount(description) > DESCRIPTION_LIMIT)
                description = Text::FirstCharacters(description, DESCRIPTION_CUT) + "...";
            record->description = std::move(description);
        }
    }

    if (const size_t at = text.find(VERSION_MARKER, p); Found(at)) {
        if (const size_t dot = text.find('.', at + VERSION_MARKER.size()); Found(dot))
            record->version = std::string(Until(text, dot - 1, "<"));
    }
    return record;
}

// Takes the first usable entry of the lookup's "results" array as a new record; the constructor's
// record is not used. Broken JSON throws and is caught in OnAppPageLoaded.
std::shared_ptr<ApplicationInfo> ApplicationInfoLoader::ParseiOSPage(std::span<const std::uint8_t> data) {
    const auto json = nlohmann::json::parse(Text::DecodeUtf8(data));
    AppiOSLookup lookup;
    if (json.is_object())
        if (auto it = json.find("results"); it != json.end() && it->is_array())
            for (const auto& result : *it)
                if (result.is_object()) lookup.results.push_back(ApplicationInfo::FromJson(result));
    // Reached as well when the answer is no object, has no "results" array or holds only entries
    // that are not objects.
    if (lookup.results.empty()) {
        Engine::Log::Error("AppiOSLookup is empty");
        return nullptr;
    }
    return std::make_shared<ApplicationInfo>(std::move(lookup.results.front()));
}

}  // namespace Zelq::AppStore
