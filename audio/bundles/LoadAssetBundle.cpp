/*
 * Turns a loader's address and version hash into one open bundle, or none, and reports the outcome
 * to its listeners. GetInstruction settles the hash first, because it is the cache key, and then
 * picks LocalLoad or Download. Download tries the cache, waits for the network, and then loops
 * over requests, sorting each end into success, cut, time-out, 404 or other failure. OpenChecked
 * guards both the cached and the downloaded bytes, IsBreakOnError does the counting of attempts,
 * and BreakLoad gives the final answer. The manifest loader listens to its own completion and
 * falls back to an older cached manifest when no bundle comes.
 */
#include "audio/bundles/LoadAssetBundle.h"

#include <algorithm>

#include "audio/bundles/BundlesManager.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/network/WaitAllowInternet.h"
#include "framework/paths/PathInfo.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/NextFrameCall.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/warnings/ServiceMessage.h"
#include "framework/warnings/WarningPanel.h"

namespace Zelq::AssetBundles {
namespace {
using SceneManagement::SceneLoaderBase;
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

void Log(const std::string& m) { ZelqDebugExtensions::Log(ZelqDebug::AssetBundles, m); }
void Error(const std::string& m) { ZelqDebugExtensions::Error(ZelqDebug::AssetBundles, m); }
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

void SendEvent(const std::string& value) {
    AnalyticsManager::Log(AnalyticsEvents::DownloadFromServer, LoadAssetBundle::analyticsTable, value);
}

bool IsReachable() { return Engine::Net::Reachability() != Engine::Net::NetworkReachability::NotReachable; }

// Desktop players and the editor get no update dialog and count a failure twice.
bool IsEditorOrDesktop() {
    auto p = Engine::Application::platform();
    return Engine::Application::isEditor() || p == Engine::RuntimePlatform::WindowsPlayer ||
           p == Engine::RuntimePlatform::OSXPlayer;
}

bool IsSuccessStatus(long code) { return code >= 200 && code < 300; }

// The name the bundle is known by: the file name of its address.
std::string BundleName(const std::string& address) {
    // An address without a usable file name stands for itself, so messages and the in-memory
    // archive still have a name.
    auto name = Engine::Caching::FileNameOf(address);
    return name ? *name : address;
}
}  // namespace

// The routine's steps, kept outside the class so the coroutine takes its state by value.
struct LoaderSteps {
    // The shared pointer lives in the coroutine's frame, so the loader cannot be destroyed while
    // either routine is suspended, even if its caller lets go of it.
    static Engine::Routine LocalLoad(std::shared_ptr<LoadAssetBundle> self);
    static Engine::Routine Download(std::shared_ptr<LoadAssetBundle> self);
};

LoadAssetBundle::LoadAssetBundle(std::string bundle_url) : LoadableObject(std::move(bundle_url)) {}

// Returned by reference because UseAlternativeServer writes through it. Downloads read it anew for
// each request, so a switch made by one loader reaches the others at their next try.
bool& LoadAssetBundle::isUsingAlternativeServer() {
    static Engine::ClassWide<bool> flag;
    return *flag;
}

// Needs a loader already owned by a shared_ptr. The setters all end here, so they cannot be called
// from a constructor.
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::Self() { return std::static_pointer_cast<LoadAssetBundle>(shared_from_this()); }

std::shared_ptr<LoadAssetBundle> LoadAssetBundle::OnComplete(const BundleCallback& callback) {
    OnLoadDone += callback;
    return Self();
}
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::SetGlobalVersion() {
    return SetVersion(ZelqSettings::settings().global_assets_version());
}
// Version 7 becomes the words 0, 0, 0, 7. Version 0 gives the zero hash, which GetInstruction
// takes for "not set" and replaces with the global version.
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::SetVersion(uint32_t version) {
    bundle_hash = Engine::Hash128::FromWords(0, 0, 0, version);
    return Self();
}
// Changes the cache key only. content_hash stays as it was, so unless SetManifestHash was used the
// archive is checked entry by entry instead of against an MD5.
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::SetHash(const Engine::Hash128& hash) {
    bundle_hash = hash;
    return Self();
}
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::SetManifestHash(const Engine::Hash128& hash) {
    bundle_hash = hash;
    content_hash = hash;
    return Self();
}
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::SetWaitNetworkReachable(bool is_wait_connection) {
    allow_wait_connection = is_wait_connection;
    return Self();
}
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::AllowUpdateApp(bool allow) {
    allow_update_app_dialogue = allow;
    return Self();
}
// A literal true or false selects this overload, while a number selects the one below: passing 1
// means one retry, not three.
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::AllowRestartAfterError(bool allow) {
    allowed_attempts = allow ? 3 : 0;
    return Self();
}
// Counts the retries after the first request, so 0 still makes one request. Download copies the
// value when it starts; a later call does not change a load that is running.
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::AllowRestartAfterError(int attempts) {
    allowed_attempts = std::max(attempts, 0);
    return Self();
}
std::shared_ptr<LoadAssetBundle> LoadAssetBundle::ClearAllCachedVersions() {
    Engine::Caching::ClearAllCachedVersions(identifier());
    return Self();
}

// Unlike OnLoadDoneReturn, this drops the listeners after the call and logs nothing when there are
// none, since Load also returns the bundle to its caller.
void LoadAssetBundle::CallLoadDoneEvent(const BundlePtr& bundle) { OnLoadDone.InvokeAndClear(bundle); }

// A finished load reports 1 even when it gave no bundle. While running, the value can fall back,
// because each new request starts again from 0.
float LoadAssetBundle::progress() const {
    if (isDone()) return 1.0f;
    return request_progress;
}

std::string LoadAssetBundle::GetProgressBytesString() const {
    if (content_length > 0) return LoadableObject::GetProgressBytesString();
    if (downloaded_bytes > 0 && !isDone()) return BytesToString(downloaded_bytes);
    return {};
}

void LoadAssetBundle::Dispose() {
    LoadableObject::Dispose();
    OnLoadDone.Clear();
}

// Looks under bundle_hash as it stands now. Before the routine starts, a loader with no version
// set is looked up under the zero hash, not under the global version.
bool LoadAssetBundle::IsCached() const { return Engine::Caching::IsVersionCached(identifier(), bundle_hash); }

BundlePtr LoadAssetBundle::Load() {
    auto bundle = Engine::AssetBundle::LoadFromFile(identifier());
    // The listeners must be called before Dispose, which clears them.
    CallLoadDoneEvent(bundle);
    Dispose();
    return bundle;
}

Engine::Routine LoadAssetBundle::GetInstruction() {
    // Has to come before Download starts, as every cache lookup, store and removal there uses this
    // hash.
    if (!bundle_hash.isValid()) SetGlobalVersion();
    if (!IsValidURL()) return LoaderSteps::LocalLoad(Self());
    return LoaderSteps::Download(Self());
}

// ---- Checks ------------------------------------------------------------------------------------

std::string LoadAssetBundle::CheckContent(const Engine::AssetBundle&) const { return {}; }

// Writes `why` only on refusal, so a caller's initial text survives success. The bytes are taken
// by value: a caller that still needs them passes a copy, the others move theirs in.
BundlePtr LoadAssetBundle::OpenChecked(const std::string& name, std::vector<uint8_t> bytes, std::string& why) const {
    if (content_hash.isValid()) {
        // The hash is computed before the bytes are moved into the archive below; afterwards there
        // would be nothing left to hash.
        const Engine::Hash128 got = Engine::Hash128::Compute(bytes);
        if (!(got == content_hash)) {
            why = "its MD5 " + got.ToString() + " is not the manifest's " + content_hash.ToString();
            return nullptr;
        }
    }
    auto bundle = Engine::AssetBundle::LoadFromMemory(name, std::move(bytes));
    if (!bundle) {
        why = "not a readable archive";
        return nullptr;
    }
    // An archive that matched the manifest's MD5 is the one the bundle tool wrote.
    if (!content_hash.isValid() && !bundle->VerifyEntries()) {
        why = "an entry fails its checksum";
        return nullptr;
    }
    // Comes last, so an override can rely on an archive that has opened and passed its integrity
    // check.
    if (auto refused = CheckContent(*bundle); !refused.empty()) {
        why = std::move(refused);
        return nullptr;
    }
    return bundle;
}

// ---- Completion --------------------------------------------------------------------------------

void LoadAssetBundle::OnLoadDoneReturn(const BundlePtr& bundle) {
    // With no listener the bundle is only reported, not unloaded. The bundle may be null here, in
    // which case the name comes from the address.
    if (OnLoadDone.Count() == 0) {
        Error("Load '" + (bundle ? bundle->name() : BundleName(identifier())) +
              "' bundle has no receiver for OnComplete callback. Is left in memory permanently. It is strongly "
              "recommended to manage the downloaded AssetBundles for free resources.");
        return;
    }
    OnLoadDone.Invoke(bundle);
}

// The one exit for Download's results. Messages and the offline panel go away before the listeners
// run, so whatever a listener shows is not hidden again by this load. The caller must end its
// routine afterwards.
void LoadAssetBundle::BreakLoad(const BundlePtr& result) {
    ServiceMessage::Hide(0);
    if (auto* panel = network_panel.Get()) panel->HideMessage();
    network_panel.Reset();
    OnLoadDoneReturn(result);
}

// Uses up one attempt, or ends the load when none is left. True means the listeners have already
// been told and the routine must return. With 3 attempts, single calls return false at 3, 2 and 1
// and true at 0, so the fourth failure ends it.
bool LoadAssetBundle::IsBreakOnError(const std::string& error_message) {
    std::string text = error_message.empty() ? "Skip on lost connection" : error_message;
    Error("Load error: " + text + ". URL: " + identifier());
    // A failure that repeats the previous text is logged again but sends no second analytics
    // event.
    if (text != last_error) SendEvent(text);
    if (attempts_left <= 0) {
        BreakLoad(nullptr);
        return true;
    }
    --attempts_left;
    Log("Attempts left:" + std::to_string(attempts_left));
    last_error = text;
    return false;
}

void LoadAssetBundle::UseAlternativeServer() {
    isUsingAlternativeServer() = true;
    auto* settings = BundlesManager::settings();
    Error("Change server from: " + ZelqSettings::settings().global_bundle_storage_path +
          " to: " + (settings ? settings->global_bundle_storage_alernativePath : std::string()));
    SendEvent("Change server");
}

void LoadAssetBundle::HandleNotReachableMessage() {
    // Once a failure has been recorded, the offline panel is neither shown nor hidden here;
    // BreakLoad removes one that is still open.
    if (!last_error.empty()) return;
    if (auto* panel = network_panel.Get()) {
        if (!SceneLoaderBase::IsLoadingLevel() || IsReachable()) {
            panel->HideMessage();
            network_panel.Reset();
        }
        return;
    }
    if (SceneLoaderBase::IsLoadingLevel() && !IsReachable())
        network_panel = WarningPanel::Show(WaitAllowInternet::LangTextWaitNetworcConnection(), true, true);
}

// ---- The routines ------------------------------------------------------------------------------

Engine::Routine LoaderSteps::LocalLoad(std::shared_ptr<LoadAssetBundle> self) {
    Log("Start Local load: " + self->identifier());
    // Reading a file takes one step here; the frame wait keeps the asynchronous shape callers expect.
    co_await Engine::NextFrame();
    auto bundle = Engine::AssetBundle::LoadFromFile(self->identifier());
    // Goes straight to the listeners without OpenChecked or BreakLoad: a local file is not checked
    // against a hash, and this path opens no panel that would need hiding.
    self->OnLoadDoneReturn(bundle);
}

namespace {
// The bytes of a body that broke off, kept to be continued where the server allows it.
struct Partial {
    std::vector<uint8_t> bytes;
    std::string validator;  // the answer's ETag or Last-Modified, sent as If-Range
    std::string address;

    // After a request: what it received replaces what was kept, when it can be continued.
    void Take(const Engine::Net::WebRequest& request) {
        // A request that never got an answer says nothing about the kept bytes, so they stay for
        // the next try. Any other answer that cannot be continued clears them.
        if (request.responseCode() == 0) return;  // no answer: what was kept still holds
        if (!IsSuccessStatus(request.responseCode()) || !request.acceptsRanges() || request.downloadedBytes() == 0) {
            *this = {};
            return;
        }
        // Takes data() as the whole body from its first byte, including a part carried over by
        // ResumeFrom. The success path in Download relies on the same.
        bytes.assign(request.data().begin(), request.data().end());
        address = request.url();
        // A 206 need not repeat its validator; a fresh 200 brings its own.
        if (auto v = request.validator(); !v.empty() || !request.resumed()) validator = std::move(v);
    }
};

std::string LengthText(int64_t length) { return length > 0 ? std::to_string(length) : "unknown"; }
}  // namespace

Engine::Routine LoaderSteps::Download(std::shared_ptr<LoadAssetBundle> self) {
    const std::string url = self->identifier();
    const std::string name = BundleName(url);
    self->attempts_left = self->allowed_attempts;
    self->cached_version = self->IsCached();
    Log(std::string("Start Load: ") + url + " Cached: " + TrueFalse(self->cached_version));

    if (self->cached_version) {
        auto bytes = Engine::Caching::Load(url, self->bundle_hash);
        // This text remains when the cache lists the version but Load returns no bytes; otherwise
        // OpenChecked supplies the reason.
        std::string why = "unreadable";
        auto bundle = bytes ? self->OpenChecked(name, std::move(*bytes), why) : nullptr;
        if (bundle) {
            self->loaddedBundle = bundle;
            Log(std::string("Complete: ") + url + " Cached: True");
            self->BreakLoad(bundle);
            co_return;
        }
        // A damaged cache entry is dropped and the bundle downloaded again.
        Error("Cached bundle is damaged and removed (" + why + "): " + url);
        // Without the removal the next load would find the same damaged entry and fail on it
        // again.
        Engine::Caching::Remove(url, self->bundle_hash);
        self->cached_version = false;
    }

    Log(std::string("Is Cached: ") + url + " Cached: False");
    if (self->allow_wait_connection) {
        // The conditions hold weak pointers, so the wait itself does not keep the loader alive,
        // and each gives false once the loader is gone.
        std::weak_ptr<LoadAssetBundle> weak = self;
        WaitAllowInternet wait(
            [weak] {
                auto s = weak.lock();
                return s && s->allow_wait_connection && !s->isDone();
            },
            [weak] {
                auto s = weak.lock();
                return s && s->loadMode() == 2 && SceneLoaderBase::IsLoadingLevel();
            });
        while (wait.MoveNext()) co_await Engine::NextFrame();
        SendEvent("Started");
    } else if (IsReachable()) {
        SendEvent("Started");
    } else {
        // The cache was tried above, so being offline without permission to wait ends the load
        // only when no usable cached version exists.
        Log("Skip Load: " + url + " Not Reachable network");
        self->BreakLoad(nullptr);
        co_return;
    }

    std::string alternative;
    if (auto* settings = BundlesManager::settings(); settings && !settings->global_bundle_storage_alernativePath.empty()) {
        const std::string& root = ZelqSettings::settings().global_bundle_storage_path;
        alternative = url;
        // An empty root would match at every position, and the loop would insert the alternative
        // root without end. In that case the alternative address simply equals the original one.
        if (!root.empty()) {
            // The search goes on behind the inserted text, so an alternative root that contains
            // the original one is not replaced again. With root "AB" and alternative "CAB", "AB/x"
            // becomes "CAB/x" and the search resumes at index 3; resuming at 0 would find "AB" at
            // 1 forever.
            for (size_t at = alternative.find(root); at != std::string::npos;
                 at = alternative.find(root, at + settings->global_bundle_storage_alernativePath.size()))
                alternative.replace(at, root.size(), settings->global_bundle_storage_alernativePath);
        }
    }
    const int timeout = std::max(ZelqSettings::settings().asset_bundle_request_timeout, 0);
    Partial partial;

    for (;;) {
        // The loader may have been finished from outside during the network wait or a retry pause;
        // no new request is sent then.
        if (self->isDone()) co_return;
        // Chosen anew for every request, because another loader may have switched servers in the
        // meantime.
        const std::string address = LoadAssetBundle::isUsingAlternativeServer() && !alternative.empty() ? alternative : url;
        std::unique_ptr<Engine::Net::WebRequest> request = Engine::Net::WebRequest::Get(address);
        // No progress for the time-out ends it, however long a moving download takes.
        request->SetStallTimeout(timeout);
        // The address check matters when another loader caused the switch: this loop then kept its
        // partial body, and bytes from one server must not be continued with those of the other.
        if (!partial.bytes.empty() && partial.address == address) request->ResumeFrom(partial.bytes, partial.validator);
        request->Send();
        self->request_progress = 0;
        self->downloaded_bytes = 0;

        // The watchdog measures the body bytes received, which move with or without a known length;
        // an error page's body is no progress.
        uint64_t lastBytes = 0;
        // Negative means no deadline is running. One is set at the first look that finds no new
        // bytes and cleared as soon as bytes arrive. With a time-out of 30 the deadline lies 35
        // real seconds after that look.
        double abortAt = -1;
        bool aborted = false;
        for (;;) {
            const bool success = IsSuccessStatus(request->responseCode());
            const uint64_t bytes = success ? request->receivedBytes() : 0;
            if (bytes == lastBytes) {
                if (abortAt < 0) {
                    abortAt = Engine::Time::realtimeSinceStartup() + timeout + LoadAssetBundle::STALL_EXTRA;
                } else if (Engine::Time::realtimeSinceStartup() > abortAt) {
                    aborted = true;
                    request->Abort();
                }
            } else {
                abortAt = -1;
                lastBytes = bytes;
            }
            if (!request->isDone()) self->request_progress = request->downloadProgress();
            self->downloaded_bytes = static_cast<int64_t>(bytes);
            if (!self->cached_version) {
                // Only the first known length is kept, and later requests of this load leave it
                // alone, so the total shown does not change between tries.
                if (self->content_length == 0 && success && request->contentLength() > 0)
                    self->content_length = request->contentLength();
                self->HandleNotReachableMessage();
            }
            // Tested after the updates above, so the last byte count is recorded and an aborted
            // request leaves in the same pass without waiting another frame.
            if (aborted || request->isDone() || self->isDone()) break;
            co_await Engine::NextFrame();
        }

        std::string failure;
        const long code = request->responseCode();
        const auto fault = request->fault();
        bool cut = fault == Engine::Net::WebRequestFault::BodyCut;
        // The order of these branches decides the outcome. A time-out is handled first and
        // therefore never switches servers, and a 404 comes before the switch and the retries, so
        // it ends the load without either.
        if (aborted || fault == Engine::Net::WebRequestFault::TimedOut) {
            // The same fault whoever noticed it first, the watchdog or the transfer itself.
            partial.Take(*request);
            failure = "Timeout";
        } else if (self->isDone()) {
            request->Abort();
            co_return;
        } else if (code == 404) {
            Error("Not found on the server (HTTP 404): " + address);
            if (!self->allow_update_app_dialogue || IsEditorOrDesktop()) {
                self->BreakLoad(nullptr);
                co_return;
            }
            ServiceMessage::Hide(0);
            SendEvent("Not found " + address);
            // The user may leave the dialog: then the wait ends and the caller takes its fallback.
            Engine::Ref<WarningPanel> dialog = WarningPanel::ShowUpdateApplication()->OnFadeClick([] {}, true);
            // The dialog can stay open for as long as the user likes, so the finished request is
            // released before the wait.
            request.reset();
            while (!self->isDone()) {
                auto* panel = dialog.Get();
                if (!panel || panel->IsDisposed() || panel->IsPlaceholder()) break;
                co_await Engine::NextFrame();
            }
            if (!self->isDone()) {
                Log("Update dialog closed: " + url);
                self->BreakLoad(nullptr);
            }
            co_return;
        } else if (request->result() == Engine::Net::WebRequestResult::Success) {
            Log(std::string("Complete: ") + address + " Cached: " + TrueFalse(self->cached_version));
            std::vector<uint8_t> body(request->data().begin(), request->data().end());
            std::string why;
            // Passes a copy, because the same bytes go into the cache once the check has
            // succeeded.
            auto bundle = self->OpenChecked(name, body, why);
            self->loaddedBundle = bundle;
            if (bundle) {
                self->request_progress = 1.0f;
                Engine::Caching::Store(url, self->bundle_hash, body);
                SendEvent("Done");
                // Older versions go only after the new one has been checked and stored; a failed
                // download leaves them in place, which is what LastGoodManifest depends on.
                Engine::Caching::ClearOtherCachedVersions(url, self->bundle_hash);
                self->BreakLoad(bundle);
                co_return;
            }
            if (request->bodyEndsAtClose()) {
                // A body that ends where the connection closes cannot show a cut; an archive that
                // is not whole is taken for one, as a cut is reported in every other framing.
                cut = true;
            } else {
                Error("Bundle refused (" + why + "): " + address);
                // A whole body that was refused is no use as a start, so the next request begins
                // at the first byte.
                partial = {};
                failure = "Bundle is Null|Code:" + std::to_string(code);
            }
        } else if (!cut && !alternative.empty() && !LoadAssetBundle::isUsingAlternativeServer()) {
            // The switch costs no attempt and has no pause, so even a loader with 0 attempts gets
            // a request to the alternative server. If another loader switched while this request
            // ran, the failure counts as an ordinary one below and the next pass uses the new
            // address.
            self->UseAlternativeServer();
            partial = {};
            continue;
        } else if (!cut) {
            partial.Take(*request);
            failure = request->error() + "|Code:" + std::to_string(code);
        }

        if (cut) {
            // Nothing of it is cached; the repeat continues it where the server allows, and costs an attempt.
            SendEvent("Not fully downloaded");
            Log("Bundle was loaded not fully: " + address + ":" + std::to_string(request->receivedBytes()) + "/" +
                LengthText(request->contentLength()));
            // Has to run before the request is released, since the received bytes are copied out
            // of it.
            partial.Take(*request);
            request.reset();
            self->last_error = "Not fully downloaded";  // its event went out just above
            // Called once on every platform, unlike the failures below, so a cut body uses a
            // single attempt even on desktop.
            if (self->IsBreakOnError(self->last_error)) co_return;
            continue;
        }

        request.reset();
        if (self->IsBreakOnError(failure)) co_return;
        // The second call takes another attempt but sends no event, as the text is unchanged. With
        // 3 attempts the first failure leaves 1; the second takes it to 0 and then ends the load,
        // so two failed requests are the limit here instead of four.
        if (!self->allow_wait_connection || IsEditorOrDesktop()) {
            if (self->IsBreakOnError(self->last_error)) co_return;
        }
        co_await Engine::Wait(Engine::Application::isEditor() ? 0.5f : LoadAssetBundle::RETRY_PAUSE);
    }
}

// ---- LoadManifestBundle ------------------------------------------------------------------------

LoadManifestBundle::LoadManifestBundle() : LoadManifestBundle(GetMainManifestURL()) {}

// With no retries and no update dialog, a failure or a 404 leads quickly to the fallback manifest.
// The fields are set directly because the setters need a shared owner, which does not exist during
// construction. The listener added here also means OnLoadDoneReturn finds a receiver.
LoadManifestBundle::LoadManifestBundle(std::string manifest_url) : LoadAssetBundle(std::move(manifest_url)) {
    allow_update_app_dialogue = false;
    allowed_attempts = 0;
    OnLoadDone += BundleCallback::Bind(this, &LoadManifestBundle::OnBundleLoaded);
}

// Hides the base class's OnComplete, which takes a bundle callback. The inherited setters return
// the base type, so a manifest callback has to be added before chaining them or on the loader
// itself.
std::shared_ptr<LoadManifestBundle> LoadManifestBundle::OnComplete(const ManifestCallback& callback) {
    OnManifestDone += callback;
    return std::static_pointer_cast<LoadManifestBundle>(shared_from_this());
}

std::string LoadManifestBundle::GetMainManifestURL() {
    std::string prefix = PathInfo::main_project_folder;
    // Falls back to the main project folder when there are no settings, no bundles, or an empty
    // first record.
    if (auto* settings = BundlesManager::settings(); settings && !settings->bundles.empty() && settings->bundles[0])
        prefix = settings->bundles[0]->path.prefix;
    return PathInfo(prefix, PathInfo::GetPlatformFolderName()).Path(Languages::Language::None);
}

// A refusal here makes OpenChecked fail, so an archive without a manifest is never stored in the
// cache and cannot displace the last good one.
std::string LoadManifestBundle::CheckContent(const Engine::AssetBundle& bundle) const {
    if (!bundle.LoadManifest(manifestAssetName)) return "it holds no readable \"AssetBundleManifest\"";
    return {};
}

ManifestPtr LoadManifestBundle::LastGoodManifest() {
    // When both hashes are equal, Download has already tried that cache entry, so looking again
    // could give nothing new.
    if (!fallback_hash.isValid() || fallback_hash == bundle_hash) return nullptr;
    auto bytes = Engine::Caching::Load(identifier(), fallback_hash);
    if (!bytes) return nullptr;
    std::string why;
    auto bundle = OpenChecked(BundleName(identifier()), std::move(*bytes), why);
    if (!bundle) {
        Error("The last good manifest in the cache is damaged and removed (" + why + "): " + identifier());
        Engine::Caching::Remove(identifier(), fallback_hash);
        return nullptr;
    }
    auto manifest = bundle->LoadManifest(manifestAssetName);
    // This bundle is held only here and can be unloaded at once. The one in OnBundleLoaded waits a
    // frame, as other OnLoadDone listeners receive it too.
    bundle->Unload(false);
    return manifest;
}

// Runs as an OnLoadDone listener, with null for any failed load. The manifest listeners are called
// in every case, with null when the cache has no replacement either, and are then dropped, so each
// hears one result.
void LoadManifestBundle::OnBundleLoaded(BundlePtr bundle) {
    ManifestPtr manifest;
    if (bundle) {
        manifest = bundle->LoadManifest(manifestAssetName);
        // The manifest object outlives the archive, which is released on the next frame.
        NextFrameCall::Add([bundle] { bundle->Unload(false); });
    } else if ((manifest = LastGoodManifest())) {
        // The server is down or lost the manifest: the one that was good keeps its cached bundles in use.
        used_fallback = true;
        Error("The main manifest could not be fetched; the last good one is used: " + identifier());
    }
    OnManifestDone.InvokeAndClear(manifest);
}

}  // namespace Zelq::AssetBundles
