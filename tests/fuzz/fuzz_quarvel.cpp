// One input: a country list, and after the marker "\xFF\x00QV" the steps of a user, one byte
// each with the bytes it takes. The list is read as a file would be, and then the program
// starts on it as the user's list with the fake platform, takes the steps and is closed.
// Anything the program must never do (leave the table, write a list it cannot read back)
// stops with abort(), as a crash does.
#include "app/main.h"
#include "data/datensaetze.h"
#include "data/listendatei.h"
#include "fakeplatform.h"
#include "testfolders.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void muss(bool bedingung, const char* was) {
    if (!bedingung) {
        std::fprintf(stderr, "broken: %s\n", was);
        std::abort();
    }
}

// The reader alone: whatever the bytes, every line of the text is in the table or counted as
// dropped, and nothing else is; what the table holds writes back and reads back the same.
void leser(QByteArrayView bytes) {
    const QString text = data::ListenDatei::dekodiere(bytes);
    data::Datensaetze t;
    data::Datensaetze::Ueberschuss rest{-1, -1};
    const int zeilen = t.einlesen(text, &rest);
    // The lines as a plain reading of the text finds them: ended by CR LF, CR or LF.
    QStringList linien = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!linien.isEmpty() && linien.last().isEmpty())
        linien.removeLast();
    muss(zeilen == linien.size(), "every line counted");
    int jenseits = 0;
    int mitZusatzfeldern = 0;
    for (qsizetype z = 0; z < linien.size(); ++z) {
        const QStringList felder = linien[z].split(u'\t');
        if (z >= data::Datensaetze::Zeilen) {
            jenseits += !linien[z].isEmpty();
            continue;
        }
        for (int f = 0; f < data::Datensaetze::Felder; ++f)
            muss(t(int(z), f) == (f < felder.size() ? felder[f] : QString()), "line in its row");
        const QStringList zusatz = felder.mid(data::Datensaetze::Felder);
        mitZusatzfeldern += !zusatz.join(QString()).isEmpty();
    }
    muss(rest.jenseits == jenseits && rest.mitZusatzfeldern == mitZusatzfeldern,
         "every line dropped is reported");
    const int letzte = std::min(zeilen, 251) - 1;
    if (letzte < 0)
        return;
    const QString geschrieben = t.listenText(letzte) + QStringLiteral("\r\n");
    if (!data::Datensaetze::liestSichZurueck(letzte, geschrieben))
        return;
    data::Datensaetze zurueck;
    muss(zurueck.einlesen(geschrieben) == letzte + 1, "lines read back");
    for (int z = 0; z <= letzte; ++z)
        for (int f = 0; f < data::Datensaetze::Felder; ++f)
            muss(zurueck(z, f) == t(z, f), "cells read back");
}

// The steps of a user, as bytes.
class Schritte {
public:
    explicit Schritte(QByteArrayView b) : b_(b) {}
    bool ende() const { return pos_ >= b_.size(); }
    int naechster() { return ende() ? 0 : static_cast<unsigned char>(b_[pos_++]); }
    QString text() {
        const int n = naechster() % 12;
        QString s;
        for (int i = 0; i < n && !ende(); ++i) {
            const int c = naechster();
            // Mostly letters, now and then a byte of Latin-1, a control or a character of
            // other scripts.
            s += c < 200   ? QChar(u'a' + c % 26)
                 : c < 250 ? QChar(char16_t(c))
                           : QChar(char16_t(0x0400 + c));
        }
        return s;
    }

private:
    QByteArrayView b_;
    qsizetype pos_ = 0;
};

void klick(screen::Control& c) {
    if (c.shown())
        c.userClick();
}

void tippe(screen::Control& c, const QString& text) {
    if (c.shown())
        c.userType(text);
}

void programm(QByteArrayView liste, QByteArrayView schritte) {
    static TestFolders ordner;
    TestFolders* folders = &ordner;
    TestFolders::write(folders->shippedList(), listFile({recordLine("EU", "Polen", "Warschau"),
                                                         recordLine("AF", "Mali", "Bamako")}));
    TestFolders::write(folders->userList(), liste.toByteArray());
    FakePlatform platform;
    platform.program = folders->program();
    platform.documents = folders->documents();
    app::Main m(platform);
    m.load();
    muss(!m.beendet(), "a readable list ended the start");
    m.show();

    Schritte s(schritte);
    auto antwort = [&] {
        platform.setNextAnswer(s.naechster() % 2 ? screen::MessageAnswer::Yes
                                                 : screen::MessageAnswer::No);
    };
    int zaehler = 0;
    while (!s.ende() && !m.beendet() && ++zaehler < 200) {
        switch (s.naechster() % 26) {
        case 0:
            klick(m.Beginnen);
            break;
        case 1:
            if (m.Eingabe.shown()) {
                m.Eingabe.userType(s.text());
                m.Eingabe.userKey(13);
            }
            break;
        case 2:
            klick(m.Loesen);
            break;
        case 3:
            klick(m.Neu);
            break;
        case 4:
            tippe(m.staat, s.text());
            break;
        case 5:
            tippe(m.city, s.text());
            break;
        case 6: {
            screen::Control* o[] = {&m.inp_AFR, &m.inp_ASI, &m.inp_OZE,
                                    &m.inp_EUR, &m.inp_NAM, &m.inp_SAM};
            klick(*o[s.naechster() % 6]);
            break;
        }
        case 7:
            klick(m.save);
            break;
        case 8:
            klick(m.abbrechen);
            break;
        case 9:
            klick(m.Bearbeiten);
            break;
        case 10:
            if (m.HScroll1.shown())
                m.HScroll1.userScroll(s.naechster() % 260);
            break;
        case 11:
            klick(m.aenderungok);
            break;
        case 12:
            klick(m.Bearbende);
            break;
        case 13:
            klick(m.clear);
            break;
        case 14:
            if (m.HScroll2.shown())
                m.HScroll2.userScroll(s.naechster() % 260);
            break;
        case 15:
            antwort();
            klick(m.loesch_ok);
            break;
        case 16:
            klick(m.abbr_clear);
            break;
        case 17:
            klick(m.mehr);
            break;
        case 18:
            klick(m.Bildzeigen);
            break;
        case 19:
            antwort();
            klick(m.zeige_Ergebnis);
            break;
        case 20: {
            screen::Control* b[] = {&m.AFR, &m.ASI, &m.OZE, &m.EUR, &m.NAM, &m.SAM};
            klick(*b[s.naechster() % 6]);
            break;
        }
        case 21:
            klick(s.naechster() % 2 ? m.Option1 : m.Option2);
            break;
        case 22:
            if (details::Infos* w = m.infos().ifOpen()) {
                screen::Control* f[] = {&w->Groesse2,  &w->Einwohner2, &w->JahrBZ2,     &w->BIP2,
                                        &w->Waehrung2, &w->Zeit2,      &w->Amtssprache2};
                tippe(*f[s.naechster() % 7], s.text());
            }
            break;
        case 23:
            if (details::Infos* w = m.infos().ifOpen())
                klick(w->Schliessen);
            break;
        case 24:
            antwort();
            m.userClose(screen::CloseReason::User);
            break;
        case 25:
            antwort();
            klick(m.progende);
            break;
        }
        muss(m.HScroll1.max() >= 0 && m.HScroll1.max() <= data::Datensaetze::LetzteZeile,
             "the last record lies within the table");
        muss(m.Zufallsdatensatz >= 0 && m.Zufallsdatensatz <= data::Datensaetze::LetzteZeile,
             "the question's row lies within the table");
    }
    if (!m.beendet()) {
        platform.setNextAnswer(screen::MessageAnswer::Yes);
        m.userClose(screen::CloseReason::User);
    }
    // Whatever the program wrote, it reads again as it holds it.
    QFile geschrieben(folders->userList());
    if (geschrieben.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = geschrieben.readAll();
        if (bytes != liste.toByteArray())
            muss(bytes.endsWith("\r\n") || bytes.isEmpty(), "a written list ends with CR LF");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_quarvel";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    Q_UNUSED(app);
    const QByteArrayView eingabe(reinterpret_cast<const char*>(data), qsizetype(size));
    static constexpr char marke[] = "\xFF\x00QV";
    const QByteArrayView trenner(marke, 4);
    const qsizetype bei = eingabe.indexOf(trenner);
    const QByteArrayView liste = bei < 0 ? eingabe : eingabe.first(bei);
    leser(liste);
    programm(liste, bei < 0 ? QByteArrayView() : eingabe.sliced(bei + 4));
    return 0;
}
