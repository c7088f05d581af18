// A new record, appended behind the last one and saved into its sorted place.
#include "app/main.h"

namespace app {

void Main::neueingabe() {
    Bildzeigen.hide();
    zeige_Ergebnis.hide();
    Frame1.hide();
    Frame2.hide();
    Frame3.show();
    ErgebnisLoesung.hide();
    for (screen::Control* c : kontinentOptionen())
        c->setValue(0);
    Hinweis_Staat.show();
    Hinweis_City.show();
    abbrechen.show();
    Neu.hide();
    Bearbeiten.hide();
    clear.hide();
    Loesen.hide();
    save.show();
    Bearbende.hide();
    quizVerbergen();
    HScroll1.hide();
    staat.show();
    city.show();
    aenderungok.hide();
    HScroll1.setMax(HScroll1.max() + 1);
}

void Main::Neu_Click() {
    // The new record needs a row behind the last one within the table.
    if (HScroll1.max() >= data::Datensaetze::LetzteZeile) {
        platform_.messageBox({QStringLiteral("Neueingabe"),
                              QStringLiteral("Die Liste ist voll: Sie enthält schon %1 "
                                             "Datensätze.\r\n\r\nBitte löschen Sie zuerst "
                                             "einen Datensatz.")
                                  .arg(data::Datensaetze::Zeilen),
                              screen::MessageIcon::Information});
        return;
    }
    neueingabe();
    neuerDatensatz_ = true;
    HScroll1.setValue(HScroll1.max());

    Kartejanein = false;
    setWidth(BreiteOhneKarte);
    Bildzeigen.setCaption(QStringLiteral("Karte zeigen"));
    Karte.hide();
    Quelle.hide();
    CenterFrm(0);

    Infosanzeigen = true;
    CenterFrm(ZugabeInfos);
    infofenster();
    infosbearbeiten();
    const int r = HScroll1.value();
    detailsInBoxen(r);
    zeigeFlagge(Infos_.get(), aktuellesLandNummer);
    activate();
}

void Main::save_Click() {
    for (screen::Control* c :
         {&Hinweis_Staat, &Hinweis_City, &Fehler_Konti, &Fehler_Staat, &Fehler_City})
        c->hide();
    eingabenUebernehmen();
    if (fehler()) {
        // The details window stays open with everything typed into it, so that the record
        // can be completed and saved with its details.
        return;
    }
    neuerDatensatz_ = false;
    speichern();
    forminitialisieren();
    laden();
    Infosanzeigen = false;
    Infos_.close();
    CenterFrm(0);
}

void Main::abbrechen_Click() {
    neuerDatensatz_ = false;
    HScroll1.setMax(HScroll1.max() - 1);
    staat.setText(QString());
    city.setText(QString());
    forminitialisieren();
    laden();
    Infosanzeigen = false;
    Infos_.close();
    CenterFrm(0);
}

} // namespace app
