// Reading and saving the country list, each beside what the bare file access costs in the
// same run: reading the file and decoding it in one call, writing the same bytes atomically.
#include "app/main.h"
#include "data/windows1252.h"
#include "fakeplatform.h"
#include "testfolders.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

QByteArray fullList() {
    QList<QByteArray> lines;
    const char* continents[] = {"AF", "AS", "EU", "NA", "OZ", "SA"};
    for (int i = 0; i < 251; ++i)
        lines << QByteArray(continents[i % 6]) + "\tL\xE4nder-Name " + QByteArray::number(i) +
                     "\tHauptstadt " + QByteArray::number(i) +
                     "\tAmtssprache\tParlamentarische Republik\t357588\t83516593\t2024"
                     "\t4456081016706\t2023\tEuro\t+1\t+1\tLander-Name " +
                     QByteArray::number(i);
    return listFile(lines);
}

struct Fixture {
    TestFolders folders;
    FakePlatform platform;
    std::unique_ptr<app::Main> main;
    QByteArray bytes = fullList();
    Fixture() {
        folders.writeShipped(bytes);
        folders.writeUser(bytes);
        platform.program = folders.program();
        platform.documents = folders.documents();
        main = std::make_unique<app::Main>(platform);
        main->forminitialisieren();
        main->laden();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the figure and its baseline in turns, so that both see the same disk and caches, and
// reports the medians and their ratio.
template <class Figure, class Baseline>
void besideBaseline(benchmark::State& state, Figure figure, Baseline baseline) {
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

void laden(benchmark::State& state) {
    app::Main& m = *fixture().main;
    const QString path = fixture().folders.userList();
    besideBaseline(
        state, [&] { m.laden(); },
        [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            QString text = data::windows1252::decode(file.readAll());
            benchmark::DoNotOptimize(text);
        });
}

void speichern(benchmark::State& state) {
    app::Main& m = *fixture().main;
    const QString path = fixture().folders.userList();
    const QByteArray bytes = TestFolders::read(path);
    besideBaseline(
        state, [&] { m.speichern(); },
        [&] {
            QSaveFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            file.commit();
        });
}

struct Goal {
    const char* baseline;
    double limit;
};
const std::map<std::string, Goal> kGoals = {
    {"laden", {"reading the file and decoding it in one call", 3.0}},
    {"speichern", {"writing the same bytes with QSaveFile", 1.5}},
};

// Sets each figure beside its baseline and goal once all have run.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::vector<std::string> lines;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto goal = kGoals.find(r.run_name.function_name);
            if (goal == kGoals.end() || !r.counters.count("ratio"))
                continue;
            const double ratio = r.counters.at("ratio");
            char line[300];
            std::snprintf(line, sizeof line,
                          "%-10s %8.1f us beside %s %8.1f us: %.2fx (goal at most %.1fx) %s",
                          goal->first.c_str(), double(r.counters.at("figure_us")),
                          goal->second.baseline, double(r.counters.at("baseline_us")), ratio,
                          goal->second.limit, ratio <= goal->second.limit ? "met" : "MISSED");
            lines.emplace_back(line);
        }
    }
};

} // namespace

BENCHMARK(laden)->UseManualTime()->MinTime(1.0);
BENCHMARK(speichern)->UseManualTime()->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::string& line : reporter.lines)
        std::printf("%s\n", line.c_str());
    return 0;
}
