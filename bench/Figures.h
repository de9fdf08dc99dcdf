#pragma once
// The figures a benchmark program prints at its end, each beside its target. A figure is kept
// once under its name: Google Benchmark may run a benchmark several times, and the last run's
// value counts. A figure of repeated measurements shows their median and their worst, and its
// target is judged on the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace BenchFigures {

using Clock = std::chrono::steady_clock;
inline double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Median and worst of repeated measurements.
struct Stats {
    double median = 0, worst = 0;
    int count = 0;
};
inline Stats StatsOf(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.count = static_cast<int>(v.size());
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    s.worst = v.back();
    return s;
}

struct Figure {
    std::string name;
    double median = 0, worst = -1;  // worst < 0: a single value, no repetitions
    std::string unit;
    std::optional<double> target;  // met when the worst (or the single value) is within it
    std::string note;
};

inline std::vector<Figure>& All() {
    static std::vector<Figure> figures;
    return figures;
}

inline void Record(Figure f) {
    for (auto& g : All())
        if (g.name == f.name) {
            g = std::move(f);
            return;
        }
    All().push_back(std::move(f));
}
inline void Record(const std::string& name, Stats s, const std::string& unit, std::optional<double> target,
                   const std::string& note = {}) {
    Record(Figure{name, s.median, s.worst, unit, target, note});
}
inline void RecordValue(const std::string& name, double value, const std::string& unit, std::optional<double> target,
                        const std::string& note = {}) {
    Record(Figure{name, value, -1, unit, target, note});
}
inline void Record(const std::string& name, double value, const std::string& unit, double target) {
    RecordValue(name, value, unit, target);
}

// The same, also shown as the benchmark's counter `counter`.
inline void Record(benchmark::State& state, const std::string& counter, const std::string& name, double value,
                   const std::string& unit, double target) {
    state.counters[counter] = value;
    Record(name, value, unit, target);
}

inline void Print(const std::string& title, int nameWidth) {
    std::printf("\n%s\n", title.c_str());
    std::printf("  %-*s %10s %10s  %-8s %s\n", nameWidth, "figure", "median", "worst", "unit", "target");
    for (const auto& f : All()) {
        const bool single = f.worst < 0;
        const double judged = single ? f.median : f.worst;
        char worst[32];
        if (single) std::snprintf(worst, sizeof worst, "%10s", "-");
        else std::snprintf(worst, sizeof worst, "%10.4g", f.worst);
        std::printf("  %-*s %10.4g %s  %-8s ", nameWidth, f.name.c_str(), f.median, worst, f.unit.c_str());
        if (f.target) std::printf("<= %-8.4g %s", *f.target, judged <= *f.target ? "met" : "NOT MET");
        else std::printf("%-15s", "(information)");
        if (!f.note.empty()) std::printf("  %s", f.note.c_str());
        std::printf("\n");
    }
}

}  // namespace BenchFigures
