#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>

namespace data {

// Fields of a record, in the order of the list file.
enum Feld {
    Kontinent,
    Staat,
    Hauptstadt,
    Amtssprache,
    Staatsform,
    Groesse,
    Einwohner,
    JahrBZ,
    BIP,
    JahrBIP,
    Waehrung,
    ZeitVon,
    ZeitBis,
    Sortierschluessel,
};

// The lines of a list text, one after the other, each without its end. A list ends its lines
// with CR, taking CR LF as one end, and an LF elsewhere is a character of its field; only a text
// without any CR, as editors on Linux write a list, ends its lines with LF. The text after the
// last line end is a line of its own when it is not empty.
class ListenZeilen {
public:
    explicit ListenZeilen(QStringView text)
        : text_(text), ende_(text.contains(u'\r') ? u'\r' : u'\n') {}
    // The next line into zeile; false when the text holds no more.
    bool naechste(QStringView& zeile);

private:
    QStringView text_;
    char16_t ende_;
    qsizetype pos_ = 0;
};

// The record table: 251 rows of 14 text cells, stored exactly as read or typed. Which rows
// are records is told by the markers the main window keeps (lines read, last row with a
// continent); the table itself never grows or shrinks.
class Datensaetze {
public:
    static constexpr int Zeilen = 251;
    static constexpr int Felder = 14;
    static constexpr int LetzteZeile = Zeilen - 1;
    // A row of the table for a scroll position or a marker, which may lie outside it.
    static int zeile(int position) { return std::clamp(position, 0, LetzteZeile); }

    QString& operator()(int zeile, int feld) { return zellen_[size_t(zeile)][size_t(feld)]; }
    const QString& operator()(int zeile, int feld) const {
        return zellen_[size_t(zeile)][size_t(feld)];
    }

    // All 14 fields of one row copied into another.
    void kopiereZeile(int von, int nach) { zellen_[size_t(nach)] = zellen_[size_t(von)]; }

    // Every cell empty, from the given row on. The cells keep their memory for the next reading.
    void leeren(int abZeile = 0);

    // What a reading found that the table cannot keep: lines beyond the table that held any
    // text, and lines with text in fields beyond the last.
    struct Ueberschuss {
        int jenseits = 0;
        int mitZusatzfeldern = 0;
    };
    // Reads a list text line by line (ListenZeilen) into rows 0 up, in place of what the table
    // held: TAB starts the next field; what lies beyond field 13 or row 250 is dropped, and
    // every cell the text does not reach is empty.
    // Returns the number of lines, counted whether or not they fitted.
    int einlesen(QStringView text, Ueberschuss* ueberschuss = nullptr);

    // Rows 0 to letzteZeile as the list file holds them: 14 fields joined by TAB, the rows
    // joined by CR, without a line end after the last.
    QString listenText(int letzteZeile) const;
    // Whether reading the list text of rows 0 to letzteZeile (with its CR LF) back gives
    // exactly those rows: no cell holds a TAB or a CR that would split it, nor an LF that
    // could join a line end.
    static bool liestSichZurueck(int letzteZeile, QStringView listenText);

    // The first cell of rows 0 to letzteZeile, sort keys aside, holding a character that the list
    // file cannot hold: its row, field and position in the cell; row -1 when every cell can be
    // saved.
    struct Zelle {
        int zeile = -1;
        int feld = 0;
        qsizetype position = 0;
    };
    Zelle nichtSpeicherbar(int letzteZeile) const;

    // The sort key of a country name: the name with Ä Ö Ü ä ö ü folded to their base letter
    // and ß to a single s, nothing else changed.
    static QString sortierschluessel(QStringView staat);
    void setzeSortierschluessel(int letzteZeile);

    // Rows 0 to letzteZeile by continent code, then by sort key: two exchange passes,
    // ordinal comparison, rows swapped only when the first is strictly greater.
    void sortiere(int letzteZeile);

    // Ordinal order by Unicode code point.
    static int vergleiche(QStringView a, QStringView b);

private:
    using Zeile = std::array<QString, Felder>;
    std::array<Zeile, Zeilen> zellen_;
};

} // namespace data
