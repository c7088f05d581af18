#include "lernen/runde.h"

#include <algorithm>
#include <vector>

namespace lernen {

Runde::Runde(const QStringList& laender, const Lernstand& stand, Schema schema, QDate heute,
             std::function<double()> zufall)
    : schema_(schema), zufall_(std::move(zufall)) {
    struct Eintrag {
        QString land;
        int rang;
        QDate faellig;
    };
    std::vector<Eintrag> eintraege;
    std::set<QString> schon;
    for (const QString& land : laender) {
        if (land.isEmpty() || !schon.insert(land).second)
            continue;
        const Karte k = stand.karte(schema, land);
        int rang;
        if (Lernstand::faellig(k, heute))
            rang = k.fach == 1 ? 0 : 1;
        else if (k.fach == 0)
            rang = 2;
        else
            rang = 3;
        eintraege.push_back({land, rang, rang == 3 ? k.faellig : QDate()});
    }
    // At random within a rank: shuffled first, then sorted without disturbing equal places.
    for (size_t i = eintraege.size(); i > 1; --i) {
        const size_t j = std::min(i - 1, size_t(double(i) * zufall_()));
        std::swap(eintraege[i - 1], eintraege[j]);
    }
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
        if (a.rang != b.rang)
            return a.rang < b.rang;
        return a.faellig < b.faellig;
    });
    for (const Eintrag& e : eintraege)
        warteschlange_.push_back(e.land);
    anzahl_ = int(warteschlange_.size());
}

QString Runde::naechste() {
    if (offen_)
        return aktuelle_;
    if (warteschlange_.empty()) {
        aktuelle_.clear();
        return {};
    }
    aktuelle_ = warteschlange_.front();
    warteschlange_.pop_front();
    offen_ = true;
    return aktuelle_;
}

void Runde::richtig() {
    if (!offen_)
        return;
    if (ersteFrage())
        ++ersteRichtig_;
    gefragt_.insert(aktuelle_);
    ++geschafft_;
    offen_ = false;
}

void Runde::falsch() {
    if (!offen_)
        return;
    offen_ = false;
    gefragt_.insert(aktuelle_);
    if (!verfehlt_.contains(aktuelle_))
        verfehlt_ << aktuelle_;
    // Back after 1 to 4 other questions, as far as there are others.
    const size_t andere = std::min<size_t>(4, warteschlange_.size());
    const size_t nach =
        andere == 0 ? 0 : 1 + std::min(andere - 1, size_t(double(andere) * zufall_()));
    warteschlange_.insert(warteschlange_.begin() + std::ptrdiff_t(nach), aktuelle_);
}

} // namespace lernen
