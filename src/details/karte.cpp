// The map panel at the right of the main window.
#include "app/main.h"

namespace app {

void Main::setzeAktuellesLand(int zeile) {
    aktuellesLandNummer = qint16(zeile);
    aktuelleKarte = Datensaetze(zeile, data::Staat) + QStringLiteral(".jpg");
}

void Main::fenstergroesse() {
    Kartejanein = !Kartejanein;
    setWidth(Kartejanein ? BreiteMitKarte : BreiteOhneKarte);
    Bildzeigen.setCaption(Kartejanein ? QStringLiteral("Karte aus")
                                      : QStringLiteral("Karte zeigen"));
    Karte.setVisible(Kartejanein);
    Quelle.setVisible(Kartejanein);
    CenterFrm(Infosanzeigen ? ZugabeInfos : 0);
}

void Main::Bildzeigen_Click() {
    fenstergroesse();
    if (Kartejanein)
        Karteladen(aktuelleKarte);
}

void Main::Karteladen(const QString& Kartendatei) {
    const QImage bild =
        Bildladen(QStringLiteral("maps"), Kartendatei, platform_.devicePixelRatio(*this));
    // A failed load keeps the last map.
    if (!bild.isNull())
        Kartenbild = bild;
    if (Kartenbild.isNull())
        return;
    // The map at its own size; a sharper picture for a scaled screen at the same size.
    const QSizeF groesse = Kartenbild.deviceIndependentSize();
    Karte.setGeometry(
        {Karte.left(), Karte.top(), qRound(groesse.width() * 15), qRound(groesse.height() * 15)});
    Karte.setPicture(Kartenbild);
}

void Main::Karteanzeigen() {
    if (!Kartejanein)
        return;
    setWidth(BreiteMitKarte);
    Bildzeigen.setCaption(QStringLiteral("Karte aus"));
    Karte.show();
    Quelle.show();
    Karteladen(aktuelleKarte);
}

} // namespace app
