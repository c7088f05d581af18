// Reading and saving the country list, each beside what the bare file access costs in the
// same run: reading the file and decoding it in one call, writing the same bytes atomically
// and durably.
#include "app/main.h"
#include "beside.h"
#include "data/windows1252.h"
#include "fakeplatform.h"
#include "testfolders.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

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

void laden(benchmark::State& state) {
    app::Main& m = *fixture().main;
    const QString path = fixture().folders.userList();
    beside::measure(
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
    // The baseline writes a file of its own beside the list: written by another hand between
    // the program's saves, the list itself would be kept as changed by another program first.
    const QString vergleich = QFileInfo(path).absolutePath() + QStringLiteral("/Vergleich.llf");
    beside::measure(
        state, [&] { m.speichern(); },
        [&] {
            QSaveFile file(vergleich);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            file.commit();
            // The least a save that survives a power cut adds: the folder's new entry on disk.
            const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                      O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(folder);
            ::close(folder);
        });
}

} // namespace

BENCHMARK(laden)->UseManualTime()->MinTime(1.0);
BENCHMARK(speichern)->UseManualTime()->MinTime(2.0);

int main(int argc, char** argv) {
    return beside::run(
        argc, argv,
        {{"laden", {"reading the file and decoding it in one call", 3.0}},
         {"speichern", {"writing the same bytes with QSaveFile and syncing the folder", 1.5}}});
}
