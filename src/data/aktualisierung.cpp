#include "data/aktualisierung.h"

#include <QHash>
#include <QSet>

namespace data {

std::vector<Datensatz> datensaetzeAus(QStringView text) {
    std::vector<Datensatz> datensaetze;
    ListenZeilen lines(text);
    QStringView zeile;
    while (lines.naechste(zeile)) {
        if (zeile.isEmpty())
            continue;
        Datensatz d;
        qsizetype anfang = 0;
        for (int feld = 0; feld < Datensaetze::Felder; ++feld) {
            qsizetype tab = zeile.indexOf(u'\t', anfang);
            if (tab < 0)
                tab = zeile.size();
            d[size_t(feld)] = zeile.sliced(anfang, tab - anfang).toString();
            if (tab == zeile.size())
                break;
            anfang = tab + 1;
        }
        datensaetze.push_back(std::move(d));
    }
    return datensaetze;
}

bool gleich(const Datensatz& a, const Datensatz& b) {
    return std::equal(a.begin(), a.begin() + Sortierschluessel, b.begin());
}

namespace {
// What a record says, as one text: TAB cannot stand in a field.
QString inhalt(const Datensatz& d) {
    QString text;
    for (int f = 0; f < Sortierschluessel; ++f) {
        if (f > 0)
            text += u'\t';
        text += d[size_t(f)];
    }
    return text;
}
} // namespace

Aktualisierung aktualisierung(const std::vector<Datensatz>& eigene,
                              const std::vector<Datensatz>& mitgeliefert,
                              const std::vector<Datensatz>& frueher, int platz) {
    QHash<QString, const Datensatz*> neuste;
    for (const Datensatz& d : mitgeliefert)
        if (!d[Staat].isEmpty() && !neuste.contains(d[Staat]))
            neuste.insert(d[Staat], &d);
    QSet<QString> geliefert;
    QSet<QString> frueherStaaten;
    for (const Datensatz& d : frueher) {
        geliefert.insert(inhalt(d));
        frueherStaaten.insert(d[Staat]);
    }

    Aktualisierung a;
    a.liste.reserve(eigene.size());
    QSet<QString> vorhanden;
    for (size_t z = 0; z < eigene.size(); ++z) {
        const Datensatz& alt = eigene[z];
        vorhanden.insert(alt[Staat]);
        const Datensatz* neu = neuste.value(alt[Staat]);
        if (!neu || gleich(alt, *neu) || !geliefert.contains(inhalt(alt))) {
            a.liste.push_back(alt);
            continue;
        }
        Aktualisierung::Aenderung aenderung{int(z), alt, *neu, {}};
        for (int f = 0; f < Sortierschluessel; ++f)
            if (alt[size_t(f)] != (*neu)[size_t(f)])
                aenderung.felder.push_back(f);
        a.aenderungen.push_back(std::move(aenderung));
        a.liste.push_back(*neu);
    }

    for (const Datensatz& d : mitgeliefert) {
        if (d[Staat].isEmpty() || vorhanden.contains(d[Staat]) || frueherStaaten.contains(d[Staat]))
            continue;
        vorhanden.insert(d[Staat]);
        if (qsizetype(a.liste.size()) < platz) {
            a.zugaenge.push_back(d);
            a.liste.push_back(d);
        } else {
            ++a.ohnePlatz;
        }
    }
    return a;
}

} // namespace data
