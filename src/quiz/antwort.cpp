// Checking the typed answer, and the solution.
#include "app/main.h"
#include "quiz/vergleich.h"

namespace app {

namespace {
constexpr QRgb kGruen = qRgb(0, 128, 0);
constexpr QRgb kRot = qRgb(255, 0, 0);
} // namespace

void Main::Eingabe_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13)
        return;
    // Enter never reaches the box: it checks the answer, or, once judged, asks the next
    // question.
    KeyAscii = 0;
    if (!Taste)
        ok_Click();
    else
        Beginnen_Click();
}

void Main::ok_Click() {
    Taste = true;
    if (Infosanzeigen)
        infofenster();
    activate();
    ok.hide();
    // Checked by Enter, the focus stays in the box; a press of "OK" leaves it on "Beginnen",
    // where the next Enter asks the next question.
    if (focus() != &Eingabe)
        setFocus(Beginnen);
    if (!Infosanzeigen)
        mehr.show();
    Ergebnis.show();
    ErgebnisLoesung.hide();

    const QString& erwartet =
        Datensaetze(Zufallsdatensatz, Option1.selected() ? data::Hauptstadt : data::Staat);
    if (quiz::gleicheAntwort(Eingabe.text(), erwartet)) {
        zaehle(Richtig_Zaehler);
        Loesen.hide();
        VersionAnzeigen.show();
        Ergebnis.setForeColor(kGruen);
        Ergebnis.setCaption(QStringLiteral("J"));
    } else {
        zaehle(Falsch_Zaehler);
        Ergebnis.setForeColor(kRot);
        Ergebnis.setCaption(QStringLiteral("L"));
        ErgebnisLoesung.show();
        ErgebnisLoesung.setCaption(erwartet);
    }
}

void Main::Loesen_Click() {
    ErgebnisLoesung.hide();
    Landzufall.setCaption(Datensaetze(Zufallsdatensatz, data::Hauptstadt) +
                          QStringLiteral(" ist Hauptstadt von ") +
                          Datensaetze(Zufallsdatensatz, data::Staat));
    Eingabe.hide();
    ok.hide();
    if (!Infosanzeigen)
        mehr.show();
    Ergebnis.hide();
    VersionAnzeigen.hide();
    if (Infosanzeigen)
        infofenster();
    activate();
    // The box and "OK" are gone: Enter on "Beginnen" asks the next question.
    setFocus(Beginnen);
}

} // namespace app
