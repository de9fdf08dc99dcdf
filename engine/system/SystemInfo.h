#pragma once
// What the machine is, for a developer's information line: processors, their clock, the operating
// system and the memory. Figures the platform cannot tell are 0.
#include <string>

namespace Engine::System {
struct SystemInfo {
    int processorCount = 0;
    int processorFrequencyMHz = 0;  // the first processor's clock as the system reports it now
    std::string operatingSystem;    // "Linux 6.1.0-18-amd64", as the kernel names itself
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 0;  // no portable query exists on the desktop: always 0 there
};
[[nodiscard]] SystemInfo QuerySystemInfo();
}  // namespace Engine::System
