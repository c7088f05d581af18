// The learning round's next question on 197 countries, beside the quiz's draw of a question on
// the same list; and a save of the learning state after an answer, beside a bare QSaveFile of
// the same bytes.
#include "app/main.h"
#include "beside.h"
#include "fakeplatform.h"
#include "lernen/lernstanddatei.h"
#include "lernen/runde.h"
#include "quiz/zufall.h"
#include "testfolders.h"

#include <QSaveFile>
#include <benchmark/benchmark.h>

namespace {

class BenchPlatform : public FakePlatform {
public:
    void randomize(double seed) override { zufall.mische(seed); }
    double rnd() override { return zufall.naechster(); }
    quiz::Zufall zufall{20261213};
};

QStringList laender() {
    QStringList l;
    for (int i = 0; i < 197; ++i)
        l << QStringLiteral("Land %1").arg(i);
    return l;
}

struct Fixture {
    TestFolders folders;
    BenchPlatform platform;
    std::unique_ptr<app::Main> main;
    Fixture() {
        QList<QByteArray> lines;
        for (const QString& land : laender())
            lines << recordLine("EU", land.toLatin1(), "x");
        folders.writeShipped(listFile(lines));
        platform.program = folders.program();
        platform.documents = folders.documents();
        platform.data = folders.path(QStringLiteral("daten"));
        main = std::make_unique<app::Main>(platform);
        main->forminitialisieren();
        main->laden();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// A state as after many rounds: every country in some box, a third of them due.
lernen::Lernstand stand() {
    lernen::Lernstand s;
    const QDate heute(2026, 3, 2);
    int i = 0;
    for (const QString& land : laender()) {
        for (auto schema : {lernen::Schema::Hauptstadt, lernen::Schema::Land}) {
            if (i % 3 == 0)
                s.falsch(schema, land, heute.addDays(-(i % 7)));
            else
                s.richtig(schema, land, heute.addDays(-(i % 11)), true);
        }
        ++i;
    }
    return s;
}

void naechste(benchmark::State& state) {
    Fixture& f = fixture();
    const lernen::Lernstand s = stand();
    lernen::Runde runde(laender(), s, lernen::Schema::Hauptstadt, QDate(2026, 3, 2),
                        [&] { return f.platform.rnd(); });
    // Each question is missed, so that the round never runs out and every step reorders.
    beside::measure(
        state,
        [&] {
            benchmark::DoNotOptimize(runde.naechste());
            runde.falsch();
        },
        [&] { benchmark::DoNotOptimize(f.main->ziehen()); });
}

void speichern(benchmark::State& state) {
    Fixture& f = fixture();
    const lernen::Lernstand s = stand();
    lernen::Lernstanddatei datei(f.platform.data);
    const QByteArray bytes = s.alsText();
    const QString bare = f.folders.path(QStringLiteral("daten/bare.txt"));
    if (!datei.schreiben(s))
        state.SkipWithError("the state could not be written");
    beside::measure(
        state, [&] { benchmark::DoNotOptimize(datei.schreiben(s)); },
        [&] {
            QSaveFile file(bare);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
                !file.commit())
                state.SkipWithError("the bare file could not be written");
        });
}

} // namespace

BENCHMARK(naechste)->UseManualTime()->MinTime(1.0);
BENCHMARK(speichern)->UseManualTime()->MinTime(2.0);

int main(int argc, char** argv) {
    return beside::run(argc, argv,
                       {{"naechste", {"the quiz's draw", 10.0}},
                        {"speichern", {"a bare QSaveFile of the same bytes", 1.5}}});
}
