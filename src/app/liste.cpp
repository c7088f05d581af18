// The country list: which file is read, reading it into the table, the copy kept of a list
// longer than the table, saving the sorted table, and what the user is told when a list cannot
// be read or saved.
#include "app/main.h"
#include "data/kontinente.h"
#include "data/listendatei.h"
#include "data/windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <utility>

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

bool Main::eigeneListeSperren() {
    const QString liste = eigeneListe();
    if (liste.isEmpty())
        return true;
    // Beside the file the name leads to, so that every way to the list shares one lock.
    const QFileInfo name(liste);
    const QFileInfo datei(name.isSymLink() && name.exists() ? name.canonicalFilePath() : liste);
    const QString sperre = datei.absolutePath() + QStringLiteral("/.") + datei.fileName() +
                           QStringLiteral(".quarvel-sperre");
    switch (listenSperre_.nehmen(sperre)) {
    case data::Sperre::Ergebnis::Gehalten:
        return true;
    case data::Sperre::Ergebnis::Versperrt:
        // The user is told once the splash is gone, and may go on.
        sperreVersperrt_ =
            QStringLiteral("Quarvel kann die Sperre '%1' nicht anlegen: An ihrer Stelle "
                           "steht %2.\r\n\r\nOhne sie merkt Quarvel nicht, wenn es ein "
                           "zweites Mal mit Ihrer Liste läuft, etwa in einer anderen "
                           "Sitzung; dann kann eines die Änderungen des anderen "
                           "überschreiben. Wenn Sie entfernen, was dort steht, legt Quarvel "
                           "die Sperre beim nächsten Start wieder an.")
                .arg(QDir::toNativeSeparators(sperre), listenSperre_.fehler());
        return true;
    case data::Sperre::Ergebnis::Unmoeglich:
        // Where no lock can be made, no list can be saved either, and saving says why.
        return true;
    case data::Sperre::Ergebnis::Belegt:
        break;
    }
    laeuftBereits(sperre);
    return false;
}

void Main::laeuftBereits(const QString& sperre) {
    QString text = QStringLiteral("Quarvel läuft bereits.\r\n\r\nBitte arbeiten Sie im geöffneten "
                                  "Fenster weiter.");
    if (!sperre.isEmpty())
        text += QStringLiteral("\r\n\r\nDas andere Quarvel hält die Sperre '%1'; sie endet mit "
                               "ihm.")
                    .arg(QDir::toNativeSeparators(sperre));
    platform_.messageBox({QStringLiteral("Quarvel"), text, screen::MessageIcon::Information});
    beenden();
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
    const data::Datensaetze::Ueberschuss rest = ladenAus(text);
    if (bytes.isNull())
        return;
    gelesenerText_ = text;
    const int ohneKontinent = ohneKontinentAmEnde();
    if (!verlustGemeldet_ && (rest.jenseits > 0 || rest.mitZusatzfeldern > 0 || ohneKontinent > 0))
        nichtGehalten(rest, ohneKontinent, bytes);
}

data::Datensaetze::Ueberschuss Main::ladenAus(QStringView text) {
    data::Datensaetze::Ueberschuss rest;
    Datensatzanzahl = Datensaetze.einlesen(text, &rest);
    setzeBereich();
    return rest;
}

int Main::ohneKontinentAmEnde() const {
    // A save writes the rows up to the last one with a continent; what stands below it goes.
    int anzahl = 0;
    for (int z = HScroll1.max() + 1; z < std::min(Datensatzanzahl, data::Datensaetze::Zeilen); ++z)
        for (int f = 0; f < data::Datensaetze::Felder; ++f)
            if (!Datensaetze(z, f).isEmpty()) {
                ++anzahl;
                break;
            }
    return anzahl;
}

QString Main::freieKopie(const QString& art) const {
    QString kopie;
    for (int n = 1; kopie.isEmpty() || QFileInfo::exists(kopie) || QFileInfo(kopie).isSymLink();
         ++n)
        kopie = Ordner_EigeneDateien +
                (n == 1 ? QStringLiteral("/MyListe (%1).llf").arg(art)
                        : QStringLiteral("/MyListe (%1 %2).llf").arg(art).arg(n));
    return kopie;
}

QString Main::daneben(const QString& kopie) {
    return QStringLiteral("'%1' im selben Ordner").arg(QFileInfo(kopie).fileName());
}

bool Main::kopieDaneben(const QString& art, QByteArrayView bytes, QString& kopie, QString& fehler) {
    kopie = freieKopie(art);
    data::ListenDatei sicherung(kopie);
    if (sicherung.schreibeBytes(bytes))
        return true;
    fehler = sicherung.fehler();
    return false;
}

void Main::nichtGehalten(const data::Datensaetze::Ueberschuss& rest, int ohneKontinent,
                         const QByteArray& bytes) {
    verlustGemeldet_ = true;
    // The list's whole path once, in the first sentence; the others speak of the list.
    QString datei = QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(CommonDialog1));
    auto liste = [&datei] { return std::exchange(datei, QString()); };
    auto anzahl = [](int n) {
        return n == 1 ? QStringLiteral("1 Datensatz") : QStringLiteral("%1 Datensätze").arg(n);
    };
    QStringList saetze;
    if (rest.jenseits > 0)
        saetze << QStringLiteral("Die Liste%1 ist länger, als Quarvel fassen kann: %2 nach der "
                                 "%3. Zeile %4 nicht gezeigt und beim Speichern nicht übernommen.")
                      .arg(liste(), anzahl(rest.jenseits),
                           QString::number(data::Datensaetze::Zeilen),
                           rest.jenseits == 1 ? QStringLiteral("wird") : QStringLiteral("werden"));
    if (ohneKontinent > 0)
        saetze << QStringLiteral("%1 am Ende der Liste%2 %3 keinen Kontinent und %4 beim "
                                 "Speichern nicht übernommen.")
                      .arg(anzahl(ohneKontinent), liste(),
                           ohneKontinent == 1 ? QStringLiteral("hat") : QStringLiteral("haben"),
                           ohneKontinent == 1 ? QStringLiteral("wird") : QStringLiteral("werden"));
    if (rest.mitZusatzfeldern > 0)
        saetze << QStringLiteral("%1 der Liste%2 %3 mehr als %4 Felder; was nach dem %4. Feld "
                                 "steht, wird beim Speichern nicht übernommen.")
                      .arg(anzahl(rest.mitZusatzfeldern), liste(),
                           rest.mitZusatzfeldern == 1 ? QStringLiteral("hat")
                                                      : QStringLiteral("haben"),
                           QString::number(data::Datensaetze::Felder));
    QString text = saetze.join(QStringLiteral("\r\n"));
    if (CommonDialog1 != eigeneListe()) {
        text += QStringLiteral("\r\n\r\nDie mitgelieferte Liste selbst bleibt unverändert.");
    } else {
        // The first save will write only what the table holds: keep the whole file.
        QString kopie;
        QString fehler;
        if (kopieDaneben(QStringLiteral("vollständig"), bytes, kopie, fehler)) {
            text += QStringLiteral("\r\n\r\nDie vollständige Liste bleibt als %1 erhalten.")
                        .arg(daneben(kopie));
        } else {
            sperreEigeneListe(QStringLiteral("Die vollständige Fassung der Liste ließ sich beim "
                                             "Start nicht daneben aufbewahren; damit nichts davon "
                                             "verloren geht, wird sie nicht überschrieben."));
            text += QStringLiteral("\r\n\r\nSie ließ sich nicht als %1 aufbewahren. %2\r\n"
                                   "Damit nichts verloren geht, schreibt Quarvel in dieser "
                                   "Sitzung nichts in Ihre Datei.")
                        .arg(daneben(kopie), fehler);
        }
    }
    platform_.messageBox({QStringLiteral("Quarvel"), text, screen::MessageIcon::Warning});
}

void Main::sperreEigeneListe(const QString& grund) {
    if (!eigeneListeGesperrt_)
        gesperrtGrund_ = grund;
    eigeneListeGesperrt_ = true;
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
            merkeStand(eigene, bytes);
            return true;
        case data::ListenDatei::Lesen::Unlesbar:
            if (!eigeneListeGesperrt_) {
                sperreEigeneListe(QStringLiteral("Die vorhandene Datei ließ sich nicht lesen; "
                                                 "damit sie nicht verloren geht, wird sie nicht "
                                                 "überschrieben."));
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
            merkeStand(eigene, {});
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

void Main::merkeStand(const QString& datei, const QByteArray& bytes) {
    bekannterStand_ = data::ListenDatei::stand(datei);
    bekannteBytes_ = bytes;
    standBekannt_ = true;
}

bool Main::speichern() {
    // A save after the end, from a handler that a signal's end cut short, writes nothing more.
    if (beendet_)
        return false;
    const int letzte = data::Datensaetze::zeile(HScroll1.max());
    Datensaetze.setzeSortierschluessel(letzte);
    sortiere();
    const QString text = Datensaetze.listenText(letzte) + QStringLiteral("\r\n");
    Fehler_Konti.hide();
    Fehler_Staat.hide();
    Fehler_City.hide();
    // Read back what the file now holds: the text just written, or, when it could not be
    // written, the text that was meant for it, so that nothing entered is lost.
    const bool geschrieben = schreibeEigeneListe(text, letzte);
    if (geschrieben) {
        ungespeichert_.reset();
        gelesenerText_ = text;
    } else {
        ungespeichert_ = text;
    }
    if (data::Datensaetze::liestSichZurueck(letzte, text)) {
        // Reading back would give rows 0 to the last unchanged: only what lies above goes.
        Datensaetze.leeren(letzte + 1);
        Datensatzanzahl = letzte + 1;
        setzeBereich();
    } else {
        ladenAus(text);
    }
    return geschrieben;
}

bool Main::fremdeFassungBewahren(const QString& ziel, QString& grund) {
    if (!standBekannt_ || data::ListenDatei::stand(ziel) == bekannterStand_)
        return true;
    data::ListenDatei datei(ziel);
    QString text;
    switch (datei.lesen(text)) {
    case data::ListenDatei::Lesen::Fehlt:
        return true;
    case data::ListenDatei::Lesen::Unlesbar:
        grund = QStringLiteral("Ein anderes Programm hat die Datei geändert, seit Quarvel sie "
                               "gelesen hat, und sie lässt sich nicht lesen: %1 Damit die "
                               "Änderung nicht verloren geht, wird die Datei nicht überschrieben.")
                    .arg(datei.fehler());
        return false;
    case data::ListenDatei::Lesen::Gelesen:
        break;
    }
    // Touched, but with the same contents: nothing to keep.
    if (datei.gelesen() == bekannteBytes_)
        return true;
    QString kopie;
    QString fehler;
    if (!kopieDaneben(QStringLiteral("von anderem Programm geändert"), datei.gelesen(), kopie,
                      fehler)) {
        grund = QStringLiteral("Ein anderes Programm hat die Datei geändert, seit Quarvel sie "
                               "gelesen hat, und diese Fassung ließ sich nicht als '%1' "
                               "aufbewahren. %2 Damit sie nicht verloren geht, wird die Datei "
                               "nicht überschrieben.")
                    .arg(QDir::toNativeSeparators(kopie), fehler);
        return false;
    }
    // Known from now on, so that the user is told once for each such change.
    merkeStand(ziel, datei.gelesen());
    if (!stumm_)
        platform_.messageBox(
            {QStringLiteral("Quarvel"),
             QStringLiteral(
                 "Ihre Liste '%1' wurde von einem anderen Programm geändert, seit Quarvel "
                 "sie gelesen hat.\r\n\r\nDiese Fassung bleibt als %2 erhalten; an "
                 "ihrer Stelle speichert Quarvel nun die Liste, die Sie in Quarvel sehen.")
                 .arg(QDir::toNativeSeparators(ziel), daneben(kopie)),
             screen::MessageIcon::Warning});
    return true;
}

bool Main::schreibeEigeneListe(const QString& text, int letzte) {
    QString ziel = eigeneListe();
    QString grund;
    // Whether the next save may succeed where this one failed.
    bool erneut = true;
    const data::Datensaetze::Zelle zelle = Datensaetze.nichtSpeicherbar(letzte);
    if (ziel.isEmpty()) {
        ziel = QStringLiteral("MyListe.llf");
        grund = QStringLiteral("Es ist kein Ordner für eigene Dateien bekannt.");
        erneut = false;
    } else if (eigeneListeGesperrt_) {
        grund = gesperrtGrund_;
        erneut = false;
    } else if (zelle.zeile >= 0) {
        // One record that cannot be written must not hold back the rest: the user is told
        // which one, corrects or deletes it, and the next save writes everything.
        if (verlustBestaetigt_)
            return false;
        grund = unspeicherbar(zelle);
        if (!beimBeenden_)
            grund += QStringLiteral("\r\nBitte ändern Sie den Datensatz unter 'Bearbeiten' "
                                    "oder löschen Sie ihn.");
    } else if (fremdeFassungBewahren(ziel, grund)) {
        data::ListenDatei datei(ziel);
        if (datei.schreiben(text)) {
            merkeStand(ziel, datei.gelesen());
            grundlageFortschreiben(datei.gelesen());
            if (!datei.hinweis().isEmpty() && !hinweisGegeben_ && !stumm_) {
                hinweisGegeben_ = true;
                platform_.messageBox(
                    {QStringLiteral("Quarvel"),
                     QStringLiteral("Die Liste wurde in '%1' gespeichert.\r\n%2")
                         .arg(QDir::toNativeSeparators(ziel), datei.hinweis().trimmed()),
                     screen::MessageIcon::Information});
            }
            return true;
        }
        grund = datei.fehler();
    }
    endFehler_ = {QDir::toNativeSeparators(ziel), grund, erneut};
    // At the end, the question whether to end all the same tells the user.
    if (beimBeenden_)
        return false;
    const QString folge =
        erneut ? QStringLiteral("Ihre Eingaben bleiben erhalten, solange Quarvel läuft; beim "
                                "nächsten Speichern wird es erneut versucht.")
               : QStringLiteral("Ihre Eingaben bleiben erhalten, solange Quarvel läuft.");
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

QString Main::sortierterText(data::Datensaetze& tabelle, int letzte) {
    tabelle.setzeSortierschluessel(letzte);
    tabelle.sortiere(letzte);
    return tabelle.listenText(letzte) + QStringLiteral("\r\n");
}

QString Main::alsGespeichert(QStringView text) {
    auto tabelle = std::make_unique<data::Datensaetze>();
    tabelle->einlesen(text);
    int letzte = 0;
    for (int z = 0; z < data::Datensaetze::Zeilen; ++z)
        if (!(*tabelle)(z, data::Kontinent).isEmpty())
            letzte = z;
    return sortierterText(*tabelle, letzte);
}

bool Main::endeTrotzFehler(const QString& text) {
    // The session's changes are lost only where the file does not hold them already.
    if (alsGespeichert(gelesenerText_) == text) {
        if (endFehler_.erneut)
            platform_.messageBox(
                {QStringLiteral("Fehler"),
                 QStringLiteral("Die Liste konnte nicht in '%1' gespeichert werden.\r\n%2\r\n\r\n"
                                "Es geht nichts verloren: Die Datei enthält schon alles, was in "
                                "dieser Sitzung geändert wurde.")
                     .arg(endFehler_.ziel, endFehler_.grund),
                 screen::MessageIcon::Warning});
        return true;
    }
    const auto antwort = platform_.messageBox(
        {QStringLiteral("Fehler"),
         QStringLiteral("Die Liste konnte nicht in '%1' gespeichert werden.\r\n%2\r\n\r\nMöchten "
                        "Sie Quarvel trotzdem beenden? Die Änderungen dieser Sitzung gehen dann "
                        "verloren.")
             .arg(endFehler_.ziel, endFehler_.grund),
         screen::MessageIcon::Warning, screen::MessageButtons::YesNo, screen::MessageAnswer::No});
    verlustBestaetigt_ = antwort == screen::MessageAnswer::Yes;
    return verlustBestaetigt_;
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
