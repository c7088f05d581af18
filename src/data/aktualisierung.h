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

// What bringing the user's list up to date with the shipped one would change.
struct Aktualisierung {
    // A record of the user's list that the user never changed and the shipped list holds newer.
    struct Aenderung {
        int zeile = 0; // in the user's records
        Datensatz alt;
        Datensatz neu;
        // The fields that change, in the order of the record.
        std::vector<int> felder;
    };
    std::vector<Aenderung> aenderungen;
    // The shipped records of countries that no earlier shipped list held and the user's list
    // lacks, in the shipped list's order, as many as the table has room for.
    std::vector<Datensatz> zugaenge;
    // Such countries beyond the table's room.
    int ohnePlatz = 0;
    // The user's records, the changed ones in their new form, followed by the additions.
    std::vector<Datensatz> liste;

    bool nichts() const { return aenderungen.empty() && zugaenge.empty(); }
};

// Compares the user's records with the shipped list and the records of every earlier shipped
// list. A user's record is never changed by the user when it equals an earlier shipped record;
// such a record that differs from the shipped record of its country is replaced by it. Every
// other record stays as it is: records the user edited or added, and those of countries the
// shipped list no longer holds. A country that an earlier shipped list held and the user's list
// lacks was deleted by the user and stays deleted; one that no earlier shipped list held is
// added, as long as the list stays within platz records.
Aktualisierung aktualisierung(const std::vector<Datensatz>& eigene,
                              const std::vector<Datensatz>& mitgeliefert,
                              const std::vector<Datensatz>& frueher,
                              int platz = Datensaetze::Zeilen);

} // namespace data
