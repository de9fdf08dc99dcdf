/*
 * Wraps a caught exception in a message with a prefix and type name, and sends it to the engine
 * log with a trimmed trace.
 */
#include "framework/debug/CatchedException.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace Zelq {

CatchedException::CatchedException(std::string_view prefix, const std::exception& e)
    : m_Message(std::string(prefix) + " " + Engine::ShortTypeName(e) + " - " + e.what()) {
    // Wrapping an already wrapped failure carries its trace along, so two wraps end in two "^^^"
    // lines.
    if (auto* inner = dynamic_cast<const CatchedException*>(&e)) m_InnerTrace = inner->StackTrace();
}

std::string CatchedException::StackTrace() const {
    static constexpr std::string_view NOISE = " (at <00000000000000000000000000000000>:0)";
    std::string trace = m_InnerTrace;
    // Erasing moves the remaining text down to pos, so the search resumes there.
    for (auto pos = trace.find(NOISE); pos != std::string::npos; pos = trace.find(NOISE, pos)) trace.erase(pos, NOISE.size());
    return trace + "\n^^^";
}

void CatchedException::Log(std::string_view prefix, const std::exception& e) {
    CatchedException wrapped(prefix, e);
    Engine::Log::Exception(wrapped.Message(), wrapped.StackTrace());
}

namespace Utils {
void LogException(const std::exception& e, std::string_view prefix) { CatchedException::Log(prefix, e); }
}  // namespace Utils

}  // namespace Zelq
