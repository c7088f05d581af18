// The delete mode: paging through the records and deleting the one shown.
#include "app/main.h"
#include "data/kontinente.h"

#include <algorithm>

namespace app {

void Main::loeschen() {
    Bildzeigen.show();
    zeige_Ergebnis.hide();
    Frame1.hide();
    Frame2.hide();
    Frame3.hide();
    ErgebnisLoesung.hide();
    abbr_clear.show();
    loesch_ok.show();
    Loesen.hide();
    HScroll2.show();
    Hinweis.show();
    Hinweis.setCaption(QStringLiteral("Möchten Sie den folgenden Datensatz wirklich löschen?"));
    Neu.hide();
    Bearbeiten.hide();
    clear.hide();
    save.hide();
    quizVerbergen();
    HScroll2.setValue(0);
    out_staat.show();
    out_city.show();
    out_konti.show();
}

void Main::zeigeZumLoeschen(int r, bool aktuell) {
    r = data::Datensaetze::zeile(r);
    if (const int k = data::kontinentIndex(Datensaetze(r, data::Kontinent)); k >= 0)
        out_konti.setCaption(QString::fromUtf16(data::Kontinente[size_t(k)].name));
    out_staat.setCaption(Datensaetze(r, data::Staat));
    out_city.setCaption(Datensaetze(r, data::Hauptstadt));
    if (aktuell)
        setzeAktuellesLand(r);
}

void Main::clear_Click() {
    Infosanzeigen = true;
    CenterFrm(ZugabeInfos);
    infofenster();
    activate();
    HScroll2.setMax(HScroll1.max());
    loeschen();
    // A question's row beyond the last record starts the mode at the last record.
    const int z = std::clamp(Zufallsdatensatz, 0, HScroll2.max());
    zeigeZumLoeschen(z, false);
    HScroll2.setValue(z);
    setzeAktuellesLand(z);
    Karteanzeigen();
}

void Main::HScroll2_Change() {
    HScroll2.setMax(HScroll1.max());
    zeigeZumLoeschen(HScroll2.value(), true);
    infofenster();
    Karteanzeigen();
}

void Main::loesch_ok_Click() {
    HScroll2.setMax(HScroll1.max());
    if (HScroll1.max() <= 0) {
        platform_.messageBox({QStringLiteral("Fehler"),
                              QStringLiteral("Letzter Datensatz kann nicht gelöscht werden!"),
                              screen::MessageIcon::Warning});
        return;
    }
    const auto antwort = platform_.messageBox(
        {QStringLiteral("Löschen bestätigen"),
         QStringLiteral("Möchten Sie den Datensatz wirklich löschen?"),
         screen::MessageIcon::Question, screen::MessageButtons::YesNo, screen::MessageAnswer::Yes});
    if (antwort == screen::MessageAnswer::Yes) {
        const int p = HScroll2.value();
        const int m = std::min(HScroll2.max(), data::Datensaetze::LetzteZeile);
        for (int i = p; i < m; ++i)
            Datensaetze.kopiereZeile(i + 1, i);
        for (data::Feld f : {data::Kontinent, data::Staat, data::Hauptstadt})
            Datensaetze(m, f).clear();
        HScroll1.setMax(m - 1);
        HScroll2.setMax(HScroll1.max());
    }
    AktDatensatz = HScroll2.value();
    speichern();
    HScroll2.setValue(AktDatensatz);
    zeigeZumLoeschen(HScroll2.value(), true);
    Karteanzeigen();
    if (Infosanzeigen) {
        CenterFrm(ZugabeInfos);
        infofenster();
        activate();
    }
}

void Main::abbr_clear_Click() {
    staat.setText(QString());
    city.setText(QString());
    forminitialisieren();
    laden();
    CenterFrm(Infosanzeigen ? ZugabeInfos : 0);
}

} // namespace app
