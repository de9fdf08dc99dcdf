/*
 * Answers key lookups from an in-memory JSON object that asynchronous calls replace as a whole.
 * Each call copies the script on the calling thread and hands its work to Run, which executes it
 * on a worker, records the outcome and finishes the Task, and that in turn runs the continuations.
 * A fetch also writes its object to a file, from which a later activation can start. The mutex of
 * the state guards the active object but not the script, which is why workers get a copy of it.
 */
#include "engine/services/RemoteValues.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Ascii.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/services/CallRecord.h"
#include "engine/system/DurableFile.h"

namespace Engine::RemoteValues {
namespace {

struct State {
    mutable std::mutex mutex;  // the active values are read on the main thread, written on workers
    nlohmann::json active = nlohmann::json::object();
    Script script;
    Instance instance;
};
State& S() {
    static ClassWide<State> s([](auto& s) {
        Platform::CancelWorkers();  // no task may end into the fresh state
        std::scoped_lock lock(s.mutex);
        s.active = nlohmann::json::object();
        s.script = {};
    });
    return *s;
}

// A missing file gives nullopt silently, since that is a normal state; a file that is there but is
// not a JSON object also logs a warning.
std::optional<nlohmann::json> ReadObject(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    auto json = nlohmann::json::parse(ss.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("RemoteValues: " + path.filename().string() + " is not a JSON object");
        return std::nullopt;
    }
    return json;
}

// A file in the data folder that is not an object falls through to the resource, just as a missing
// one does; with neither usable the service has an empty object, not an error.
nlohmann::json ServerValues() {
    if (auto json = ReadObject(Application::persistentDataPath() / SERVER_FILE)) return *json;
    if (auto json = Resources::LoadJson(SERVER_RESOURCE); json && json->is_object()) return *json;
    return nlohmann::json::object();
}

// A task that ends after the scripted delay with `work`'s outcome (an exception makes it faulted).
// What the work needs of the main thread's state is taken before it leaves for the worker.
std::shared_ptr<Task> Run(const char* call, std::chrono::milliseconds delay, std::function<void()> work) {
    auto task = std::make_shared<Task>();
    // The lambda shares ownership of the task, so it lives until the work has ended even when the
    // caller drops the returned pointer.
    Platform::RunOnWorker(delay, [task, call, work = std::move(work)] {
        std::string error;
        try {
            work();
        } catch (const std::exception& e) {
            error = e.what();
        }
        nlohmann::json line{{"call", call}, {"result", error.empty() ? "ok" : "failed"}};
        if (!error.empty()) line["error"] = error;
        // Recorded before Finish, so whoever sees the task completed can already read its line
        // back.
        Services::AppendJsonLine(RECORD_FILE, line);
        task->Finish(!error.empty(), error);
    });
    return task;
}

}  // namespace

// ---- Task ----------------------------------------------------------------------------------------

bool Task::IsCompleted() const {
    std::scoped_lock lock(m_Mutex);
    return m_Completed;
}
bool Task::IsFaulted() const {
    std::scoped_lock lock(m_Mutex);
    return m_Faulted;
}
std::string Task::Error() const {
    std::scoped_lock lock(m_Mutex);
    return m_Error;
}

void Task::ContinueWith(std::function<void(const Task&)> continuation) {
    if (!continuation) return;
    {
        std::scoped_lock lock(m_Mutex);
        // Tested under the lock that Finish takes to mark the end and collect the list, so a
        // continuation is either queued in time or sees the finished state; it cannot fall between
        // the two.
        if (!m_Completed) {
            m_Continuations.push_back(std::move(continuation));
            return;
        }
    }
    // The task holds no owner of itself, so the continuation gets a copy of the outcome.
    auto copy = std::make_shared<Task>();
    // Nobody else can see the copy yet, so its fields are set without its lock.
    copy->m_Completed = true;
    copy->m_Faulted = IsFaulted();
    copy->m_Error = Error();
    Platform::RunOnWorker(std::chrono::milliseconds(0), [copy, continuation = std::move(continuation)] { continuation(*copy); });
}

void Task::Finish(bool faulted, std::string error) {
    std::vector<std::function<void(const Task&)>> continuations;
    {
        std::scoped_lock lock(m_Mutex);
        // A second call changes nothing: the first outcome stays and no continuation runs twice.
        if (m_Completed) return;
        m_Completed = true;
        m_Faulted = faulted;
        m_Error = std::move(error);
        continuations.swap(m_Continuations);
    }
    // Called outside the lock, because a continuation that asks this task for IsFaulted or Error
    // would otherwise lock the same mutex again and hang.
    for (auto& c : continuations) c(*this);
}

// ---- Value ---------------------------------------------------------------------------------------

std::string Value::StringValue() const {
    if (m_Value.is_null()) return {};
    if (m_Value.is_string()) return m_Value.get<std::string>();
    // A number 3 becomes the text 3 and a true becomes the text true, which is what lets the
    // boolean and integer readers work from text alone.
    return m_Value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Value::BooleanValue() const {
    // Case is folded first, so TRUE reads as true; a JSON number 1 arrives here as text and reads
    // as true as well. An absent key gives empty text and so false.
    const std::string text = Ascii::ToLower(StringValue());
    if (text == "true" || text == "1" || text == "yes" || text == "on" || text == "t" || text == "y") return true;
    if (text.empty() || text == "false" || text == "0" || text == "no" || text == "off" || text == "f" || text == "n")
        return false;
    throw std::invalid_argument("'" + StringValue() + "' is not a boolean");
}

int64_t Value::LongValue() const {
    // An absent key reads as 0, whereas a value that is an empty string goes on to the parse and
    // throws.
    if (m_Value.is_null()) return 0;
    const std::string text = StringValue();
    int64_t value = 0;
    const char* begin = text.data();
    // from_chars does not accept a leading plus sign, so it is stepped over.
    if (!text.empty() && text[0] == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("'" + text + "' is beyond a 64-bit integer");
    // The parse must use up the whole text: for 3.5 it stops at the point and for 12abc at the
    // letter, and both throw.
    if (ec != std::errc() || end != text.data() + text.size() || begin == end)
        throw std::invalid_argument("'" + text + "' is not an integer");
    return value;
}

// ---- Instance ------------------------------------------------------------------------------------

std::shared_ptr<Task> Instance::ActivateAsync() {
    const Script script = S().script;
    return Run("ActivateAsync", script.delay, [script] {
        if (script.failActivate) throw std::runtime_error("the stored values could not be activated");
        auto fetched = ReadObject(Application::persistentDataPath() / FETCHED_FILE);
        if (!fetched) return;  // nothing fetched yet: the defaults stay
        // Taken only after the file is read, so GetValue does not wait for the disk.
        std::scoped_lock lock(S().mutex);
        S().active = std::move(*fetched);
    });
}

std::shared_ptr<Task> Instance::FetchAndActivateAsync() {
    const Script script = S().script;
    // Read here on the calling thread, so the worker touches no resources; what the service holds
    // at the time of the call is what the fetch brings, however long the delay.
    nlohmann::json answer = script.failFetch ? nlohmann::json() : ServerValues();
    return Run("FetchAndActivateAsync", script.delay, [script, answer = std::move(answer)] {
        if (script.failFetch) throw std::runtime_error("the service could not be reached");
        nlohmann::json values = answer;
        // A failed write costs only the kept copy for a later activation; the fetched values still
        // become active.
        if (auto failure = System::WriteFileDurably(Application::persistentDataPath() / FETCHED_FILE, values.dump());
            !failure.empty())
            Log::Warning("RemoteValues: the fetched values are not kept: " + failure);
        std::scoped_lock lock(S().mutex);
        S().active = std::move(values);
    });
}

Value Instance::GetValue(std::string_view key) const {
    std::scoped_lock lock(S().mutex);
    auto it = S().active.find(key);
    // The Value holds its own copy of the JSON, so it stays valid after a worker replaces the
    // active object. A key stored as JSON null cannot be told from an absent one.
    return it == S().active.end() ? Value{} : Value{*it};
}

Instance& DefaultInstance() {
    if (S().script.failCreate) throw std::runtime_error("RemoteValues: the SDK could not start");
    return S().instance;
}

Script& Settings() { return S().script; }

}  // namespace Engine::RemoteValues
