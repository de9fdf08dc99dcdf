#pragma once
// Lines of the ads layer, all on the ADS channel: plain lines print only while it is on.
#include <exception>
#include <string_view>

#include "framework/debug/ZelqDebug.h"

namespace Zelq::ADS::Log {
inline void Line(std::string_view message) { Utility::ZelqDebugExtensions::Log(Utility::ZelqDebug::ADS, message); }
inline void Warning(std::string_view message) { Utility::ZelqDebugExtensions::Warning(Utility::ZelqDebug::ADS, message); }
inline void Error(std::string_view message) { Utility::ZelqDebugExtensions::Error(Utility::ZelqDebug::ADS, message); }
inline void Exception(std::string_view prefix, const std::exception& e) {
    Utility::ZelqDebugExtensions::Exception(Utility::ZelqDebug::ADS, prefix, e);
}
}  // namespace Zelq::ADS::Log
