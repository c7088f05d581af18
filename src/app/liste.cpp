// The country list: which file is read, reading it into the table, the copy kept of a list
// longer than the table, saving the sorted table, and what the user is told when a list cannot
// be read or saved.
#include "app/main.h"
#include "data/kontinente.h"
#include "data/listendatei.h"
#include "data/windows1252.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {
const QString kNichtDefiniert = QStringLiteral("nicht definiert");
} // namespace

QString Main::EigeneDateienSuchen() {
    const QString ordner = platform_.documentsFolder();
    // A relative folder would depend on where the program was started from.
    return ordner.isEmpty() || QDir::isRelativePath(ordner) ? kNichtDefiniert
                                                            : QDir::cleanPath(ordner);
}

QString Main::eigeneListe() const {
    if (Ordner_EigeneDateien.isEmpty() || Ordner_EigeneDateien == kNichtDefiniert)
        return {};
    return Ordner_EigeneDateien + QStringLiteral("/MyListe.llf");
}

QString Main::mitgelieferteListe() const {
    return pfad + QStringLiteral("/Liste.llf");
}

void Main::laden() {
    QString text;
    QByteArray bytes;
    if (ungespeichert_)
        text = *ungespeichert_;
    else if (!ladeDatei(text, bytes))
        return;
    const int jenseits = ladenAus(text);
    if (jenseits > 0 && !bytes.isNull() && !ueberlangGemeldet_)
        ueberlang(jenseits, bytes);
}

int Main::ladenAus(QStringView text) {
    int jenseits = 0;
    Datensatzanzahl = Datensaetze.einlesen(text, &jenseits);
    setzeBereich();
    return jenseits;
}

void Main::ueberlang(int jenseits, const QByteArray& bytes) {
    ueberlangGemeldet_ = true;
    const QString datei = CommonDialog1;
    QString text =
        QStringLiteral("Die Liste '%1' ist länger, als Quarvel fassen kann: %2 nach der %3. Zeile "
                       "%4 nicht gezeigt und beim Speichern nicht übernommen.")
            .arg(QDir::toNativeSeparators(datei),
                 jenseits == 1 ? QStringLiteral("1 Datensatz")
                               : QStringLiteral("%1 Datensätze").arg(jenseits),
                 QString::number(data::Datensaetze::Zeilen),
                 jenseits == 1 ? QStringLiteral("wird") : QStringLiteral("werden"));
    if (datei != eigeneListe()) {
        text += QStringLiteral("\r\n\r\nDie mitgelieferte Liste selbst bleibt unverändert.");
    } else {
        // The first save will cut the file to what the table holds: keep the whole of it.
        QString kopie;
        for (int n = 1; kopie.isEmpty() || QFileInfo::exists(kopie) || QFileInfo(kopie).isSymLink();
             ++n)
            kopie = Ordner_EigeneDateien +
                    (n == 1 ? QStringLiteral("/MyListe (vollständig).llf")
                            : QStringLiteral("/MyListe (vollständig %1).llf").arg(n));
        data::ListenDatei sicherung(kopie);
        if (sicherung.schreibeBytes(bytes)) {
            text += QStringLiteral("\r\n\r\nDie vollständige Liste bleibt als '%1' erhalten.")
                        .arg(QDir::toNativeSeparators(kopie));
        } else {
            eigeneListeGesperrt_ = true;
            text += QStringLiteral("\r\n\r\nSie ließ sich nicht als '%1' aufbewahren. %2\r\n"
                                   "Damit nichts verloren geht, schreibt Quarvel in dieser "
                                   "Sitzung nichts in Ihre Datei.")
                        .arg(QDir::toNativeSeparators(kopie), sicherung.fehler());
        }
    }
    platform_.messageBox({QStringLiteral("Quarvel"), text, screen::MessageIcon::Warning});
}

void Main::setzeBereich() {
    // Raised row by row: the first setting may pull the scroll position down to the first
    // record, which runs its change handler.
    for (int z = 0; z < data::Datensaetze::Zeilen; ++z)
        if (!Datensaetze(z, data::Kontinent).isEmpty())
            HScroll1.setMax(z);
}

bool Main::ladeDatei(QString& text, QByteArray& bytes) {
    const QString eigene = eigeneListe();
    if (!eigene.isEmpty()) {
        CommonDialog1 = eigene;
        data::ListenDatei datei(eigene);
        switch (datei.lesen(text)) {
        case data::ListenDatei::Lesen::Gelesen:
            bytes = datei.gelesen();
            return true;
        case data::ListenDatei::Lesen::Unlesbar:
            if (!eigeneListeGesperrt_) {
                eigeneListeGesperrt_ = true;
                platform_.messageBox(
                    {QStringLiteral("Fehler"),
                     QStringLiteral("Ihre Liste '%1' konnte nicht gelesen werden.\r\n%2\r\n\r\n"
                                    "Quarvel zeigt stattdessen die mitgelieferte Liste und "
                                    "schreibt in dieser Sitzung nichts in Ihre Datei.")
                         .arg(QDir::toNativeSeparators(eigene), datei.fehler()),
                     screen::MessageIcon::Warning});
            }
            break;
        case data::ListenDatei::Lesen::Fehlt:
            break;
        }
    }

    CommonDialog1 = mitgelieferteListe();
    data::ListenDatei mitgeliefert(CommonDialog1);
    if (mitgeliefert.lesen(text) == data::ListenDatei::Lesen::Gelesen) {
        bytes = mitgeliefert.gelesen();
        return true;
    }

    platform_.messageBox({QStringLiteral("Fehler"),
                          QStringLiteral("Die Datei 'Liste.llf' wurde nicht gefunden.\r\n\r\n"
                                         "Programm bitte neu installieren!"),
                          screen::MessageIcon::Information});
    beenden();
    return false;
}

void Main::sortiere() {
    Datensaetze.sortiere(HScroll1.max());
}

void Main::speichern() {
    const int letzte = data::Datensaetze::zeile(HScroll1.max());
    Datensaetze.setzeSortierschluessel(letzte);
    sortiere();
    const QString text = Datensaetze.listenText(letzte) + QStringLiteral("\r\n");
    Fehler_Konti.hide();
    Fehler_Staat.hide();
    Fehler_City.hide();
    // Read back what the file now holds: the text just written, or, when it could not be
    // written, the text that was meant for it, so that nothing entered is lost.
    if (schreibeEigeneListe(text, letzte))
        ungespeichert_.reset();
    else
        ungespeichert_ = text;
    if (data::Datensaetze::liestSichZurueck(letzte, text)) {
        // Reading back would give rows 0 to the last unchanged: only what lies above goes.
        Datensaetze.leeren(letzte + 1);
        Datensatzanzahl = letzte + 1;
        setzeBereich();
    } else {
        ladenAus(text);
    }
}

bool Main::schreibeEigeneListe(const QString& text, int letzte) {
    QString ziel = eigeneListe();
    QString grund;
    const data::Datensaetze::Zelle zelle = Datensaetze.nichtSpeicherbar(letzte);
    if (ziel.isEmpty()) {
        ziel = QStringLiteral("MyListe.llf");
        grund = QStringLiteral("Es ist kein Ordner für eigene Dateien bekannt.");
    } else if (eigeneListeGesperrt_) {
        grund = QStringLiteral("Die vorhandene Datei ließ sich beim Start nicht lesen; damit "
                               "sie nicht verloren geht, wird sie nicht überschrieben.");
    } else if (zelle.zeile >= 0) {
        // One record that cannot be written must not hold back the rest: the user is told
        // which one, corrects or deletes it, and the next save writes everything.
        if (verlustBestaetigt_)
            return false;
        grund = unspeicherbar(zelle);
        if (!beimBeenden_)
            grund += QStringLiteral("\r\nBitte ändern Sie den Datensatz unter 'Bearbeiten' "
                                    "oder löschen Sie ihn.");
    } else {
        data::ListenDatei datei(ziel);
        if (datei.schreiben(text))
            return true;
        grund = datei.fehler();
    }
    const QString folge =
        beimBeenden_ ? QStringLiteral("Die Änderungen dieser Sitzung gehen verloren.")
                     : QStringLiteral("Ihre Eingaben bleiben erhalten, solange Quarvel läuft; "
                                      "beim nächsten Speichern wird es erneut versucht.");
    platform_.messageBox({QStringLiteral("Fehler"),
                          QStringLiteral("Die Liste konnte nicht in '%1' gespeichert werden.\r\n"
                                         "%2\r\n\r\n%3")
                              .arg(QDir::toNativeSeparators(ziel), grund, folge),
                          screen::MessageIcon::Critical});
    return false;
}

QString Main::unspeicherbar(const data::Datensaetze::Zelle& zelle) const {
    static const char16_t* const felder[] = {
        u"Kontinent",
        u"Staat",
        u"Hauptstadt",
        u"Amtssprache",
        u"Staatsform",
        u"Größe (km²)",
        u"Bevölkerungszahl",
        u"Jahr der Bevölkerungszahl",
        u"BIP in US-Dollar",
        u"Jahr des BIP",
        u"Währung",
        u"Zeitzone (UTC) von",
        u"Zeitzone (UTC) bis",
        u"Sortierschlüssel",
    };
    const QString& staat = Datensaetze(zelle.zeile, data::Staat);
    QString kontinent = Datensaetze(zelle.zeile, data::Kontinent);
    if (const int k = data::kontinentIndex(kontinent); k >= 0)
        kontinent = QString::fromUtf16(data::Kontinente[size_t(k)].name);
    const QString datensatz = staat.isEmpty()
                                  ? QStringLiteral("Der %1. Datensatz").arg(zelle.zeile + 1)
                                  : QStringLiteral("Der Datensatz '%1'").arg(staat);
    return QStringLiteral("%1%2 enthält im Feld '%3' das Zeichen %4, das sich in der Liste nicht "
                          "speichern lässt.")
        .arg(
            datensatz, kontinent.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(kontinent),
            QString::fromUtf16(felder[zelle.feld]),
            data::windows1252::characterName(Datensaetze(zelle.zeile, zelle.feld), zelle.position));
}

bool Main::trotzdemBeenden() {
    if (verlustBestaetigt_ || eigeneListe().isEmpty() || eigeneListeGesperrt_)
        return true;
    const int letzte = data::Datensaetze::zeile(HScroll1.max() - (neuerDatensatz_ ? 1 : 0));
    const data::Datensaetze::Zelle zelle = Datensaetze.nichtSpeicherbar(letzte);
    if (zelle.zeile < 0)
        return true;
    // The record can still be corrected before the end, so the user may stay.
    const auto antwort = platform_.messageBox(
        {QStringLiteral("Fehler"),
         QStringLiteral("Die Liste kann nicht gespeichert werden.\r\n%1\r\n\r\nMöchten Sie "
                        "Quarvel trotzdem beenden? Die Änderungen dieser Sitzung gehen dann "
                        "verloren.")
             .arg(unspeicherbar(zelle)),
         screen::MessageIcon::Warning, screen::MessageButtons::YesNo, screen::MessageAnswer::No});
    verlustBestaetigt_ = antwort == screen::MessageAnswer::Yes;
    return verlustBestaetigt_;
}

} // namespace app
