#include "engine/system/SystemInfo.h"

#include <SDL2/SDL.h>
#include <sys/utsname.h>

#include <cmath>
#include <fstream>
#include <string>

namespace Engine::System {
namespace {
// "cpu MHz : 2899.998" of the first processor in /proc/cpuinfo; 0 where there is none (some ARM
// kernels give no clock there).
int FirstProcessorMHz() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) return 0;
        try {
            return static_cast<int>(std::lround(std::stod(line.substr(colon + 1))));
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}
}  // namespace

SystemInfo QuerySystemInfo() {
    SystemInfo info;
    info.processorCount = SDL_GetCPUCount();
    info.processorFrequencyMHz = FirstProcessorMHz();
    info.systemMemoryMB = SDL_GetSystemRAM();
    utsname name{};
    info.operatingSystem = uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : SDL_GetPlatform();
    return info;
}
}  // namespace Engine::System
