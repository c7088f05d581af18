#pragma once

#include "lernen/lernstand.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <set>

namespace lernen {

// One learning round: every country given is asked until it is answered right once. A miss
// (a wrong answer or "Lösen") brings the country back after 1 to 4 other questions, at once
// when no other is left. The round starts with the countries that are due (the missed ones
// first), then those never asked, then the rest, earliest due first; at random within a rank.
class Runde {
public:
    // zufall gives values r with 0 <= r < 1.
    Runde(const QStringList& laender, const Lernstand& stand, Schema schema, QDate heute,
          std::function<double()> zufall);

    Schema schema() const { return schema_; }
    int anzahl() const { return anzahl_; }
    // Answered right in this round.
    int geschafft() const { return geschafft_; }
    bool fertig() const { return geschafft_ == anzahl_; }

    // The next country to ask, which stays the current one until it is judged; empty when the
    // round is done.
    QString naechste();
    const QString& aktuelle() const { return aktuelle_; }
    // The current country is asked and not yet judged.
    bool offen() const { return offen_; }
    // Whether the current country is asked for the first time in this round.
    bool ersteFrage() const { return !gefragt_.contains(aktuelle_); }

    // The current country answered right, or missed. Each ask is judged once: "Lösen" after a
    // wrong answer changes nothing more.
    void richtig();
    void falsch();

    // Right at the first ask of this round.
    int ersteRichtig() const { return ersteRichtig_; }
    // Missed in this round, in the order first missed.
    const QStringList& verfehlt() const { return verfehlt_; }
    // The countries still to be asked, the next first.
    const std::deque<QString>& warteschlange() const { return warteschlange_; }

private:
    Schema schema_;
    std::function<double()> zufall_;
    std::deque<QString> warteschlange_;
    std::set<QString> gefragt_;
    QString aktuelle_;
    bool offen_ = false;
    int anzahl_ = 0;
    int geschafft_ = 0;
    int ersteRichtig_ = 0;
    QStringList verfehlt_;
};

} // namespace lernen
