#pragma once
// The engine's log sink. Every log line of the program goes through here; the application prints
// to standard error, tests capture the entries and compare their exact texts.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;  // empty unless an exception carried one
};

namespace Log {
void Message(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Exception(std::string_view message, std::string_view stackTrace = {});
void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

using Listener = std::function<void(const LogEntry&)>;
// Listeners see every entry after the sink (the log-message event of the platform).
int AddListener(Listener listener);  // returns an id for RemoveListener
void RemoveListener(int id);
// When false, entries are not printed to standard error (tests keep the console quiet).
void SetPrintToStderr(bool print);
}  // namespace Log

// Records every entry while alive; nests. Entries may come from any thread (a worker decoding a
// picture warns from its own), so the record is locked and read as a copy.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;  // copying would double-remove the listener
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogEntry> Entries() const;
    [[nodiscard]] std::vector<std::string> Messages(LogType type) const;
    [[nodiscard]] bool Contains(std::string_view text) const;  // any entry whose message contains text
    [[nodiscard]] int Count(LogType type) const;
    void Clear();

private:
    struct Record;
    // Shared with the listener, which a worker may still be calling while the capture goes away.
    std::shared_ptr<Record> m_Record;
    int m_Id = 0;
};

}  // namespace Engine
