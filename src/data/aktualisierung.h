#pragma once

#include "data/datensaetze.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace data {

// One record as a list file holds it: its 14 fields.
using Datensatz = std::array<QString, Datensaetze::Felder>;

// The records of a list text, each line (ListenZeilen) one record as Datensaetze::einlesen
// reads it (TAB starts the next field, fields beyond the 14th are dropped), without the table's
// limit; lines without any text hold no record.
std::vector<Datensatz> datensaetzeAus(QStringView text);

// Whether two records say the same: fields Kontinent to ZeitBis. The sort key follows from the
// country and is set by every save.
bool gleich(const Datensatz& a, const Datensatz& b);

// One shipped list: the SHA-256 of its file in hex, which names it, and its records.
struct Fassung {
    QString kennung;
    std::vector<Datensatz> datensaetze;
};

// The earlier shipped lists from their history: frueher holds every distinct record of them
// (Liste-frueher.llf), and each line of verzeichnis (Liste-fassungen.txt) one list, newest
// first: its SHA-256, TAB, the places of its records among frueher, counted from 0 and
// separated by commas, a run written as "3-7". A line that does not read so is left out.
std::vector<Fassung> fassungenAus(const std::vector<Datensatz>& frueher, QStringView verzeichnis);

// The fields that only change together: a figure and its year, and the two time zones. The
// first field of f's group and the number of fields in it.
struct Gruppe {
    int erstes = 0;
    int anzahl = 1;
};
Gruppe gruppe(int feld);

// What bringing the user's list up to date with the shipped one would change.
struct Aktualisierung {
    // A record of the user's list for which the shipped list says something newer.
    struct Abgleich {
        int zeile = 0; // in the user's records
        Datensatz alt;
        // The record as it would become: the shipped values where the user kept the earlier
        // ones, the user's own values elsewhere.
        Datensatz neu;
        Datensatz mitgeliefert;
        // The fields that take the shipped value, in the order of the record.
        std::vector<int> felder;
        // The fields that stay the user's although the shipped list brings another value.
        std::vector<int> behalten;
    };
    // Records in which something changes.
    std::vector<Abgleich> aenderungen;
    // Records in which nothing changes but the user's own values stand against newer ones.
    std::vector<Abgleich> eigene;
    // The shipped records of countries that the list the user's came from did not hold and
    // the user's list lacks, in the shipped list's order, as many as the table has room for.
    std::vector<Datensatz> zugaenge;
    // Such countries beyond the table's room.
    int ohnePlatz = 0;
    // The user's records, the changed ones in their new form, followed by the additions.
    std::vector<Datensatz> liste;

    bool nichts() const { return aenderungen.empty() && zugaenge.empty(); }
};

// Merges the shipped list into the user's, field by field, against the shipped list the
// user's came from, its base. fruehere are the earlier shipped lists, newest first; grundlage
// is the base's place among them, or -1 when it is not known: then each record's base is the
// earlier record of its country that agrees with it in the most fields (the newer one of
// equals), and the base for the countries the user's list lacks is the earlier list that
// agrees with the user's records in the most fields.
//
// A field that differs from the base was changed by the user and stays so; every other field
// takes the shipped value, a figure with its year and the two time zones together. A record
// whose country the base lacks is the user's own and stays as it is, as do records of
// countries that the shipped list no longer holds. A country of the base that the user's list
// lacks was deleted by the user and stays deleted; a shipped country that the base lacks is
// added, as long as the list stays within platz records.
Aktualisierung aktualisierung(const std::vector<Datensatz>& eigene,
                              const std::vector<Datensatz>& mitgeliefert,
                              const std::vector<std::vector<Datensatz>>& fruehere, int grundlage,
                              int platz = Datensaetze::Zeilen);

} // namespace data
