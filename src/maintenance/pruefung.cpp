// Checking a record before it is saved.
#include "app/main.h"
#include "data/windows1252.h"

#include <algorithm>

namespace app {

namespace {
// The first letter in upper case where the platform's rules give exactly one character for
// it ("ä" to "Ä", but "ß" stays) and the list can hold that character ("µ" stays, whose
// capital is Greek); the rest stays as typed.
QString ersterGross(const QString& text) {
    if (text.isEmpty())
        return text;
    const qsizetype laenge = text[0].isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const QString erster = text.left(laenge);
    const QString gross = erster.toUpper();
    const bool einZeichen = gross.size() == laenge && (laenge == 1 || gross[0].isHighSurrogate());
    const bool speicherbar = std::all_of(gross.begin(), gross.end(), data::windows1252::canEncode);
    return einZeichen && speicherbar ? gross + text.mid(laenge) : text;
}
} // namespace

bool Main::fehler() {
    const int r = data::Datensaetze::zeile(HScroll1.value());
    bool fehlt = false;
    if (Datensaetze(r, data::Kontinent).isEmpty()) {
        fehlt = true;
        Fehler_Konti.show();
    }
    for (const auto& [feld, hinweis] :
         {std::pair{data::Staat, &Fehler_Staat}, std::pair{data::Hauptstadt, &Fehler_City}}) {
        QString& wert = Datensaetze(r, feld);
        if (wert.isEmpty()) {
            fehlt = true;
            hinweis->show();
        } else {
            wert = ersterGross(wert);
        }
    }
    return fehlt;
}

} // namespace app
