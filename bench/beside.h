#pragma once

// Each benchmark figure is measured beside its baseline, in turns within one run, so that both
// see the same disk and caches; the report ends with the ratios and their goals.

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace beside {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs figure and baseline in turns and reports the medians and their ratio as counters.
template <class Figure, class Baseline>
void measure(benchmark::State& state, Figure figure, Baseline baseline) {
    std::vector<double> a;
    std::vector<double> b;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        figure();
        const double t1 = double(timer.nsecsElapsed());
        baseline();
        const double t2 = double(timer.nsecsElapsed());
        a.push_back(t1 / 1e3);
        b.push_back((t2 - t1) / 1e3);
        state.SetIterationTime(t1 / 1e9);
    }
    state.counters["figure_us"] = median(a);
    state.counters["baseline_us"] = median(b);
    state.counters["ratio"] = median(a) / median(b);
}

struct Goal {
    const char* baseline;
    double limit;
};

// Sets each figure beside its baseline and goal once all have run.
class Reporter : public benchmark::ConsoleReporter {
public:
    explicit Reporter(std::map<std::string, Goal> goals) : goals_(std::move(goals)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto goal = goals_.find(r.run_name.function_name);
            if (goal == goals_.end() || !r.counters.count("ratio"))
                continue;
            const double ratio = r.counters.at("ratio");
            char line[300];
            std::snprintf(line, sizeof line,
                          "%-12s %9.3f us beside %s %9.3f us: %.2fx (goal at most %.1fx) %s",
                          goal->first.c_str(), double(r.counters.at("figure_us")),
                          goal->second.baseline, double(r.counters.at("baseline_us")), ratio,
                          goal->second.limit, ratio <= goal->second.limit ? "met" : "MISSED");
            lines_.emplace_back(line);
        }
    }
    void printSummary() const {
        for (const std::string& line : lines_)
            std::printf("%s\n", line.c_str());
    }

private:
    std::map<std::string, Goal> goals_;
    std::vector<std::string> lines_;
};

// Runs the registered benchmarks and prints the figures beside their goals.
inline int run(int argc, char** argv, std::map<std::string, Goal> goals) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    return 0;
}

} // namespace beside
