/*
 * Runs the pending work of a scene switch and holds the loadables that supply it. RunLoadResources
 * searches the loader's list for the first unfinished entry, HandleLoadable steps that entry's
 * routine frame by frame, and the search repeats until nothing is unfinished; then the list is
 * cleared. A LoadableObject can also start early on the persistent host, in which case the runner
 * only waits for its done flag. Work that throws is logged and counted as finished, so a switch
 * does not hang on it.
 */
#include "framework/scenes/Loadable.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace Zelq {
namespace {
using SceneManagement::LoaderHooks;
using SceneManagement::SceneLoaderBase;
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

void Log(const std::string& m) { ZelqDebugExtensions::Log(ZelqDebug::SceneLoader, m); }

void LogFailure(const ILoadable& l, const std::exception& e) {
    ZelqDebugExtensions::Exception(ZelqDebug::SceneLoader, "Loadable", e);
    Engine::Log::Error("Loadable " + l.identifier() + " failed; the scene switch goes on without it");
}

// With no host hook set, the routine is dropped and an empty handle comes back.
Engine::RoutineHandle StartOnHost(Engine::Routine r) {
    auto& start = LoaderHooks::Get().startOnHost;
    return start ? start(std::move(r)) : Engine::RoutineHandle{};
}
}  // namespace

// ---- LoadableObject ----------------------------------------------------------------------------

LoadableObject::LoadableObject(std::string identifier) : m_Identifier(std::move(identifier)) {}

std::string LoadableObject::GetProgressBytesString() const {
    // A zero length means the size is unknown, and the empty text makes the runner hide its note.
    // With 2621440 bytes and progress 0.5 the text is "1.25/2.5 Mb".
    if (content_length == 0) return {};
    return BytesToString(static_cast<int64_t>(progress() * static_cast<float>(content_length)), content_length);
}

namespace {
// The unit the total is written in, and its size in bytes.
std::pair<double, const char*> UnitOf(int64_t total) {
    int u = 0;
    double scale = 1.0;
    // Climbs while the next unit still fits into the total. For 3407872 the scale goes 1, 1024,
    // 1048576 and stops there, as 1073741824 is larger: the unit is Mb and the amount 3.25. Totals
    // below 1024 stay in bytes.
    while (scale * 1024.0 <= static_cast<double>(total)) {
        scale *= 1024.0;
        ++u;
    }
    static constexpr const char* UNITS[] = {"b", "Kb", "Mb", "Gb"};
    return {scale, u <= 3 ? UNITS[u] : "b"};
}
// 0.125 becomes 12.5, then 12, and gives 0.12; 0.375 becomes 37.5, then 38, and gives 0.38.
double Round2(double v) { return std::nearbyint(v * 100.0) / 100.0; }  // halves to even
}  // namespace

std::string LoadableObject::BytesToString(int64_t current, int64_t total) {
    // The total picks the unit for both numbers, so they stay comparable: 512 of 1536 reads
    // "0.5/1.5 Kb", not 512 b.
    auto [scale, unit] = UnitOf(total);
    return fmt::format("{}/{} {}", Round2(static_cast<double>(current) / scale), Round2(static_cast<double>(total) / scale),
                       unit);
}

std::string LoadableObject::BytesToString(int64_t current) {
    auto [scale, unit] = UnitOf(current);
    return fmt::format("{} {}", Round2(static_cast<double>(current) / scale), unit);
}

bool LoadableObject::IsValidURL() const {
    const std::string& s = m_Identifier;
    static constexpr std::string_view SCHEME = "https://";
    // The scheme is matched in lower case only, and at least one character must follow it.
    if (s.size() <= SCHEME.size() || s.compare(0, SCHEME.size(), SCHEME) != 0) return false;
    // The bytes are read as unsigned: with a signed char, those above 0x7F would be negative and
    // fail the test against 0x20.
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F || c == '\\' || c == '"' || c == '<' || c == '>') return false;
    size_t hostEnd = s.find_first_of("/?#", SCHEME.size());
    std::string_view host(s.data() + SCHEME.size(), (hostEnd == std::string::npos ? s.size() : hostEnd) - SCHEME.size());
    return !host.empty() && host.front() != '.' && host.find("..") == std::string_view::npos;
}

std::shared_ptr<LoadableObject> LoadableObject::LoadForNextScene() {
    // Finished work is not listed again; the call logs an error and still returns the object, so
    // chained calls keep working.
    if (m_IsDone) {
        Engine::Log::Error("LoadableObject already loaded, but you try call LoadForNextScene().");
        return shared_from_this();
    }
    SceneLoaderBase::AddLoadable(shared_from_this());
    return shared_from_this();
}

namespace {
// The parameters are taken by value because a coroutine outlives the call that made it; references
// to the caller's temporaries would dangle after the first suspension.
Engine::Routine DefaultLoader(std::shared_ptr<LoadableObject> self, std::function<Engine::Routine()> instruction,
                              std::function<void(bool)> setDone, std::function<bool()> prepared) {
    (void)self;  // keeps the loadable alive while its work runs
    // Cleared at the start, so that whoever polls isDone waits for this run to end.
    setDone(false);
    Engine::Routine work = instruction();  // not a temporary of the await (g++ 12)
    try {
        co_await work;
    } catch (const std::exception& e) {
        // Failed work is finished work: whoever waits for this loadable (a switch, a
        // WaitUntilDone after LoadAsync) goes on instead of waiting for ever.
        LogFailure(*self, e);
        setDone(true);
        co_return;
    }
    if (prepared()) setDone(true);
}
// Polls once per frame and ends without waiting a frame if the work is already done. The pointer
// held by value keeps the object alive meanwhile.
Engine::Routine WaitUntilDone(std::shared_ptr<LoadableObject> self) {
    while (!self->isDone()) co_await Engine::NextFrame();
}
}  // namespace

Engine::Routine LoadableObject::GetDefaultLoader() {
    auto self = shared_from_this();
    // Set before any work runs and not cleared afterwards. LoadAsync and GetEnumerator read it to
    // avoid making a second loader for the same work.
    m_LoadPrepared = true;
    return DefaultLoader(
        self, [self] { return self->GetInstruction(); }, [self](bool d) { self->m_IsDone = d; },
        [self] { return self->m_LoadPrepared; });
}

std::shared_ptr<LoadableObject> LoadableObject::LoadAsync() {
    // Held for the call: work that ends in its first step may drop the owner's last reference.
    auto self = shared_from_this();
    // Repeated calls are harmless: work that is finished, or whose loader has been made already,
    // is not started again.
    if (m_IsDone || m_LoadPrepared) return self;
    m_LoadMode = 1;
    StartOnHost(GetDefaultLoader());
    return self;
}

std::shared_ptr<LoadableObject> LoadableObject::LoadOnZeroScene() {
    auto self = shared_from_this();
    if (m_IsDone) {
        Engine::Log::Error("LoadableObject already loaded, but you try call LoadOnZeroScene().");
        return self;
    }
    // Outside zero_scene the work starts at once and the next switch waits for whatever is left of
    // it. In zero_scene it is only listed, and the runner starts it through GetEnumerator.
    if (!m_LoadPrepared && SceneLoaderBase::GetCurrentSceneName() != SceneLoaderBase::zero_scene) LoadAsync();
    SceneLoaderBase::AddLoadable(self);
    return self;
}

Engine::Routine LoadableObject::GetEnumerator() {
    // The mode becomes 2 even when LoadAsync had set it to 1, so it tells who asked last, not who
    // started the work.
    m_LoadMode = 2;
    if (!m_LoadPrepared) return GetDefaultLoader();
    return WaitUntilDone(shared_from_this());
}

// Shows nothing and answers Skipped in every case; its effect is to put the work on the pending
// list. An unset or empty scene set matches every target. With the set {"Menu"}, a switch from
// "Game" to "Menu" adds it, a switch from "Menu" to "Game" does not, and a reload of the same
// scene adds nothing.
OfferReply LoadableObject::TryShow(const std::string& current, const std::string& target) {
    if (current != target && (!m_DependentScenes || m_DependentScenes->empty() || m_DependentScenes->count(target)))
        SceneLoaderBase::AddLoadable(shared_from_this());
    return OfferReply::Skipped;
}

std::shared_ptr<LoadableObject> LoadableObject::SetNecessaryFor(const std::set<std::string>& scenes) {
    if (m_IsDone) return shared_from_this();
    auto* offers = SceneLoaderBase::OffersList();
    bool isOffer = offers && std::any_of(offers->begin(), offers->end(), [this](auto& o) { return o.get() == this; });
    auto running = SceneLoaderBase::IsLoadingLevel();
    // A switch already under way may be past its offers, so work needed by its target goes
    // straight to the pending list and leaves the offers. Otherwise the object waits as an offer
    // for a later switch.
    if (running && (scenes.empty() || scenes.count(SceneLoaderBase::GetTargetSceneName()))) {
        SceneLoaderBase::AddLoadable(shared_from_this());
        if (isOffer) SceneLoaderBase::RemoveOffer(this);
    } else if (!isOffer) {
        m_DependentScenes = scenes;  // set first: the list keeps only valid offers
        SceneLoaderBase::AddOffer(std::static_pointer_cast<ISceneOffer>(shared_from_this()));
    }
    // Also covers the paths that did not set it above, such as an object that is an offer already
    // and only gets a new set of scenes.
    m_DependentScenes = scenes;
    return shared_from_this();
}

std::shared_ptr<LoadableObject> LoadableObject::ClearNecessaryAll() {
    if (m_IsDone) return shared_from_this();
    SceneLoaderBase::RemoveOffer(this);
    SceneLoaderBase::RemoveLoadable(std::static_pointer_cast<ILoadable>(shared_from_this()));
    // Unset is not the same as empty: without a set IsValid answers false, while an empty set
    // stands for every scene.
    m_DependentScenes.reset();
    return shared_from_this();
}

// ---- LoadableEnumerator ------------------------------------------------------------------------

LoadableEnumerator::LoadableEnumerator(std::function<Engine::Routine()> instruction, std::string identifier)
    : LoadableObject(std::move(identifier)), m_Instruction(std::move(instruction)) {}

float LoadableEnumerator::progress() const {
    // Derived from the game clock, not from the work: at 5 seconds the product is 1.5 and the
    // progress 0.5. It shows movement, not how much is left.
    double v = Engine::Time::time() * 0.3;
    return std::clamp(static_cast<float>(v - std::floor(v)), 0.0f, 1.0f);
}

Engine::Routine LoadableEnumerator::GetInstruction() {
    if (m_Instruction) return m_Instruction();
    return {};
}

// ---- LoadableAsyncOperation --------------------------------------------------------------------

LoadableAsyncOperation::LoadableAsyncOperation(std::shared_ptr<Engine::AsyncOperation> operation)
    : m_Operation(std::move(operation)) {
    // The identifier is the operation's address in decimal. A null operation leaves it empty and
    // counts as disposed, so isDone is true at once and nobody waits for it.
    if (m_Operation) m_HashCode = std::to_string(reinterpret_cast<uintptr_t>(m_Operation.get()));
    else m_Disposed = true;
}

namespace {
// Does not drive the operation, only polls isDone once per frame; Dispose therefore ends the wait
// even while the operation is unfinished.
Engine::Routine WaitOperation(std::shared_ptr<LoadableAsyncOperation> self) {
    while (!self->isDone()) co_await Engine::NextFrame();
}
}  // namespace

Engine::Routine LoadableAsyncOperation::GetEnumerator() { return WaitOperation(shared_from_this()); }

std::shared_ptr<LoadableAsyncOperation> LoadableAsyncOperation::OnComplete(std::function<void(Engine::AsyncOperation&)> cb) {
    if (!cb) throw Engine::ArgumentNullException("onComplete");
    // A disposed wrapper calls back at once, whether or not the operation has completed. Without
    // an operation there is nothing to pass, so the callback is not called. The null test stands
    // by itself because Reset can clear the disposed flag of such a wrapper.
    if (m_Disposed || !m_Operation) {
        if (m_Operation) cb(*m_Operation);
        return shared_from_this();
    }
    m_Operation->OnCompleted(std::move(cb));
    return shared_from_this();
}

std::shared_ptr<LoadableAsyncOperation> LoadableAsyncOperation::LoadForNextScene() {
    SceneLoaderBase::AddLoadable(shared_from_this());
    return shared_from_this();
}

std::shared_ptr<LoadableAsyncOperation> LoadableExtensions::OnComplete(std::shared_ptr<Engine::AsyncOperation> operation,
                                                                       std::function<void(Engine::AsyncOperation&)> callback) {
    // The callback is handed on to the operation itself, so the caller may drop the returned
    // wrapper.
    auto wrapper = std::make_shared<LoadableAsyncOperation>(std::move(operation));
    return wrapper->OnComplete(std::move(callback));
}

// ---- The runner --------------------------------------------------------------------------------

namespace {
struct Runner {
    // The smoothed value that is reported, as a fraction from 0 to 1 in spite of the name.
    float load_percent = 0;
    std::string loading_message;
    bool showsNote = false;
    // Starts true so that the first pass searches the list; a search that finds nothing leaves it
    // false and the next pass ends the run.
    bool continueLoad = true;
    // The share of the list that lies before the current entry.
    float done_percent = 0;
};

void UpdateProgress(Runner& r, const ILoadable& l) {
    size_t count = SceneLoaderBase::LoadableList().size();
    // Each entry has an equal share. With four entries and the third half done, the target is 0.5
    // + 0.5 / 4 = 0.625. The count is read anew on each call, as entries may be added during the
    // run.
    float target = r.done_percent + (count ? l.progress() / static_cast<float>(count) : 0.0f);
    // The bar moves by at most the frame's seconds, so going from 0 to 1 takes about a second or
    // more even if the work is instant.
    float step = Engine::Time::deltaTime();
    // Lands on the target when it is within one step; otherwise the value would swing around it.
    if (std::fabs(target - r.load_percent) <= step) r.load_percent = target;
    else r.load_percent += target > r.load_percent ? step : -step;
    SceneLoaderBase::ChangeLoadProgress(r.load_percent);
}

void HideNote(Runner& r) {
    if (!r.showsNote) return;
    r.showsNote = false;
    if (auto& h = LoaderHooks::Get().hideDownloadNote) h();
}

void UpdateNote(Runner& r, const std::string& bytes) {
    auto& hooks = LoaderHooks::Get();
    if (bytes.empty()) return HideNote(r);
    if (!r.showsNote) {
        r.showsNote = true;
        if (hooks.showDownloadNote) hooks.showDownloadNote(r.loading_message);
    }
    // The message starts with a space, so the byte count can be put directly in front of it.
    if (hooks.setDownloadNoteText) hooks.setDownloadNoteText(bytes + r.loading_message);
}

// Dispose is what makes the loadables of this file report isDone; otherwise the runner would pick
// the same failed entry again. An exception from Dispose is only logged, so it cannot end the
// runner.
void MarkFailed(ILoadable& l, const std::exception& failure) {
    LogFailure(l, failure);
    try {
        l.Dispose();
    } catch (const std::exception& e) {
        ZelqDebugExtensions::Exception(ZelqDebug::SceneLoader, "Loadable", e);
    }
}

Engine::Routine HandleLoadable(std::shared_ptr<Runner> r, std::shared_ptr<ILoadable> l) {
    Log("Load resources for scene: " + l->identifier());
    Engine::Routine work = l->GetEnumerator();
    // The wait matters: an unfinished entry without a routine is found again by the next search,
    // and without a suspension that search would spin inside one frame.
    if (!work) {
        co_await Engine::EndOfFrame();
        co_return;
    }
    for (;;) {
        // Stays false when Step throws, which ends the loop below just as finished work does.
        bool running = false;
        try {
            running = work.Step();
        } catch (const std::exception& e) {
            // A loadable whose work failed is finished (it failed): the runner moves on to the
            // next entry instead of waiting for it for ever behind the covered screen.
            MarkFailed(*l, e);
        }
        // Comes before the exit test, so the progress after the last step is reported too.
        UpdateProgress(*r, *l);
        if (!running) break;
        co_await Engine::NextFrame();
        UpdateNote(*r, l->GetProgressBytesString());
    }
    co_await Engine::EndOfFrame();
}

Engine::Routine RunLoadResources() {
    auto r = std::make_shared<Runner>();
    auto& russian = LoaderHooks::Get().isCurrentLanguageRussian;
    r->loading_message =
        russian && russian() ? " Пожалуйста, подождите, скачивается обновление." : " Please wait, the update is downloading.";
    auto& list = SceneLoaderBase::LoadableList();
    Log("Load resources for scene count: " + std::to_string(list.size()));
    for (;;) {
        if (!r->continueLoad) {
            HideNote(*r);
            SceneLoaderBase::LoadableList().clear();
            Log("Load resources for scene done!");
            co_return;
        }
        r->continueLoad = false;
        std::shared_ptr<ILoadable> next;
        size_t position = 0, count = SceneLoaderBase::LoadableList().size();
        // Searches from the front each time, because the list can change while an entry runs. Null
        // entries are passed over but still count towards the position and the total.
        for (auto& l : SceneLoaderBase::LoadableList()) {
            if (l && !l->isDone()) {
                r->continueLoad = true;
                r->done_percent = static_cast<float>(position) / static_cast<float>(count);
                // A copy of the pointer, so the entry lives on even if it is taken off the list
                // while it runs.
                next = l;
                break;
            }
            ++position;
        }
        if (next) {
            Engine::Routine handling = HandleLoadable(r, next);  // not a temporary of the await (g++ 12)
            co_await handling;
        }
    }
}
}  // namespace

Engine::Routine SceneManagement::SceneLoaderBase::LoadResourcesAction() {
    // Answers an empty routine when nothing waits. Otherwise each call gets a fresh Runner, so the
    // smoothed progress starts from 0 again.
    if (!IsResourcesAreWaiting()) {
        Log("Not found waiting respurces for target scene");
        return {};
    }
    return RunLoadResources();
}

}  // namespace Zelq
