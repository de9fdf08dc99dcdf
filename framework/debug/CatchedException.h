#pragma once
// A caught failure wrapped with a short prefix naming where it was caught, so that every caught
// failure reads the same way: prefix, a blank, the failure's type name, " - ", its message.
#include <exception>
#include <string>
#include <string_view>

namespace Zelq {

class CatchedException : public std::exception {
public:
    CatchedException(std::string_view prefix, const std::exception& e);
    [[nodiscard]] const char* what() const noexcept override { return m_Message.c_str(); }
    [[nodiscard]] const std::string& Message() const { return m_Message; }
    // The wrapped failure's trace (C++ failures carry none) followed by a line break and "^^^".
    [[nodiscard]] std::string StackTrace() const;
    // Logs a new CatchedException(prefix, e) as an exception.
    static void Log(std::string_view prefix, const std::exception& e);

private:
    std::string m_Message;
    std::string m_InnerTrace;
};

namespace Utils {
// Logs a CatchedException(prefix, e) as an exception; the same as CatchedException::Log.
void LogException(const std::exception& e, std::string_view prefix = "");
}  // namespace Utils

}  // namespace Zelq
