#include "data/aktualisierung.h"

#include <QHash>
#include <QRegularExpression>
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

// Whether two records agree in every field of the group.
bool gleicheGruppe(const Datensatz& a, const Datensatz& b, Gruppe g) {
    for (int f = g.erstes; f < g.erstes + g.anzahl; ++f)
        if (a[size_t(f)] != b[size_t(f)])
            return false;
    return true;
}

// How many of the fields Kontinent to ZeitBis two records share.
int uebereinstimmung(const Datensatz& a, const Datensatz& b) {
    int n = 0;
    for (int f = 0; f < Sortierschluessel; ++f)
        if (a[size_t(f)] == b[size_t(f)])
            ++n;
    return n;
}

// A shipped list's records by country; of two records of one country, the first.
QHash<QString, const Datensatz*> nachStaat(const std::vector<Datensatz>& datensaetze) {
    QHash<QString, const Datensatz*> staaten;
    for (const Datensatz& d : datensaetze)
        if (!d[Staat].isEmpty() && !staaten.contains(d[Staat]))
            staaten.insert(d[Staat], &d);
    return staaten;
}

bool liesZahl(QStringView text, qsizetype& zahl) {
    bool ok = false;
    zahl = text.toLongLong(&ok);
    return ok && zahl >= 0 && !text.startsWith(u'+');
}

} // namespace

std::vector<Fassung> fassungenAus(const std::vector<Datensatz>& frueher, QStringView verzeichnis) {
    std::vector<Fassung> fassungen;
    const qsizetype anzahl = qsizetype(frueher.size());
    // Lines end at LF, CR or CR LF, as a text file from anywhere may end them.
    QList<QStringView> zeilen;
    for (QStringView teil : verzeichnis.split(u'\n'))
        zeilen.append(teil.split(u'\r'));
    for (QStringView zeile : zeilen) {
        const qsizetype tab = zeile.indexOf(u'\t');
        if (tab < 0)
            continue;
        // A SHA-256 in hex, as Quarvel names the list it read.
        static const QRegularExpression kennung(QStringLiteral("^[0-9a-f]{64}$"));
        Fassung fassung{zeile.first(tab).toString(), {}};
        if (!kennung.match(fassung.kennung).hasMatch())
            continue;
        bool gut = true;
        const QStringView plaetze = zeile.sliced(tab + 1);
        if (!plaetze.isEmpty()) {
            for (QStringView lauf : plaetze.split(u',')) {
                const qsizetype strich = lauf.indexOf(u'-');
                qsizetype von = 0;
                qsizetype bis = 0;
                gut = strich < 0 ? liesZahl(lauf, von) && liesZahl(lauf, bis)
                                 : liesZahl(lauf.first(strich), von) &&
                                       liesZahl(lauf.sliced(strich + 1), bis);
                if (!gut || von > bis || bis >= anzahl) {
                    gut = false;
                    break;
                }
                for (qsizetype i = von; i <= bis; ++i)
                    fassung.datensaetze.push_back(frueher[size_t(i)]);
            }
        }
        if (gut)
            fassungen.push_back(std::move(fassung));
    }
    return fassungen;
}

Gruppe gruppe(int feld) {
    switch (feld) {
    case Einwohner:
    case JahrBZ:
        return {Einwohner, 2};
    case BIP:
    case JahrBIP:
        return {BIP, 2};
    case ZeitVon:
    case ZeitBis:
        return {ZeitVon, 2};
    default:
        return {feld, 1};
    }
}

Aktualisierung aktualisierung(const std::vector<Datensatz>& eigene,
                              const std::vector<Datensatz>& mitgeliefert,
                              const std::vector<std::vector<Datensatz>>& fruehere, int grundlage,
                              int platz) {
    const QHash<QString, const Datensatz*> neuste = nachStaat(mitgeliefert);
    std::vector<QHash<QString, const Datensatz*>> staaten;
    for (const auto& fassung : fruehere)
        staaten.push_back(nachStaat(fassung));
    const bool bekannt = grundlage >= 0 && size_t(grundlage) < fruehere.size();

    // A record's base: the base list's record of its country, or the closest earlier one.
    auto basis = [&](const Datensatz& d) -> const Datensatz* {
        if (bekannt)
            return staaten[size_t(grundlage)].value(d[Staat]);
        const Datensatz* beste = nullptr;
        int besteZahl = -1;
        for (const auto& fassung : fruehere)
            for (const Datensatz& b : fassung)
                if (b[Staat] == d[Staat])
                    if (const int n = uebereinstimmung(d, b); n > besteZahl) {
                        beste = &b;
                        besteZahl = n;
                    }
        return beste;
    };

    // The list the user's came from, for the countries it lacks.
    int herkunft = bekannt ? grundlage : -1;
    if (!bekannt) {
        long besteZahl = -1;
        for (size_t v = 0; v < fruehere.size(); ++v) {
            long zahl = 0;
            for (const Datensatz& d : eigene)
                if (!d[Staat].isEmpty())
                    if (const Datensatz* b = staaten[v].value(d[Staat]))
                        zahl += uebereinstimmung(d, *b);
            if (zahl > besteZahl) {
                herkunft = int(v);
                besteZahl = zahl;
            }
        }
    }

    Aktualisierung a;
    a.liste.reserve(eigene.size());
    QSet<QString> vorhanden;
    for (size_t z = 0; z < eigene.size(); ++z) {
        const Datensatz& alt = eigene[z];
        vorhanden.insert(alt[Staat]);
        const Datensatz* neu = neuste.value(alt[Staat]);
        const Datensatz* b = neu ? basis(alt) : nullptr;
        if (!b) {
            a.liste.push_back(alt);
            continue;
        }
        Aktualisierung::Abgleich abgleich{int(z), alt, alt, *neu, {}, {}};
        for (int f = 0; f < Sortierschluessel;) {
            const Gruppe g = gruppe(f);
            const bool vomNutzer = !gleicheGruppe(alt, *b, g);
            const bool neuer = !gleicheGruppe(*neu, *b, g);
            for (int i = g.erstes; i < g.erstes + g.anzahl; ++i) {
                const size_t feld = size_t(i);
                if (alt[feld] == (*neu)[feld])
                    continue;
                if (!vomNutzer) {
                    abgleich.neu[feld] = (*neu)[feld];
                    abgleich.felder.push_back(i);
                } else if (neuer) {
                    abgleich.behalten.push_back(i);
                }
            }
            f = g.erstes + g.anzahl;
        }
        if (!abgleich.felder.empty()) {
            abgleich.neu[Sortierschluessel] = (*neu)[Sortierschluessel];
            a.liste.push_back(abgleich.neu);
            a.aenderungen.push_back(std::move(abgleich));
        } else {
            a.liste.push_back(alt);
            if (!abgleich.behalten.empty())
                a.eigene.push_back(std::move(abgleich));
        }
    }

    for (const Datensatz& d : mitgeliefert) {
        if (d[Staat].isEmpty() || vorhanden.contains(d[Staat]) ||
            (herkunft >= 0 && staaten[size_t(herkunft)].contains(d[Staat])))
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
