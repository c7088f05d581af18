#include "startedprogram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QTest>

namespace {

QImage picture(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The program with one record under test, the given pictures beside it, a German locale.
struct Details : StartedProgram {
    explicit Details(const QStringList& fields, bool withPlaceholders = true)
        : StartedProgram(listFile({record(fields), record({"EU", "Polen", "Warschau"})})) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QDir().mkpath(folders.program() + "/flags");
        QDir().mkpath(folders.program() + "/maps");
        if (withPlaceholders) {
            savePicture("flags/leer.jpg", picture(30, 20, qRgb(200, 200, 200)));
            savePicture("maps/leer.jpg", picture(34, 40, qRgb(220, 230, 240)));
        }
        start();
    }
    void savePicture(const QString& relative, const QImage& image) {
        QVERIFY(image.save(folders.program() + u'/' + relative, "JPEG"));
    }
    app::Main& m() { return *main; }
    details::Infos& infos() { return main->infos().get(); }
    // The full display of the first record.
    details::Infos& show(int row = 0) {
        m().aktuellesLandNummer = qint16(row);
        m().infofenster();
        return infos();
    }
};

const QStringList kFrankreich{"EU",     "Frankreich", "Paris", "Französisch",   "Republik",
                              "643801", "68551653",   "2024",  "3030904089608", "2023",
                              "Euro",   "+1",         "+1"};

QStringList with(QStringList fields, int field, const QString& value) {
    fields[field] = value;
    return fields;
}

} // namespace

class TstDetails : public QObject {
    Q_OBJECT
private slots:
    void comparisonWithGermany_data();
    void comparisonWithGermany();
    void figures_data();
    void figures();
    void emptyFields();
    void timeZones_data();
    void timeZones();
    void captionsComeBackAfterEmptyRecord();
    void displayForms();
    void placement();
    void flagFallback();
    void mapPanel();
    void mapFallback();
    void sharpPictures_data();
    void sharpPictures();
    void sharpPicturesStayInTheirFolder_data();
    void sharpPicturesStayInTheirFolder();
    void sharpMapAtItsOwnSize();
    void detailsFollowTheQuiz();
};

void TstDetails::comparisonWithGermany_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("share");
    QTest::newRow("Niederlande") << "41285"
                                 << "11,56";
    QTest::newRow("half of Germany") << "178510"
                                     << "50";
    QTest::newRow("Germany") << "357021"
                             << "100";
    QTest::newRow("Monaco") << "0,44"
                            << "0";
    QTest::newRow("Russland") << "17098242"
                              << "4789,14";
    QTest::newRow("a half goes up") << "17,85105"
                                    << "0,01";
    QTest::newRow("two and a half go up") << "89,25525"
                                          << "0,03";
    QTest::newRow("with thousands separator") << "44.074,24245"
                                              << "12,35";
    QTest::newRow("very large") << "1000000000"
                                << "280095,57";
}

void TstDetails::comparisonWithGermany() {
    QFETCH(QString, area);
    QFETCH(QString, share);
    Details d(with(kFrankreich, data::Groesse, area));
    QCOMPARE(d.show().VergleichBRD1.caption(), share + " % der Größe der BRD");
    QCOMPARE(d.infos().VergleichBRD.caption(), QStringLiteral("="));
}

void TstDetails::figures_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("people");
    QTest::addColumn<QString>("gdp");
    QTest::addColumn<QStringList>("shown"); // area, comparison, people, density, GDP
    QTest::newRow("grouped") << "41285"
                             << "7500000"
                             << "3030904089608"
                             << QStringList{"41.285", "11,56 % der Größe der BRD", "7.500.000",
                                            "181,66", "3.030.904.089.608"};
    QTest::newRow("read with separators")
        << "357.021"
        << "83.516.593"
        << "4456081016706"
        << QStringList{"357.021", "100 % der Größe der BRD", "83.516.593", "233,93",
                       "4.456.081.016.706"};
    QTest::newRow("small area, large density")
        << "0,44"
        << "764"
        << "1" << QStringList{"0", "0 % der Größe der BRD", "764", "1.736,36", "1"};
    QTest::newRow("not numbers show as stored")
        << "ca. 300"
        << "viele"
        << "n/a" << QStringList{"ca. 300", "", "viele", "", "n/a"};
    QTest::newRow("area zero") << "0"
                               << "100"
                               << "5" << QStringList{"0", "0 % der Größe der BRD", "100", "", "5"};
}

void TstDetails::figures() {
    QFETCH(QString, area);
    QFETCH(QString, people);
    QFETCH(QString, gdp);
    QFETCH(QStringList, shown);
    QStringList fields = kFrankreich;
    fields[data::Groesse] = area;
    fields[data::Einwohner] = people;
    fields[data::BIP] = gdp;
    Details d(fields);
    details::Infos& w = d.show();
    QCOMPARE(w.Groesse1.caption(), shown[0]);
    QCOMPARE(w.VergleichBRD1.caption(), shown[1]);
    QCOMPARE(w.Einwohner1.caption(), shown[2]);
    QCOMPARE(w.Einwproqkm1.caption(), shown[3]);
    QCOMPARE(w.BIP1.caption(), shown[4]);
    QCOMPARE(w.Einwohner.caption(), QStringLiteral("Bevölkerung (2024):"));
    QCOMPARE(w.Einwproqkm.caption(), QStringLiteral("Einwohner/km²:"));
    QCOMPARE(w.BIP.caption(), QStringLiteral("BIP (2023) in US-$:"));
    QVERIFY(d.platform.messages.empty());
}

void TstDetails::emptyFields() {
    Details d({"EU", "Leerland", "Leerstadt"});
    details::Infos& w = d.show();
    const QString none = QStringLiteral("keine Daten verfügbar");
    for (auto* c : {&w.Groesse1, &w.Einwohner1, &w.Amtssprache1, &w.Staatsform1, &w.Waehrung1,
                    &w.BIP1, &w.Zeit1})
        QCOMPARE(c->caption(), none);
    for (auto* c : {&w.VergleichBRD, &w.VergleichBRD1, &w.Einwproqkm, &w.Einwproqkm1})
        QCOMPARE(c->caption(), QString());
    QCOMPARE(w.Einwohner.caption(), QStringLiteral("Bevölkerung:"));
    QCOMPARE(w.BIP.caption(), QStringLiteral("BIP:"));
    QCOMPARE(w.Hauptstadt1.caption(), QStringLiteral("Leerstadt"));
    QCOMPARE(w.caption(), QStringLiteral("Leerland"));

    // Area empty, population present; the years empty too.
    Details e({"EU", "X", "Y", "", "", "", "1000", "", "5", "", "Euro"});
    details::Infos& v = e.show();
    QCOMPARE(v.Einwohner.caption(), QStringLiteral("Bevölkerung ():"));
    QCOMPARE(v.Einwproqkm.caption(), QString());
    QCOMPARE(v.Einwproqkm1.caption(), QString());
    QCOMPARE(v.BIP.caption(), QStringLiteral("BIP () in US-$:"));
    QCOMPARE(v.Waehrung1.caption(), QStringLiteral("Euro"));
}

void TstDetails::timeZones_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one zone") << "+1"
                              << "+1"
                              << "+1";
    QTest::newRow("a range") << "-5"
                             << "-8"
                             << "-5 bis -8";
    QTest::newRow("end missing") << "+1"
                                 << ""
                                 << "+1 bis ";
    QTest::newRow("start missing") << ""
                                   << "+3"
                                   << "keine Daten verfügbar";
    QTest::newRow("half hours") << "+5:30"
                                << "+5:30"
                                << "+5:30";
}

void TstDetails::timeZones() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, shown);
    QStringList fields = kFrankreich;
    fields[data::ZeitVon] = from;
    fields[data::ZeitBis] = to;
    Details d(fields);
    QCOMPARE(d.show().Zeit1.caption(), shown);
}

void TstDetails::captionsComeBackAfterEmptyRecord() {
    Details d({"EU", "Leerland", "Leerstadt"});
    d.show(0);
    QCOMPARE(d.infos().VergleichBRD.caption(), QString());
    d.m().Datensaetze(1, data::Groesse) = QStringLiteral("312696");
    d.show(1);
    QCOMPARE(d.infos().VergleichBRD.caption(), QStringLiteral("="));
    QCOMPARE(d.infos().caption(), QStringLiteral("Polen"));
}

void TstDetails::displayForms() {
    Details d(kFrankreich);
    auto visible = [&] {
        QStringList names;
        for (const auto& c : d.infos().controls())
            if (c->visible())
                names << c->name();
        return names;
    };
    d.m().Option2.userClick();
    d.ask(0);
    d.m().infofensterleer();
    QCOMPARE(d.infos().caption(), QStringLiteral("Hauptstadt Paris"));
    QCOMPARE(visible(), (QStringList{"BildFlagge", "Groesse", "VergleichBRD", "Einwohner",
                                     "Einwproqkm", "Staatsform", "Waehrung", "BIP", "Zeit",
                                     "Amtssprache", "Quelle", "Schliessen"}));
    QCOMPARE(d.infos().BildFlagge.width(), 2250);
    QCOMPARE(d.infos().BildFlagge.height(), 1500);
    d.m().infofenster();
    QCOMPARE(d.infos().caption(), QStringLiteral("Frankreich"));
    QCOMPARE(visible(), (QStringList{"BildFlagge",   "Hauptstadt",   "Hauptstadt1",   "Groesse",
                                     "Groesse1",     "VergleichBRD", "VergleichBRD1", "Einwohner",
                                     "Einwohner1",   "Einwproqkm",   "Einwproqkm1",   "Staatsform",
                                     "Staatsform1",  "Waehrung",     "Waehrung1",     "BIP",
                                     "BIP1",         "Zeit",         "Zeit1",         "Amtssprache",
                                     "Amtssprache1", "Quelle",       "Schliessen"}));
}

void TstDetails::placement() {
    Details d(kFrankreich);
    app::Main& m = d.m();
    const int centredTop = m.top();
    d.ask(0);
    m.Eingabe.userType(QStringLiteral("Paris"));
    m.Eingabe.userKey(13);
    QVERIFY(m.mehr.visible());
    m.mehr.userClick();
    QVERIFY(m.Infosanzeigen);
    QVERIFY(!m.mehr.visible()); // hidden by the window's creation
    QCOMPARE(m.top(), centredTop - 1000);
    const details::Infos& w = d.infos();
    QVERIFY(w.visible());
    const QSize screen = d.platform.screen;
    QCOMPARE(w.left(), (screen.width() - w.width()) / 2);
    // Centred with the main window's height as room above; the room left is 2000 twips and
    // the framed window a little taller, so it stands just below the main window instead.
    const int centred = (screen.height() - w.height() + m.height()) / 2;
    QVERIFY(centred < m.top() + m.height());
    QCOMPARE(w.top(), m.top() + m.height());
    // "Schließen" closes it for good; "mehr Infos" comes back with the next answer.
    w.Schliessen.userClick();
    QVERIFY(!m.Infosanzeigen);
    QVERIFY(!m.infos().isOpen());
    QVERIFY(!m.mehr.visible());
    QCOMPARE(m.top(), centredTop - 1000); // the main window stays where it is
    d.ask(0);
    m.Eingabe.userKey(13);
    QVERIFY(m.mehr.visible());
}

void TstDetails::flagFallback() {
    Details d(kFrankreich);
    d.savePicture("flags/Frankreich.jpg", picture(300, 200, qRgb(0, 35, 149)));
    QCOMPARE(d.show(0).BildFlagge.picture().width(), 300);
    QVERIFY(d.infos().BildFlagge.stretch());
    QCOMPARE(d.show(1).BildFlagge.picture().width(), 30); // Polen has none: the placeholder
    // A name that would lead out of the folder gives the placeholder, never that file.
    d.savePicture("geheim.jpg", picture(50, 50, qRgb(255, 0, 0)));
    for (const QString& name : {QStringLiteral("../geheim"), QStringLiteral("..\\geheim"),
                                QStringLiteral("a/../../geheim"), QStringLiteral("x\u0000")}) {
        d.m().Datensaetze(1, data::Staat) = name;
        QCOMPARE(d.show(1).BildFlagge.picture().width(), 30);
    }
    QCOMPARE(d.m().Bildladen(QStringLiteral("flags"), QStringLiteral("../geheim.jpg")).width(), 30);
}

void TstDetails::mapPanel() {
    Details d(kFrankreich);
    d.savePicture("maps/Frankreich.jpg", picture(340, 400, qRgb(10, 100, 10)));
    app::Main& m = d.m();
    d.ask(1); // Polen, panel closed: no map loaded
    QVERIFY(m.Kartenbild.isNull());
    QVERIFY(m.Bildzeigen.visible());
    m.Bildzeigen.userClick();
    QVERIFY(m.Kartejanein);
    QCOMPARE(m.width(), 12000);
    QCOMPARE(m.Bildzeigen.caption(), QStringLiteral("Karte aus"));
    QVERIFY(m.Karte.visible() && m.Quelle.visible());
    QCOMPARE(m.Karte.picture().width(), 34); // no map of Polen: the placeholder
    QCOMPARE(m.left(), (d.platform.screen.width() - 12000) / 2);
    d.ask(0); // every question loads its map, at its own size
    QCOMPARE(m.Karte.picture().width(), 340);
    QCOMPARE(m.Karte.width(), 340 * 15);
    QCOMPARE(m.Karte.height(), 400 * 15);
    m.Bildzeigen.userClick();
    QVERIFY(!m.Kartejanein);
    QCOMPARE(m.width(), 6800);
    QCOMPARE(m.Bildzeigen.caption(), QStringLiteral("Karte zeigen"));
    QVERIFY(!m.Karte.visible() && !m.Quelle.visible());
    QCOMPARE(m.Karte.picture().width(), 340); // closing loads nothing
    // With the details shown, the window keeps room for them.
    m.mehr.show();
    m.mehr.userClick();
    m.Bildzeigen.userClick();
    QCOMPARE(m.top(), (d.platform.screen.height() - m.height() - 2000) / 2);
    // The base layout hides the button and leaves the panel open.
    m.forminitialisieren();
    QVERIFY(m.Kartejanein && m.Karte.visible() && !m.Bildzeigen.visible());
    QCOMPARE(m.width(), 12000);
}

void TstDetails::mapFallback() {
    Details d(kFrankreich, false);
    d.savePicture("maps/Frankreich.jpg", picture(340, 400, qRgb(10, 100, 10)));
    app::Main& m = d.m();
    d.ask(0);
    m.Bildzeigen.userClick();
    QCOMPARE(m.Karte.picture().width(), 340);
    d.ask(1); // neither the map of Polen nor the placeholder: the last map stays
    QCOMPARE(m.aktuelleKarte, QStringLiteral("Polen.jpg"));
    QCOMPARE(m.Karte.picture().width(), 340);
    QCOMPARE(m.Kartenbild.width(), 340);
    // Without a placeholder and without a flag, the flag box keeps what it showed.
    d.savePicture("flags/Frankreich.jpg", picture(300, 200, qRgb(0, 35, 149)));
    QCOMPARE(d.show(0).BildFlagge.picture().width(), 300);
    QCOMPARE(d.show(1).BildFlagge.picture().width(), 300);
}

void TstDetails::sharpPictures_data() {
    // The files in flags/ as "name:width", the width 0 for a file that is no picture.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("shown");
    const QStringList both{"Frankreich.jpg:300", "Frankreich@2x.jpg:600"};
    QTest::newRow("normal screen: the picture") << 1.0 << both << 300 << 300;
    QTest::newRow("screen at 200 %: the sharp picture") << 2.0 << both << 600 << 300;
    QTest::newRow("screen at 150 %: the sharp picture") << 1.5 << both << 600 << 300;
    QTest::newRow("no sharp picture: the picture")
        << 2.0 << QStringList{"Frankreich.jpg:300"} << 300 << 300;
    QTest::newRow("sharp file no picture: the picture")
        << 2.0 << QStringList{"Frankreich.jpg:300", "Frankreich@2x.jpg:0"} << 300 << 300;
    QTest::newRow("only a sharp picture: it, at half its size")
        << 2.0 << QStringList{"Frankreich@2x.jpg:600"} << 600 << 300;
    QTest::newRow("normal screen, only a sharp picture: the placeholder")
        << 1.0 << QStringList{"Frankreich@2x.jpg:600"} << 30 << 30;
    QTest::newRow("no flag: the sharp placeholder")
        << 2.0 << QStringList{"leer@2x.jpg:60"} << 60 << 30;
    QTest::newRow("no flag, no sharp placeholder: the placeholder")
        << 2.0 << QStringList{} << 30 << 30;
}

void TstDetails::sharpPictures() {
    QFETCH(double, ratio);
    QFETCH(QStringList, files);
    QFETCH(int, pixels);
    QFETCH(int, shown);
    Details d(kFrankreich);
    for (const QString& file : files) {
        const QString name = file.section(u':', 0, 0);
        const int width = file.section(u':', 1).toInt();
        if (width > 0) {
            d.savePicture("flags/" + name, picture(width, width * 2 / 3, qRgb(0, 35, 149)));
        } else {
            QFile f(d.folders.program() + "/flags/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("no picture") > 0);
        }
    }
    d.platform.pixelRatio = ratio;
    const QImage flag = d.show(0).BildFlagge.picture();
    QCOMPARE(flag.width(), pixels);
    QCOMPARE(qRound(flag.deviceIndependentSize().width()), shown);
    // The box keeps its size: the picture is only sharper.
    QCOMPARE(d.infos().BildFlagge.width(), 2250);
}

void TstDetails::sharpPicturesStayInTheirFolder_data() {
    QTest::addColumn<QString>("staat");
    QTest::newRow("parent folder") << QStringLiteral("../geheim");
    QTest::newRow("parent folder, backslash") << QStringLiteral("..\\geheim");
    QTest::newRow("down and out again") << QStringLiteral("a/../../geheim");
    QTest::newRow("two dots alone") << QStringLiteral("..");
    QTest::newRow("absolute path") << QStringLiteral("ABSOLUT/geheim");
    QTest::newRow("NUL before the name") << QStringLiteral("\u0000../geheim");
    QTest::newRow("NUL inside the name") << QStringLiteral("geheim\u0000x");
}

void TstDetails::sharpPicturesStayInTheirFolder() {
    QFETCH(QString, staat);
    Details d(kFrankreich);
    staat.replace(QStringLiteral("ABSOLUT"), d.folders.program());
    // Pictures outside flags/ that each name would reach, at both sizes.
    d.savePicture("geheim.jpg", picture(50, 50, qRgb(255, 0, 0)));
    d.savePicture("geheim@2x.jpg", picture(100, 100, qRgb(255, 0, 0)));
    d.savePicture("flags/geheim.jpg", picture(70, 70, qRgb(255, 0, 0)));
    d.savePicture("flags/geheim@2x.jpg", picture(140, 140, qRgb(255, 0, 0)));
    d.savePicture("flags/leer@2x.jpg", picture(60, 40, qRgb(200, 200, 200)));
    d.savePicture(".@2x.jpg", picture(90, 90, qRgb(255, 0, 0)));
    d.platform.pixelRatio = 2;
    d.m().Datensaetze(0, data::Staat) = staat;
    QCOMPARE(d.show(0).BildFlagge.picture().width(), 60);
    QCOMPARE(d.m().Bildladen(QStringLiteral("flags"), staat + QStringLiteral(".jpg"), 2).width(),
             60);
}

void TstDetails::sharpMapAtItsOwnSize() {
    Details d(kFrankreich);
    d.savePicture("maps/Frankreich.jpg", picture(340, 400, qRgb(10, 100, 10)));
    d.savePicture("maps/Frankreich@2x.jpg", picture(680, 800, qRgb(10, 100, 10)));
    d.platform.pixelRatio = 2;
    app::Main& m = d.m();
    d.ask(0);
    m.Bildzeigen.userClick();
    QCOMPARE(m.Karte.picture().width(), 680);
    QCOMPARE(m.Karte.picture().devicePixelRatio(), 2.0);
    QCOMPARE(m.Karte.width(), 340 * 15);
    QCOMPARE(m.Karte.height(), 400 * 15);
    d.ask(1); // Polen has no map: the placeholder, at its own size
    QCOMPARE(m.Karte.picture().width(), 34);
    QCOMPARE(m.Karte.width(), 34 * 15);
}

void TstDetails::detailsFollowTheQuiz() {
    Details d(kFrankreich);
    app::Main& m = d.m();
    d.ask(0);
    m.Eingabe.userKey(13); // wrong: empty
    m.mehr.userClick();
    QCOMPARE(d.infos().Hauptstadt1.caption(), QStringLiteral("Paris"));
    d.ask(1);
    QVERIFY(!d.infos().Hauptstadt1.visible()); // the data hidden during the question
    QCOMPARE(d.infos().caption(), QStringLiteral("Polen"));
    QCOMPARE(m.top(), (d.platform.screen.height() - m.height() - 2000) / 2);
    m.Eingabe.userType(QStringLiteral("Warschau"));
    m.Eingabe.userKey(13);
    QVERIFY(d.infos().Hauptstadt1.visible());
    QCOMPARE(d.infos().Hauptstadt1.caption(), QStringLiteral("Warschau"));
    QVERIFY(!m.mehr.visible());
    d.ask(0);
    m.Loesen.userClick();
    QCOMPARE(d.infos().Hauptstadt1.caption(), QStringLiteral("Paris"));
    // Shutdown closes the window.
    m.progende.userClick();
    QVERIFY(!m.infos().isOpen());
}

QTEST_GUILESS_MAIN(TstDetails)
#include "tst_details.moc"
