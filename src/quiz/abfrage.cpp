// Drawing a question from the ticked continents.
#include "app/main.h"
#include "data/kontinente.h"

#include <algorithm>

namespace app {

using data::Datensaetze;

void Main::raten() {
    Frame1.show();
    Frame2.show();
    Frame3.hide();
    abbrechen.hide();
    Loesen.show();
    Neu.show();
    Bearbeiten.show();
    clear.show();
    progende.show();
    Beginnen.show();
    HScroll1.hide();
    staat.hide();
    city.hide();
    save.hide();
}

bool Main::ziehbar(int zeile) const {
    // A row is turned away only when its code is that of a continent whose box is not
    // ticked; a code that is none of the six, an empty one included, is always taken.
    const int k = data::kontinentIndex(Datensaetze(zeile, data::Kontinent));
    return k < 0 || kontinentBoxen()[size_t(k)]->value() != 0;
}

void Main::keinLandZuFragen() {
    platform_.messageBox({QStringLiteral("Quarvel"),
                          QStringLiteral("Die Liste enthält kein Land der gewählten "
                                         "Kontinente.\r\n\r\nBitte wählen Sie unter "
                                         "'Gebietsauswahl' weitere Kontinente."),
                          screen::MessageIcon::Information});
}

bool Main::ziehbarIrgendeine() const {
    const int bereich = std::min(Datensatzanzahl, Datensaetze::Zeilen);
    for (int z = 0; z < bereich; ++z)
        if (ziehbar(z))
            return true;
    return false;
}

int Main::ziehen() {
    // A list longer than the table counts lines whose text was dropped. Drawing among the
    // rows of the table alone gives each row that may be drawn the same chance as drawing
    // among all lines and turning away those beyond, without a pass for every such line.
    const int bereich = std::min(Datensatzanzahl, Datensaetze::Zeilen);
    for (;;) {
        // Reseeding mixes the clock into the generator; it never starts it afresh, so passes
        // within one tick of the clock still draw fresh values.
        platform_.randomize(platform_.clock());
        const int zeile = int(bereich * platform_.rnd());
        if (ziehbar(zeile))
            return zeile;
    }
}

void Main::Beginnen_Click() {
    const auto boxen = kontinentBoxen();
    if (std::none_of(boxen.begin(), boxen.end(),
                     [](const screen::Control* c) { return c->value() != 0; })) {
        // With no continent ticked, one of the six is ticked at random, and stays ticked.
        platform_.randomize(platform_.clock());
        screen::Control* gewaehlt = boxen[size_t(std::min(5, int(6 * platform_.rnd())))];
        gewaehlt->setValue(1);
        announce(QStringLiteral("Kein Kontinent gewählt: ") + gewaehlt->caption());
    }
    if (!ziehbarIrgendeine()) {
        keinLandZuFragen();
        return;
    }

    zaehle(Fragen_Zaehler);
    Bildzeigen.show();
    Loesen.show();
    Taste = false;
    raten();
    Eingabe.setText(QString());
    Ergebnis.hide();
    VersionAnzeigen.hide();
    ErgebnisLoesung.hide();

    Zufallsdatensatz = ziehen();

    Landzufall.show();
    Eingabe.show();
    mehr.hide();
    ok.show();
    Beginnen.setTabIndex(2);
    ok.setTabIndex(1);
    const QString& land = Datensaetze(Zufallsdatensatz, data::Staat);
    const QString& hauptstadt = Datensaetze(Zufallsdatensatz, data::Hauptstadt);
    Landzufall.setCaption(Option1.selected()
                              ? QStringLiteral("Hauptstadt ") + land + QStringLiteral(" ist:")
                              : hauptstadt + QStringLiteral(" ist Hauptstadt von:"));

    setzeAktuellesLand(Zufallsdatensatz);
    Karteanzeigen();
    if (Infosanzeigen) {
        CenterFrm(ZugabeInfos);
        infofensterleer();
        activate();
    }

    // The answer is typed at once, so that the quiz runs from the keyboard alone.
    setFocus(Eingabe);
}

} // namespace app
