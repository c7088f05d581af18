// The edit mode: paging through the records and changing them.
#include "app/main.h"
#include "data/kontinente.h"

#include <QLocale>
#include <algorithm>

namespace app {

namespace {
// Area, population and GDP in the boxes: a field of plain digits grouped as the locale
// writes it, any other text as stored, so that taking a record over never changes a figure
// the user did not touch.
QString alsZahl(const QString& feld) {
    if (feld.isEmpty() || feld.size() > 18 ||
        !std::all_of(feld.begin(), feld.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return feld;
    return QLocale().toString(feld.toULongLong());
}

// What a box holds, for a field shown as a number: the stored text when the box still shows
// it as it was shown.
QString zurueck(const QString& box, const QString& gespeichert) {
    return box == alsZahl(gespeichert) ? gespeichert : box;
}
} // namespace

std::array<screen::Control*, 6> Main::kontinentOptionen() const {
    return {&inp_AFR, &inp_ASI, &inp_OZE, &inp_EUR, &inp_NAM, &inp_SAM};
}

void Main::quizVerbergen() {
    // "Beenden" and everything of a question, hidden alike by all three maintenance modes.
    for (screen::Control* c :
         {&progende, &Beginnen, &Landzufall, &Eingabe, &ok, &mehr, &Ergebnis, &VersionAnzeigen})
        c->hide();
}

void Main::editieren() {
    Bildzeigen.show();
    zeige_Ergebnis.hide();
    Frame1.hide();
    Frame2.hide();
    Frame3.show();
    ErgebnisLoesung.hide();
    Neu.hide();
    Bearbeiten.hide();
    clear.hide();
    save.hide();
    Loesen.hide();
    HScroll1.setValue(0);
    Bearbende.show();
    quizVerbergen();
    HScroll1.show();
    staat.show();
    city.show();
    aenderungok.show();
}

void Main::infosbearbeiten() {
    details::Infos& w = Infos_.get();
    w.Schliessen.hide();
    for (screen::Control* c : {&w.Hauptstadt, &w.Hauptstadt1, &w.Groesse1, &w.VergleichBRD,
                               &w.VergleichBRD1, &w.Einwohner1, &w.Einwproqkm, &w.Einwproqkm1,
                               &w.Staatsform1, &w.Amtssprache1, &w.BIP1, &w.Waehrung1, &w.Zeit1})
        c->hide();
    for (screen::Control* c :
         {&w.Groesse2, &w.Einwohner2, &w.JahrBZ, &w.JahrBZ2, &w.Staatsform2, &w.Amtssprache2,
          &w.BIP2, &w.JahrBIP, &w.JahrBIP2, &w.Waehrung2, &w.Zeit2, &w.Zeit4, &w.Zeit5})
        c->show();
}

void Main::detailsInBoxen(int r) {
    details::Infos& w = Infos_.get();
    // A new record's form has a title before it has a country.
    const bool neu = neuerDatensatz_ && r == HScroll1.max();
    w.setCaption(neu && Datensaetze(r, data::Staat).isEmpty() ? QStringLiteral("Neuer Datensatz")
                                                              : Datensaetze(r, data::Staat));
    w.Groesse2.setText(alsZahl(Datensaetze(r, data::Groesse)));
    w.Einwohner2.setText(alsZahl(Datensaetze(r, data::Einwohner)));
    w.JahrBZ2.setText(Datensaetze(r, data::JahrBZ));
    w.Staatsform2.setText(Datensaetze(r, data::Staatsform));
    w.Amtssprache2.setText(Datensaetze(r, data::Amtssprache));
    w.BIP2.setText(alsZahl(Datensaetze(r, data::BIP)));
    w.JahrBIP2.setText(Datensaetze(r, data::JahrBIP));
    w.Waehrung2.setText(Datensaetze(r, data::Waehrung));
    w.Zeit2.setText(Datensaetze(r, data::ZeitVon));
    w.Zeit5.setText(Datensaetze(r, data::ZeitBis));
}

QString Main::datensatzName(int position) const {
    const QString& staat = Datensaetze(data::Datensaetze::zeile(position), data::Staat);
    const QString name =
        QStringLiteral("Datensatz %1 von %2").arg(position + 1).arg(HScroll1.max() + 1);
    return staat.isEmpty() ? name : name + QStringLiteral(": ") + staat;
}

QString Main::datensatzGenannt(int zeile) const {
    const QString& staat = Datensaetze(data::Datensaetze::zeile(zeile), data::Staat);
    return staat.isEmpty() ? QStringLiteral("Datensatz %1").arg(zeile + 1)
                           : QStringLiteral("Datensatz '%1'").arg(staat);
}

QString Main::fehlendeAngaben() const {
    QStringList gruende;
    for (const screen::Control* c : {&Fehler_Konti, &Fehler_Staat, &Fehler_City})
        if (c->visible())
            gruende << c->caption();
    return gruende.join(u' ');
}

void Main::HScroll1_Change() {
    const int r = data::Datensaetze::zeile(HScroll1.value());
    // Screen readers hear which record the bar shows, as its name and as news.
    HScroll1.setCaption(datensatzName(HScroll1.value()));
    if (const int k = data::kontinentIndex(Datensaetze(r, data::Kontinent)); k >= 0)
        kontinentOptionen()[size_t(k)]->setValue(1);
    staat.setText(Datensaetze(r, data::Staat));
    city.setText(Datensaetze(r, data::Hauptstadt));
    setzeAktuellesLand(r);
    detailsInBoxen(r);
    zeigeFlagge(Infos_.get(), r);
    Karteanzeigen();
    Infosanzeigen = true;
    CenterFrm(ZugabeInfos);
    activate();
}

void Main::eingabenUebernehmen() {
    const int r = data::Datensaetze::zeile(HScroll1.value());
    const auto optionen = kontinentOptionen();
    for (size_t i = 0; i < optionen.size(); ++i) {
        if (optionen[i]->selected()) {
            Datensaetze(r, data::Kontinent) = QString::fromUtf16(data::Kontinente[i].code);
            break;
        }
    }
    details::Infos& w = Infos_.get();
    Datensaetze(r, data::Staat) = staat.text();
    Datensaetze(r, data::Hauptstadt) = city.text();
    Datensaetze(r, data::Amtssprache) = w.Amtssprache2.text();
    Datensaetze(r, data::Staatsform) = w.Staatsform2.text();
    Datensaetze(r, data::Groesse) = zurueck(w.Groesse2.text(), Datensaetze(r, data::Groesse));
    Datensaetze(r, data::Einwohner) = zurueck(w.Einwohner2.text(), Datensaetze(r, data::Einwohner));
    Datensaetze(r, data::JahrBZ) = w.JahrBZ2.text();
    Datensaetze(r, data::BIP) = zurueck(w.BIP2.text(), Datensaetze(r, data::BIP));
    Datensaetze(r, data::JahrBIP) = w.JahrBIP2.text();
    Datensaetze(r, data::Waehrung) = w.Waehrung2.text();
    Datensaetze(r, data::ZeitVon) = w.Zeit2.text();
    Datensaetze(r, data::ZeitBis) = w.Zeit5.text();
}

void Main::Bearbeiten_Click() {
    Infosanzeigen = true;
    CenterFrm(ZugabeInfos);
    infofenster();
    infosbearbeiten();
    activate();
    editieren();
    // A question's row beyond the last record opens the last record.
    const int z = std::clamp(Zufallsdatensatz, 0, HScroll1.max());
    if (HScroll1.value() != z)
        HScroll1.setValue(z);
    else
        HScroll1_Change();
    // The keyboard starts on the record: the bar that names it and pages on.
    setFocus(HScroll1);
}

void Main::aenderungok_Click() {
    eingabenUebernehmen();
    if (fehler()) {
        announce(QStringLiteral("Nicht gespeichert: ") + fehlendeAngaben());
        return;
    }
    AktDatensatz = HScroll1.value();
    const QString genannt = datensatzGenannt(data::Datensaetze::zeile(AktDatensatz));
    announce(speichern()
                 ? genannt + QStringLiteral(" gespeichert.")
                 : genannt + QStringLiteral(" übernommen, die Liste ist nicht gespeichert."));
    if (HScroll1.value() != AktDatensatz)
        HScroll1.setValue(AktDatensatz);
    else
        HScroll1_Change();
}

void Main::Bearbende_Click() {
    if (fehler())
        announce(QStringLiteral("Bearbeiten abgeschlossen. Nicht gespeichert: ") +
                 fehlendeAngaben());
    else if (speichern())
        announce(QStringLiteral("Bearbeiten abgeschlossen, die Liste ist gespeichert."));
    else
        announce(QStringLiteral("Bearbeiten abgeschlossen, die Liste ist nicht gespeichert."));
    // The boxes are left empty, as "Abbrechen" leaves them: a new record that fills them
    // later would move their caret just before they take the focus, and a screen reader
    // would read the empty box as the caret's news instead of the box with its name.
    staat.setText(QString());
    city.setText(QString());
    laden();
    forminitialisieren();
    Infosanzeigen = false;
    Infos_.close();
}

} // namespace app
