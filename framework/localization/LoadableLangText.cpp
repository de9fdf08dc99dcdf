/*
 * Fetches one language's text table and hands it to a callback. Run first decides whether the
 * identifier is a resource path or an address; an address goes through the cache, then the
 * download, then the built-in fallback. Each attempt parses into m_Result. LoadFromCache and
 * LoadFromResources call Done themselves when they succeed, so Run reports only a finished
 * download or a final failure.
 */
#include "framework/localization/LoadableLangText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/system/DurableFile.h"
#include "framework/debug/CatchedException.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/localization/LocalizationManager.h"

namespace Zelq::Localization {
namespace {
namespace fs = std::filesystem;
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

// An empty file is no error here: inserting nothing sets the fail bit of `out`, not of `in`, and
// the result is an empty string. That is why only in.bad() is checked after the copy, and why
// LoadFromCache tests for empty text itself.
std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return out.str();
}

void WriteWholeFile(const fs::path& file, const std::string& content) {
    // The reply is the reason for a failure, empty on success; it becomes an exception so that
    // Run's catch can log it.
    if (auto why = Engine::System::WriteFileDurably(file, content); !why.empty()) throw std::runtime_error(why);
}
}  // namespace

LoadableLangText::LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang)
    : LoadableObject(path.PathResource(targetLang, true, false)), m_Fallback(path.PathResource(targetLang, true, true)) {
    // A refused loader keeps format none and an empty callback, so even if it is run, TryParse
    // yields no table and Done calls nobody. The identifier and the fallback path are already set
    // by then.
    if (format == TextFormat::none || format == TextFormat::Obsolete) {
        ZelqDebugExtensions::Error(ZelqDebug::Localization, "LoadableLangText are not supported text format " +
                                                                std::string(LocalizationText::FormatName(format)));
        return;
    }
    m_Format = format;
    m_TargetLang = targetLang;
    m_OnDone = std::move(onDone);
}

float LoadableLangText::progress() const {
    double t = Engine::Time::time();
    return std::clamp(static_cast<float>(t - std::floor(t)), 0.0f, 1.0f);
}

std::optional<std::string> LoadableLangText::GetCachePath(std::string_view url) {
    const std::string folder = Engine::Application::temporaryCachePath().string() + cacheFolder;
    try {
        fs::create_directories(folder);
    } catch (const std::exception& e) {
        Utils::LogException(e, "LoadableLangText");
        return std::nullopt;
    }
    // An address ending in "texts/Textenglish" gives the name "Textenglish"; one without a slash
    // is used whole. As the version is part of the file name, a new application version does not
    // find the older version's cache files and downloads again.
    auto slash = url.rfind('/');
    std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    return folder + std::string(name) + Engine::Application::version() + ".t";
}

void LoadableLangText::Done(bool success) {
    // TryParse may have left a table from an earlier step, so a failure is made to carry null.
    if (!success) m_Result = nullptr;
    if (m_OnDone) m_OnDone(m_Result, success, m_TargetLang);
}

bool LoadableLangText::LoadFromCache() {
    auto path = GetCachePath(identifier());
    std::error_code ec;
    if (!path || !fs::exists(*path, ec)) return false;
    std::string text;
    try {
        text = ReadWholeFile(*path);
    } catch (const std::exception& e) {
        Utils::LogException(e, "LoadableLangText: Read cache error:");
        text.clear();
    }
    // A file that could not be read arrives here as empty text and takes the same way as a damaged
    // one: it is deleted and the caller goes on to the download.
    if (!text.empty() && LocalizationText::TryParse(text, m_Format, m_Result, Languages::Name(m_TargetLang))) {
        Done(true);
        return true;
    }
    // Damaged: delete it, or it would fail again on every launch instead of being fetched anew.
    ZelqDebugExtensions::Warning(ZelqDebug::Localization,
                                 "LoadableLangText: the cached table " + *path + " is empty or does not parse; it is deleted");
    try {
        fs::remove(*path);
    } catch (const std::exception& e) {
        // A failed deletion is only logged; the answer is still false, so the table is fetched
        // anyway.
        Utils::LogException(e, "LoadableLangText: Delete cache error:");
    }
    return false;
}

bool LoadableLangText::LoadFromResources(const std::string& resource) {
    try {
        auto text = Engine::Resources::LoadText(resource);
        if (text && LocalizationText::TryParse(*text, m_Format, m_Result, Languages::Name(m_TargetLang))) {
            Done(true);
            return true;
        }
        return false;
    } catch (const std::exception& e) {
        Utils::LogException(e, "LoadableLangText: could not read resources " + resource + "\n");
        return false;
    }
}

// Needs a loader owned by a shared_ptr. Run is static and takes that pointer by value, so the
// coroutine frame keeps the loader alive while it is suspended.
Engine::Routine LoadableLangText::GetInstruction() { return Run(std::static_pointer_cast<LoadableLangText>(shared_from_this())); }

Engine::Routine LoadableLangText::Run(std::shared_ptr<LoadableLangText> self) {
    // A resource path has neither cache nor fallback: one attempt, then failure.
    if (!self->IsValidURL()) {
        if (!self->LoadFromResources(self->identifier())) self->Done(false);
        co_return;
    }
    if (self->LoadFromCache()) co_return;

    // Owned by this frame: abandoning the routine aborts and releases the request.
    std::unique_ptr<Engine::Net::WebRequest> request =
        Engine::Net::WebRequest::Get(self->identifier() + LocalizationManager::FileExtension(self->m_Format));
    request->Send();
    while (!request->isDone()) co_await Engine::NextFrame();

    std::string content;
    if (request->result() == Engine::Net::WebRequestResult::Success) content = request->text();
    // Content stays empty unless the request succeeded, so the body of a failed request is never
    // parsed or cached.
    bool success = !content.empty() &&
                   LocalizationText::TryParse(content, self->m_Format, self->m_Result, Languages::Name(self->m_TargetLang));
    if (!success) {
        ZelqDebugExtensions::Warning(ZelqDebug::Localization,
                                     "LoadableLangText: no table from " + request->url() +
                                         (request->error().empty() ? std::string() : " (" + request->error() + ")") +
                                         "; trying the built-in " + self->m_Fallback);
        // Released only after the warning above has read its address and error.
        request.reset();
        if (!self->LoadFromResources(self->m_Fallback)) self->Done(false);
        co_return;
    }
    self->Done(true);
    // The caller already has its table; the file is written a frame later so that the disk work
    // does not add to the frame of the callback. A failed write costs no more than another
    // download next time.
    co_await Engine::NextFrame();
    if (auto path = GetCachePath(self->identifier())) {
        try {
            WriteWholeFile(*path, content);
        } catch (const std::exception& e) {
            Utils::LogException(e, "LoadableLangText: Write cache error:");
        }
    }
}

}  // namespace Zelq::Localization
