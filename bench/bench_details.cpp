// The full details of a record with a 300-pixel flag, beside loading that flag alone with
// QImageReader in the same run.
#include "app/main.h"
#include "beside.h"
#include "fakeplatform.h"
#include "testfolders.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLocale>

namespace {

struct Fixture {
    TestFolders folders;
    FakePlatform platform;
    std::unique_ptr<app::Main> main;
    QString flag;
    Fixture() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        folders.writeShipped(
            listFile({"EU\tFrankreich\tParis\tFranz\xF6sisch\tRepublik\t643801\t68551653\t2024"
                      "\t3030904089608\t2023\tEuro\t+1\t+1\tFrankreich"}));
        QDir().mkpath(folders.program() + "/flags");
        flag = folders.program() + "/flags/Frankreich.jpg";
        // A flag as the shipped ones are: 300 pixels wide, in three bands.
        QImage image(300, 200, QImage::Format_RGB32);
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 200; ++y)
                image.setPixel(x, y,
                               x < 100   ? qRgb(0, 35, 149)
                               : x < 200 ? qRgb(255, 255, 255)
                                         : qRgb(237, 41, 57));
        image.save(flag, "JPEG", 90);
        platform.program = folders.program();
        platform.documents = folders.documents();
        main = std::make_unique<app::Main>(platform);
        main->forminitialisieren();
        main->laden();
        main->aktuellesLandNummer = 0;
        main->infofenster(); // the window exists, as it does after "mehr Infos"
    }
};

void infofenster(benchmark::State& state) {
    static Fixture f;
    beside::measure(
        state, [&] { f.main->infofenster(); },
        [&] { benchmark::DoNotOptimize(QImageReader(f.flag).read()); });
}

} // namespace

BENCHMARK(infofenster)->UseManualTime()->MinTime(1.0);

int main(int argc, char** argv) {
    return beside::run(argc, argv,
                       {{"infofenster", {"loading the flag alone with QImageReader", 1.5}}});
}
