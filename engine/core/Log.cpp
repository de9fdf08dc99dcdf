/*
 * Sends each log line to standard error, if printing is on, and then to the registered listeners.
 * One process-wide LogState, guarded by its mutex, holds the listeners and the print switch; the
 * named calls all end in Write. LogCapture is itself a listener that stores entries in a shared
 * Record under a second mutex, and its queries work on a copy of them.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine {
namespace {
struct LogState {
    std::mutex mutex;  // log lines may come from worker threads (downloads, audio device)
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool print = true;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Log: return "";
        case LogType::Warning: return "Warning: ";
        case LogType::Error: return "Error: ";
        case LogType::Exception: return "Exception: ";
    }
    return "";
}
}  // namespace

namespace Log {
void Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogEntry entry{type, std::string(message), std::string(stackTrace)};
    std::vector<Listener> listeners;
    bool print;
    {
        std::scoped_lock lock(State().mutex);
        print = State().print;
        listeners.reserve(State().listeners.size());
        // The list is copied so that the calls below run with no lock held: std::mutex is not
        // recursive, and a listener that logs or removes itself would otherwise lock it twice. A
        // listener removed meanwhile may therefore still get this entry.
        for (auto& [id, l] : State().listeners) listeners.push_back(l);
    }
    if (print) {
        // A string_view need not end in a zero byte, so the length is passed with %.*s.
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
        if (!stackTrace.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
    for (auto& l : listeners) l(entry);
}
void Message(std::string_view m) { Write(LogType::Log, m); }
void Warning(std::string_view m) { Write(LogType::Warning, m); }
void Error(std::string_view m) { Write(LogType::Error, m); }
void Exception(std::string_view m, std::string_view st) { Write(LogType::Exception, m, st); }

int AddListener(Listener listener) {
    std::scoped_lock lock(State().mutex);
    int id = State().nextId++;
    State().listeners.emplace_back(id, std::move(listener));
    return id;
}
void RemoveListener(int id) {
    std::scoped_lock lock(State().mutex);
    auto& v = State().listeners;
    std::erase_if(v, [id](auto& p) { return p.first == id; });
}
void SetPrintToStderr(bool print) {
    std::scoped_lock lock(State().mutex);
    State().print = print;
}
}  // namespace Log

struct LogCapture::Record {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : m_Record(std::make_shared<Record>()) {
    // The lambda holds the shared record rather than this, so a call still under way when the
    // capture is destroyed writes to live memory.
    m_Id = Log::AddListener([record = m_Record](const LogEntry& e) {
        std::scoped_lock lock(record->mutex);
        record->entries.push_back(e);
    });
}
LogCapture::~LogCapture() { Log::RemoveListener(m_Id); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::scoped_lock lock(m_Record->mutex);
    return m_Record->entries;
}
std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> out;
    for (auto& e : Entries())
        if (e.type == type) out.push_back(e.message);
    return out;
}
bool LogCapture::Contains(std::string_view text) const {
    // An empty text matches as soon as there is one entry.
    for (auto& e : Entries())
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(LogType type) const {
    int n = 0;
    for (auto& e : Entries())
        if (e.type == type) ++n;
    return n;
}
void LogCapture::Clear() {
    std::scoped_lock lock(m_Record->mutex);
    m_Record->entries.clear();
}

}  // namespace Engine
