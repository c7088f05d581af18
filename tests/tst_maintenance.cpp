#include "maintenance.h"

#include <QTest>

using namespace Qt::StringLiterals;
using screen::MessageAnswer;

// Keeping the list: the check of a record, editing, a new record and deleting.
class TstMaintenance : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void checkAgainKeepsHints();

    void editOpensOnRecordOfLastQuestion();
    void editShowsEveryField();
    void pagingAloneChangesNothing();
    void takeOverWithMissingCapital();
    void renamedRecordMovesToItsPlace_data();
    void renamedRecordMovesToItsPlace();
    void untouchedFiguresStayAsStored();
    void unknownContinentKeepsSelection();
    void editBeyondLastRecord();
    void recordWithoutCountryIsNoNewRecord();
    void endingEditMode();

    void newRecord();
    void newRecordCompletedAfterFailedSave();
    void cancelAfterFailedSave();
    void newRecordOnFullTable();
    void recordThatCannotBeSavedHoldsBackNothing();
    void closingDuringNewRecord();
    void stayingAfterAFailedSaveAtTheEnd_data();
    void stayingAfterAFailedSaveAtTheEnd();

    void deleteInTheMiddle();
    void deleteTheLast();
    void lastRecordIsKept();
    void answeringNoStillSaves();
    void deleteModeStartsInRange();
    void leavingDeleteMode();
};

void TstMaintenance::check_data() {
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("hints"); // K, S, C
    QTest::addColumn<QStringList>("after");
    QTest::newRow("complete, small letters") << QStringList{"EU", "deutschland", "berlin"} << false
                                             << "" << QStringList{"Deutschland", "Berlin"};
    QTest::newRow("all empty") << QStringList{"", "", ""} << true << "KSC" << QStringList{"", ""};
    QTest::newRow("continent missing") << QStringList{"", "frankreich", "paris"} << true << "K"
                                       << QStringList{"Frankreich", "Paris"};
    QTest::newRow("umlaut and a leading blank") << QStringList{"EU", "österreich", " wien"} << false
                                                << "" << QStringList{"Österreich", " wien"};
    QTest::newRow("sharp s stays, rest never lowered")
        << QStringList{"XX", "ßland", "nEW yORK"} << false << ""
        << QStringList{"ßland", "NEW yORK"};
    QTest::newRow("capital missing")
        << QStringList{"AF", "ägypten", ""} << true << "C" << QStringList{"Ägypten", ""};
    // The capitals of µ (Greek Μ) and ƒ (Ƒ) are not in Windows-1252; that of ÿ (Ÿ) is.
    QTest::newRow("micro sign and f with hook stay")
        << QStringList{"EU", "µland", "ƒort"} << false << "" << QStringList{"µland", "ƒort"};
    QTest::newRow("y with diaeresis to its capital")
        << QStringList{"EU", "ÿland", "ÿstadt"} << false << "" << QStringList{"Ÿland", "Ÿstadt"};
}

void TstMaintenance::check() {
    QFETCH(QStringList, record);
    QFETCH(bool, missing);
    QFETCH(QString, hints);
    QFETCH(QStringList, after);
    Maintenance t;
    app::Main& m = t.m();
    m.HScroll1.setValue(3);
    for (int f = 0; f < 3; ++f)
        m.Datensaetze(3, f) = record[f];
    QCOMPARE(m.fehler(), missing);
    QCOMPARE(m.Fehler_Konti.visible(), hints.contains(u'K'));
    QCOMPARE(m.Fehler_Staat.visible(), hints.contains(u'S'));
    QCOMPARE(m.Fehler_City.visible(), hints.contains(u'C'));
    QCOMPARE(m.Datensaetze(3, data::Staat), after[0]);
    QCOMPARE(m.Datensaetze(3, data::Hauptstadt), after[1]);
    QCOMPARE(m.Datensaetze(3, data::Kontinent), record[0]);
}

void TstMaintenance::checkAgainKeepsHints() {
    Maintenance t;
    app::Main& m = t.m();
    m.HScroll1.setValue(1);
    m.Datensaetze(1, data::Hauptstadt).clear();
    QVERIFY(m.fehler());
    m.Datensaetze(1, data::Hauptstadt) = QStringLiteral("tokio");
    QVERIFY(!m.fehler());
    QVERIFY(m.Fehler_City.visible());
    QCOMPARE(m.Datensaetze(1, data::Hauptstadt), QStringLiteral("Tokio"));
}

void TstMaintenance::editOpensOnRecordOfLastQuestion() {
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    QCOMPARE(m.HScroll1.value(), 0);
    QCOMPARE(m.staat.text(), QStringLiteral("Ägypten"));
    m.Bearbende.userClick();
    t.ask(4);
    m.Bearbeiten.userClick();
    QCOMPARE(m.HScroll1.value(), 4);
    QCOMPARE(m.staat.text(), QStringLiteral("Monaco"));
    QCOMPARE(t.infos().caption(), QStringLiteral("Monaco"));
    QVERIFY(m.inp_EUR.selected());
    QVERIFY(m.Infosanzeigen);
    QCOMPARE(m.top(), (t.platform.screen.height() - m.height() - 2000) / 2);
}

void TstMaintenance::editShowsEveryField() {
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    details::Infos& w = t.infos();
    QCOMPARE(m.city.text(), QStringLiteral("Kairo"));
    QVERIFY(m.inp_AFR.selected());
    QCOMPARE(w.Groesse2.text(), QStringLiteral("1.001.450"));
    QCOMPARE(w.Einwohner2.text(), QStringLiteral("116.538.258"));
    QCOMPARE(w.JahrBZ2.text(), QStringLiteral("2024"));
    QCOMPARE(w.BIP2.text(), QStringLiteral("395.926.075.163"));
    QCOMPARE(w.Waehrung2.text(), QStringLiteral("Ägyptisches Pfund"));
    QCOMPARE(w.Zeit5.text(), QStringLiteral("+2"));
    // The form: boxes where the values stood, the years' and "bis:" captions beside them.
    for (auto* c : {&w.Groesse2, &w.Einwohner2, &w.JahrBZ, &w.JahrBZ2, &w.Staatsform2,
                    &w.Amtssprache2, &w.BIP2, &w.JahrBIP, &w.JahrBIP2, &w.Waehrung2, &w.Zeit2,
                    &w.Zeit4, &w.Zeit5, &w.Groesse, &w.BildFlagge})
        QVERIFY2(c->visible(), qPrintable(c->name()));
    for (auto* c : {&w.Schliessen, &w.Hauptstadt1, &w.Groesse1, &w.VergleichBRD1, &w.Zeit1})
        QVERIFY2(!c->visible(), qPrintable(c->name()));
    QStringList shown;
    for (const auto& c : m.controls())
        if (c->shown())
            shown << c->name();
    shown.sort();
    QCOMPARE(shown, (QStringList{"Bearbende", "Bildzeigen", "Frame3", "HScroll1", "Label1",
                                 "aenderungok", "city", "inp_AFR", "inp_ASI", "inp_EUR", "inp_NAM",
                                 "inp_OZE", "inp_SAM", "staat"}));
}

void TstMaintenance::pagingAloneChangesNothing() {
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    t.retype(m.staat, QStringLiteral("Zypern"));
    t.retype(t.infos().Amtssprache2, QStringLiteral("Griechisch"));
    m.HScroll1.userScroll(1);
    m.HScroll1.userScroll(0);
    QCOMPARE(m.staat.text(), QStringLiteral("Ägypten"));
    QCOMPARE(t.infos().Amtssprache2.text(), QStringLiteral("Arabisch"));
    QCOMPARE(m.Datensaetze(0, data::Staat), QStringLiteral("Ägypten"));
    QVERIFY(t.userFile().isEmpty()); // nothing saved
}

void TstMaintenance::takeOverWithMissingCapital() {
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    m.HScroll1.userScroll(2);
    m.city.userEditText(QString());
    m.aenderungok.userClick();
    QVERIFY(m.Fehler_City.visible());
    QVERIFY(t.userFile().isEmpty());
    m.HScroll1.userScroll(3); // the hint stays while paging
    QVERIFY(m.Fehler_City.visible());
    m.Bearbende.userClick(); // Frankreich is complete: the whole table is saved
    QCOMPARE(t.fileLines().at(2).section(u'\t', 0, 2), QStringLiteral("EU\tDeutschland\t"));
    QVERIFY(!m.Fehler_City.visible());
}

void TstMaintenance::renamedRecordMovesToItsPlace_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("renamed in the middle")
        << 2 << "inp_EUR"
        << "zypern"
        << "Frankreich"
        << QStringList{"Ägypten", "Japan", "Frankreich", "Monaco", "Zypern", "Peru"};
    QTest::newRow("other continent at position 0")
        << 0 << "inp_SAM"
        << "Ägypten"
        << "Japan"
        << QStringList{"Japan", "Deutschland", "Frankreich", "Monaco", "Ägypten", "Peru"};
}

void TstMaintenance::renamedRecordMovesToItsPlace() {
    QFETCH(int, position);
    QFETCH(QString, option);
    QFETCH(QString, name);
    QFETCH(QString, shownAfter);
    QFETCH(QStringList, order);
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    m.HScroll1.userScroll(position);
    m.control(option)->userClick();
    t.retype(m.staat, name);
    m.aenderungok.userClick();
    QCOMPARE(t.countries(), order);
    QCOMPARE(m.HScroll1.value(), position);
    QCOMPARE(m.staat.text(), shownAfter);
    QCOMPARE(t.infos().caption(), shownAfter);
    QCOMPARE(m.aktuellesLandNummer, qint16(position));
}

void TstMaintenance::untouchedFiguresStayAsStored() {
    QList<QByteArray> records = kMaintenanceRecords;
    records[3] =
        record({"EU", "Frankreich", "Paris", "", "", "643.801", "68,5 Mio.", "", "0,44"}, true);
    Maintenance t(records);
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    m.HScroll1.userScroll(4); // Monaco: "2,02" as stored
    QCOMPARE(t.infos().Groesse2.text(), QStringLiteral("2,02"));
    m.HScroll1.userScroll(3);
    QCOMPARE(t.infos().Groesse2.text(), QStringLiteral("643.801"));
    QCOMPARE(t.infos().Einwohner2.text(), QStringLiteral("68,5 Mio."));
    m.HScroll1.userScroll(2);
    QCOMPARE(t.infos().Groesse2.text(), QStringLiteral("357.021"));
    m.aenderungok.userClick(); // nothing touched
    const QStringList lines = t.fileLines();
    QCOMPARE(lines[2].section(u'\t', 5, 6), QStringLiteral("357021\t83516593"));
    QCOMPARE(lines[3].section(u'\t', 5, 8), QStringLiteral("643.801\t68,5 Mio.\t\t0,44"));
    QCOMPARE(lines[4].section(u'\t', 5, 5), QStringLiteral("2,02"));
    // A figure typed with grouping is stored as typed.
    t.retype(t.infos().Groesse2, QStringLiteral("357.588"));
    m.aenderungok.userClick();
    QCOMPARE(t.fileLines()[2].section(u'\t', 5, 5), QStringLiteral("357.588"));
}

void TstMaintenance::unknownContinentKeepsSelection() {
    QList<QByteArray> records = kMaintenanceRecords;
    records[5] = record({"XX", "Peru", "Lima"}, true);
    Maintenance t(records);
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    m.HScroll1.userScroll(3); // EU
    m.HScroll1.userScroll(5); // XX keeps Europa selected
    QVERIFY(m.inp_EUR.selected());
    m.aenderungok.userClick();
    QCOMPARE(t.fileLines().at(5).left(8), QStringLiteral("EU\tPeru\t"));
}

void TstMaintenance::editBeyondLastRecord() {
    QList<QByteArray> records = kMaintenanceRecords;
    records << ""
            << "";
    Maintenance t(records);
    app::Main& m = t.m();
    QCOMPARE(m.Datensatzanzahl, 8);
    t.ask(7); // a blank line after the last record
    QCOMPARE(m.Zufallsdatensatz, 7);
    m.Bearbeiten.userClick();
    QCOMPARE(m.HScroll1.value(), 5);
    QCOMPARE(m.staat.text(), QStringLiteral("Peru"));
    m.Bearbende.userClick();
    t.ask(7);
    m.clear.userClick();
    QCOMPARE(m.HScroll2.value(), 5);
    QCOMPARE(m.out_staat.caption(), QStringLiteral("Peru"));
}

void TstMaintenance::recordWithoutCountryIsNoNewRecord() {
    QList<QByteArray> records = kMaintenanceRecords;
    records.insert(2, record({"EU", "", "Nirgendwo"}, true));
    Maintenance t(records);
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    m.HScroll1.userScroll(2);
    QCOMPARE(m.city.text(), QStringLiteral("Nirgendwo"));
    // The form is titled by the record's country, which it lacks; it is no new record.
    QCOMPARE(t.infos().caption(), QString());
    m.HScroll1.userScroll(1);
    QCOMPARE(t.infos().caption(), QStringLiteral("Japan"));
}

void TstMaintenance::endingEditMode() {
    Maintenance t;
    app::Main& m = t.m();
    m.Bildzeigen.show();
    m.Bildzeigen.userClick(); // the map panel open
    m.Bearbeiten.userClick();
    m.HScroll1.userScroll(1);
    QCOMPARE(m.aktuelleKarte, QStringLiteral("Japan.jpg"));
    t.retype(m.staat, QStringLiteral("Nippon")); // typed, not taken over
    m.Bearbende.userClick();
    QCOMPARE(m.Datensaetze(1, data::Staat), QStringLiteral("Japan"));
    QVERIFY(!m.infos().isOpen());
    QVERIFY(!m.Infosanzeigen);
    QVERIFY(m.Kartejanein);
    QCOMPARE(m.width(), 12000);
    QVERIFY(m.Beginnen.visible() && !m.HScroll1.visible());
    QCOMPARE(m.Zufallsdatensatz, 0);
}

void TstMaintenance::newRecord() {
    Maintenance t;
    app::Main& m = t.m();
    m.Neu.userClick();
    QCOMPARE(m.HScroll1.max(), 6);
    QCOMPARE(m.HScroll1.value(), 6);
    details::Infos& w = t.infos();
    QCOMPARE(w.caption(), QStringLiteral("Neuer Datensatz"));
    // The form stands just below the main window, which has made room for it.
    QCOMPARE(m.top(), (t.platform.screen.height() - m.height() - 2000) / 2);
    QCOMPARE(w.top(), m.top() + m.height());
    QCOMPARE(w.Einwohner.caption(), QStringLiteral("Bevölkerung:"));
    QVERIFY(w.JahrBZ.visible() && w.Zeit4.visible());
    for (auto* o : {&m.inp_AFR, &m.inp_ASI, &m.inp_OZE, &m.inp_EUR, &m.inp_NAM, &m.inp_SAM})
        QVERIFY(!o->selected());
    QVERIFY(m.Hinweis_Staat.visible() && m.save.visible() && m.abbrechen.visible());
    QVERIFY(!m.HScroll1.visible() && !m.Bildzeigen.visible());
    m.inp_EUR.userClick();
    m.staat.userType(QStringLiteral("neuland"));
    m.city.userType(QStringLiteral("neustadt"));
    w.Groesse2.userType(QStringLiteral("1.234"));
    m.save.userClick();
    QCOMPARE(t.countries(), (QStringList{"Ägypten", "Japan", "Deutschland", "Frankreich", "Monaco",
                                         "Neuland", "Peru"}));
    QCOMPARE(t.fileLines().at(5),
             QStringLiteral("EU\tNeuland\tNeustadt\t\t\t1.234\t\t\t\t\t\t\t\tNeuland"));
    QVERIFY(m.Beginnen.visible() && !m.save.visible());
    QVERIFY(!m.infos().isOpen());
    QVERIFY(!m.Infosanzeigen);
    QCOMPARE(m.top(), (t.platform.screen.height() - m.height()) / 2);
}

void TstMaintenance::newRecordCompletedAfterFailedSave() {
    Maintenance t;
    app::Main& m = t.m();
    m.Neu.userClick();
    m.staat.userType(QStringLiteral("neuland"));
    t.infos().Amtssprache2.userType(QStringLiteral("Neusprech"));
    m.save.userClick();
    QVERIFY(m.Fehler_Konti.visible() && m.Fehler_City.visible());
    QVERIFY(!m.Fehler_Staat.visible() && !m.Hinweis_Staat.visible());
    // The details stay open with what was typed, and the main window keeps its place.
    QVERIFY(m.infos().isOpen());
    QVERIFY(m.Infosanzeigen);
    QCOMPARE(t.infos().Amtssprache2.text(), QStringLiteral("Neusprech"));
    QCOMPARE(m.top(), (t.platform.screen.height() - m.height() - 2000) / 2);
    QVERIFY(t.userFile().isEmpty());
    m.inp_OZE.userClick();
    m.city.userType(QStringLiteral("Neustadt"));
    m.save.userClick();
    QCOMPARE(t.fileLines().at(5),
             QStringLiteral("OZ\tNeuland\tNeustadt\tNeusprech\t\t\t\t\t\t\t\t\t\tNeuland"));
}

void TstMaintenance::cancelAfterFailedSave() {
    Maintenance t;
    app::Main& m = t.m();
    m.Neu.userClick();
    m.staat.userType(QStringLiteral("neuland"));
    m.save.userClick();
    m.abbrechen.userClick();
    QCOMPARE(m.HScroll1.max(), 5);
    QCOMPARE(m.Datensatzanzahl, 6);
    QCOMPARE(m.Datensaetze(6, data::Staat), QString());
    QVERIFY(!m.infos().isOpen());
    QVERIFY(m.Beginnen.visible());
    m.progende.userClick();
    QCOMPARE(t.userFile(), listFile(kMaintenanceRecords));
}

void TstMaintenance::newRecordOnFullTable() {
    QList<QByteArray> records;
    for (int i = 0; i < 251; ++i)
        records << record({"EU", QStringLiteral("Land %1").arg(1000 + i), "X"}, true);
    Maintenance t(records);
    app::Main& m = t.m();
    QCOMPARE(m.HScroll1.max(), 250);
    const QStringList before = visibleControls(m);
    m.Neu.userClick();
    QCOMPARE(t.platform.messages.size(), size_t(1));
    QVERIFY(t.platform.messages[0].text.contains(QStringLiteral("voll")));
    QCOMPARE(m.HScroll1.max(), 250);
    QCOMPARE(visibleControls(m), before);
    QVERIFY(!m.infos().isOpen());
}

void TstMaintenance::recordThatCannotBeSavedHoldsBackNothing() {
    // A list saved as UTF-8 by an editor, with a capital that Windows-1252 cannot hold.
    QStringList lines;
    for (const QByteArray& l : kMaintenanceRecords)
        lines << QString::fromLatin1(l);
    lines.insert(5, QStringLiteral("EU\tPolen\tŁódź\tPolnisch"));
    QByteArray utf8 = lines.join(u'\r').toUtf8() + "\r\n";
    Maintenance t(kMaintenanceRecords, utf8);
    app::Main& m = t.m();
    QCOMPARE(m.Datensaetze(5, data::Hauptstadt), QStringLiteral("Łódź"));

    // A new record: its first letter has no capital in the code page and stays.
    m.Neu.userClick();
    m.inp_EUR.userClick();
    m.staat.userType(QStringLiteral("µland"));
    m.city.userType(QStringLiteral("µstadt"));
    m.save.userClick();
    QCOMPARE(t.platform.messages.size(), size_t(1));
    const QString text = t.platform.messages[0].text;
    QVERIFY2(text.contains(QStringLiteral("Der Datensatz 'Polen' (Europa) enthält im Feld "
                                          "'Hauptstadt' das Zeichen 'Ł', das sich")),
             qPrintable(text));
    QCOMPARE(t.userFile(), utf8); // the file stays as it was

    // Corrected, the record no longer holds back the session's work.
    m.Bearbeiten.userClick();
    m.HScroll1.userScroll(5);
    QCOMPARE(m.city.text(), QStringLiteral("Łódź"));
    t.retype(m.city, QStringLiteral("Lodz"));
    m.aenderungok.userClick();
    QCOMPARE(t.platform.messages.size(), size_t(1));
    QCOMPARE(t.countries(), (QStringList{"Ägypten", "Japan", "Deutschland", "Frankreich", "Monaco",
                                         "Polen", "µland", "Peru"}));
    QCOMPARE(t.fileLines().at(5).section(u'\t', 2, 2), QStringLiteral("Lodz"));
    QCOMPARE(t.fileLines().at(6).section(u'\t', 2, 2), QStringLiteral("µstadt"));
}

void TstMaintenance::closingDuringNewRecord() {
    Maintenance t;
    app::Main& m = t.m();
    m.Bildzeigen.show();
    m.Bildzeigen.userClick();
    m.Neu.userClick();
    QVERIFY(!m.Kartejanein && !m.Karte.visible());
    QCOMPARE(m.width(), 6800);
    m.staat.userType(QStringLiteral("Halbland"));
    m.save.userClick(); // fails: the unfinished row holds the name
    QVERIFY(m.userClose(screen::CloseReason::User));
    QCOMPARE(t.userFile(), listFile(kMaintenanceRecords));
}

void TstMaintenance::stayingAfterAFailedSaveAtTheEnd_data() {
    QTest::addColumn<bool>("newRecord");
    QTest::newRow("new-record mode") << true;
    QTest::newRow("edit mode") << false;
}

void TstMaintenance::stayingAfterAFailedSaveAtTheEnd() {
    QFETCH(bool, newRecord);
    Maintenance t(kMaintenanceRecords, listFile(kMaintenanceRecords));
    app::Main& m = t.m();
    const QString list = t.folders.userList();
    QVERIFY(QFile::setPermissions(list, QFile::ReadOwner));
    // A change that the file cannot take: the end asks whether to end all the same.
    m.Bearbeiten.userClick();
    m.HScroll1.userScroll(1);
    QCOMPARE(m.staat.text(), QStringLiteral("Japan"));
    t.retype(m.city, QStringLiteral("Kioto"));
    m.aenderungok.userClick();
    if (newRecord) {
        m.Bearbende.userClick();
        m.Neu.userClick();
        m.inp_EUR.userClick();
        m.staat.userType(QStringLiteral("Neuland"));
        m.city.userType(QStringLiteral("Neustadt"));
        t.infos().Groesse2.userType(QStringLiteral("1.234"));
    } else {
        t.retype(t.infos().Waehrung2, QStringLiteral("Yen")); // typed, not yet taken over
    }
    auto form = [&] {
        details::Infos& w = t.infos();
        return QStringList{QString::number(m.HScroll1.value()),
                           QString::number(m.HScroll1.max()),
                           m.inp_EUR.selected()   ? u"EU"_s
                           : m.inp_ASI.selected() ? u"AS"_s
                                                  : u""_s,
                           m.staat.text(),
                           m.city.text(),
                           w.caption(),
                           w.Groesse2.text(),
                           w.Waehrung2.text(),
                           m.save.visible() ? u"Speichern"_s : u"Übernehmen"_s};
    };
    const QStringList before = form();
    t.platform.messages.clear();
    QVERIFY(!m.userClose(screen::CloseReason::User)); // "Nein", the default: the user stays
    QCOMPARE(t.platform.messages.size(), size_t(1));
    QCOMPARE(t.platform.messages[0].buttons, screen::MessageButtons::YesNo);
    QVERIFY(!m.beendet());
    QCOMPARE(form(), before);
    // The disk takes writes again, and the record goes in beside all others.
    QVERIFY(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner));
    (newRecord ? m.save : m.aenderungok).userClick();
    QStringList expected;
    for (const QByteArray& r : kMaintenanceRecords)
        expected << QString::fromLatin1(r);
    expected[1].replace(u"\tTokio\t"_s, u"\tKioto\t"_s);
    if (newRecord)
        expected.insert(5, u"EU\tNeuland\tNeustadt\t\t\t1.234\t\t\t\t\t\t\t\tNeuland"_s);
    else
        expected[1].replace(u"\t\t\t\t\t\tJapan"_s, u"\t\t\tYen\t\t\tJapan"_s);
    QCOMPARE(t.fileLines(), expected);
}

void TstMaintenance::deleteInTheMiddle() {
    Maintenance t;
    app::Main& m = t.m();
    m.clear.userClick();
    QVERIFY(m.Hinweis.visible());
    QCOMPARE(m.Hinweis.caption(),
             QStringLiteral("Möchten Sie den folgenden Datensatz wirklich löschen?"));
    QCOMPARE(m.out_konti.caption(), QStringLiteral("Afrika"));
    m.HScroll2.userScroll(2);
    QCOMPARE(m.out_staat.caption(), QStringLiteral("Deutschland"));
    QCOMPARE(t.infos().caption(), QStringLiteral("Deutschland"));
    t.platform.setNextAnswer(MessageAnswer::Yes);
    m.loesch_ok.userClick();
    const screen::Message& ask = t.platform.messages.back();
    QCOMPARE(ask.title, QStringLiteral("Löschen bestätigen"));
    // The question names the record, and what was done is told to screen readers.
    QCOMPARE(ask.text, QStringLiteral("Möchten Sie den Datensatz 'Deutschland' wirklich löschen?"));
    QCOMPARE(ask.defaultButton, MessageAnswer::Yes);
    QCOMPARE(m.announcements().back(), QStringLiteral("Datensatz 'Deutschland' gelöscht."));
    QVERIFY(m.HScroll2.caption().startsWith(QStringLiteral("Datensatz ")));
    QCOMPARE(t.countries(), (QStringList{"Ägypten", "Japan", "Frankreich", "Monaco", "Peru"}));
    QCOMPARE(m.HScroll1.max(), 4);
    QCOMPARE(m.HScroll2.max(), 4);
    QCOMPARE(m.HScroll2.value(), 2);
    QCOMPARE(m.out_staat.caption(), QStringLiteral("Frankreich"));
    QCOMPARE(t.infos().caption(), QStringLiteral("Frankreich"));
    QCOMPARE(m.out_konti.caption(), QStringLiteral("Europa"));
}

void TstMaintenance::deleteTheLast() {
    Maintenance t;
    app::Main& m = t.m();
    m.clear.userClick();
    m.HScroll2.userScroll(5);
    t.platform.setNextAnswer(MessageAnswer::Yes);
    m.loesch_ok.userClick();
    QCOMPARE(t.countries(),
             (QStringList{"Ägypten", "Japan", "Deutschland", "Frankreich", "Monaco"}));
    QCOMPARE(m.HScroll2.value(), 4);
    QCOMPARE(m.out_staat.caption(), QStringLiteral("Monaco"));
    QCOMPARE(m.aktuelleKarte, QStringLiteral("Monaco.jpg"));
}

void TstMaintenance::lastRecordIsKept() {
    Maintenance t({record({"EU", "Polen", "Warschau"}, true)});
    app::Main& m = t.m();
    m.clear.userClick();
    m.loesch_ok.userClick();
    QCOMPARE(t.platform.messages.size(), size_t(1));
    QCOMPARE(t.platform.messages[0].title, QStringLiteral("Fehler"));
    QCOMPARE(t.platform.messages[0].text,
             QStringLiteral("Letzter Datensatz kann nicht gelöscht werden!"));
    QCOMPARE(t.platform.messages[0].icon, screen::MessageIcon::Warning);
    QVERIFY(t.userFile().isEmpty());
    QCOMPARE(m.Datensaetze(0, data::Staat), QStringLiteral("Polen"));
}

void TstMaintenance::answeringNoStillSaves() {
    // An unsorted list: the save sorts it, and the same position shows another record.
    QList<QByteArray> records = kMaintenanceRecords;
    std::swap(records[0], records[5]);
    Maintenance t(records);
    app::Main& m = t.m();
    m.clear.userClick();
    QCOMPARE(m.out_staat.caption(), QStringLiteral("Peru"));
    t.platform.setNextAnswer(MessageAnswer::No);
    m.loesch_ok.userClick();
    QCOMPARE(t.userFile(), listFile(kMaintenanceRecords));
    QCOMPARE(m.HScroll2.value(), 0);
    QCOMPARE(m.out_staat.caption(), QStringLiteral("Ägypten"));
}

void TstMaintenance::deleteModeStartsInRange() {
    Maintenance t;
    app::Main& m = t.m();
    t.ask(3);
    m.Eingabe.userKey(13);
    m.clear.userClick();
    QCOMPARE(m.HScroll2.value(), 3);
    QCOMPARE(m.out_staat.caption(), QStringLiteral("Frankreich"));
    QCOMPARE(t.infos().caption(), QStringLiteral("Frankreich"));
    QCOMPARE(m.aktuellesLandNummer, qint16(3));
}

void TstMaintenance::leavingDeleteMode() {
    Maintenance t;
    app::Main& m = t.m();
    m.clear.userClick();
    m.HScroll2.userScroll(1);
    m.abbr_clear.userClick();
    QVERIFY(m.Beginnen.visible());
    QVERIFY(!m.HScroll2.visible() && !m.out_staat.visible() && !m.Hinweis.visible());
    QVERIFY(m.infos().isOpen()); // the details stay open
    QVERIFY(m.Infosanzeigen);
    QCOMPARE(m.top(), (t.platform.screen.height() - m.height() - 2000) / 2);
    QCOMPARE(m.Zufallsdatensatz, 0);
    // "Bearbeiten" then opens at record 0, whatever the details showed.
    m.Bearbeiten.userClick();
    QCOMPARE(t.infos().caption(), QStringLiteral("Ägypten"));
}

QTEST_GUILESS_MAIN(TstMaintenance)
#include "tst_maintenance.moc"
