#pragma once
// The figures a benchmark program prints at its end, each beside its target. A figure is kept
// once under its name: Google Benchmark may run a benchmark several times, and the last run's
// value counts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace BenchFigures {

struct Figure {
    std::string name;
    double value;
    std::string unit;
    double target;  // met when value <= target
};

inline std::vector<Figure>& All() {
    static std::vector<Figure> figures;
    return figures;
}

inline void Record(const std::string& name, double value, const std::string& unit, double target) {
    for (auto& f : All())
        if (f.name == name) {
            f.value = value;
            return;
        }
    All().push_back({name, value, unit, target});
}

// The same, also shown as the benchmark's counter `counter`.
inline void Record(benchmark::State& state, const std::string& counter, const std::string& name, double value,
                   const std::string& unit, double target) {
    state.counters[counter] = value;
    Record(name, value, unit, target);
}

inline void Print(const std::string& title, int nameWidth) {
    std::printf("\n%s\n", title.c_str());
    for (const auto& f : All())
        std::printf("  %-*s %9.4f %-7s target <= %-8.4g %s\n", nameWidth, f.name.c_str(), f.value, f.unit.c_str(), f.target,
                    f.value <= f.target ? "met" : "NOT MET");
}

}  // namespace BenchFigures
