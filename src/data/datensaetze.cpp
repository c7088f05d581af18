#include "data/datensaetze.h"

#include "data/windows1252.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace data {

bool ListenZeilen::naechste(QStringView& zeile) {
    const qsizetype n = text_.size();
    if (pos_ >= n)
        return false;
    qsizetype ende = text_.indexOf(ende_, pos_);
    if (ende < 0)
        ende = n;
    zeile = text_.sliced(pos_, ende - pos_);
    pos_ = ende + 1;
    if (ende_ == u'\r' && pos_ < n && text_[pos_] == u'\n')
        ++pos_;
    return true;
}

void Datensaetze::leeren(int abZeile) {
    for (size_t z = size_t(std::max(abZeile, 0)); z < zellen_.size(); ++z)
        for (auto& zelle : zellen_[z])
            zelle.resize(0);
}

int Datensaetze::einlesen(QStringView text, Ueberschuss* ueberschuss) {
    // Each cell is written over in place, so that it keeps its memory from one reading to the
    // next; a cell that the text leaves out is emptied.
    auto setze = [](QString& zelle, QStringView wert) {
        zelle.resize(wert.size());
        std::copy(wert.begin(), wert.end(), zelle.data());
    };
    int zeilen = 0;
    Ueberschuss rest;
    ListenZeilen lines(text);
    QStringView inhalt;
    while (lines.naechste(inhalt)) {
        if (zeilen < Zeilen) {
            auto& zeile = zellen_[size_t(zeilen)];
            qsizetype anfang = 0;
            int feld = 0;
            while (feld < Felder) {
                qsizetype tab = inhalt.indexOf(u'\t', anfang);
                if (tab < 0)
                    tab = inhalt.size();
                setze(zeile[size_t(feld++)], inhalt.sliced(anfang, tab - anfang));
                if (tab == inhalt.size()) {
                    anfang = tab;
                    break;
                }
                anfang = tab + 1;
            }
            for (; feld < Felder; ++feld)
                zeile[size_t(feld)].resize(0);
            // Fields beyond the last have no place in the table; empty ones lose nothing.
            for (qsizetype i = anfang; i < inhalt.size(); ++i) {
                if (inhalt[i] != u'\t') {
                    ++rest.mitZusatzfeldern;
                    break;
                }
            }
        } else if (!inhalt.isEmpty()) {
            ++rest.jenseits;
        }
        ++zeilen;
    }
    leeren(zeilen);
    if (ueberschuss)
        *ueberschuss = rest;
    return zeilen;
}

QString Datensaetze::listenText(int letzteZeile) const {
    letzteZeile = zeile(letzteZeile);
    qsizetype laenge = 0;
    for (int z = 0; z <= letzteZeile; ++z)
        for (const auto& zelle : zellen_[size_t(z)])
            laenge += zelle.size() + 1;
    QString text(laenge - 1, Qt::Uninitialized);
    QChar* out = text.data();
    for (int z = 0; z <= letzteZeile; ++z) {
        if (z > 0)
            *out++ = u'\r';
        const auto& zeile = zellen_[size_t(z)];
        for (int f = 0; f < Felder; ++f) {
            if (f > 0)
                *out++ = u'\t';
            const QString& zelle = zeile[size_t(f)];
            out = std::copy(zelle.cbegin(), zelle.cend(), out);
        }
    }
    return text;
}

bool Datensaetze::liestSichZurueck(int letzteZeile, QStringView listenText) {
    qsizetype tabs = 0;
    qsizetype crs = 0;
    qsizetype lfs = 0;
    const char16_t* p = listenText.utf16();
    for (qsizetype i = 0, n = listenText.size(); i < n; ++i) {
        tabs += p[i] == u'\t';
        crs += p[i] == u'\r';
        lfs += p[i] == u'\n';
    }
    const qsizetype zeilen = zeile(letzteZeile) + 1;
    return tabs == (Felder - 1) * zeilen && crs == zeilen && lfs == 1 &&
           listenText.endsWith(u"\r\n");
}

Datensaetze::Zelle Datensaetze::nichtSpeicherbar(int letzteZeile) const {
    letzteZeile = zeile(letzteZeile);
    // The sort key is not looked at: every save derives it afresh from the country name.
    for (int z = 0; z <= letzteZeile; ++z) {
        for (int f = 0; f < Sortierschluessel; ++f) {
            const QString& zelle = zellen_[size_t(z)][size_t(f)];
            for (qsizetype i = 0; i < zelle.size(); ++i)
                if (!windows1252::canEncode(zelle[i]))
                    return {z, f, i};
        }
    }
    return {};
}

QString Datensaetze::sortierschluessel(QStringView staat) {
    QString key(staat.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (QChar c : staat) {
        switch (c.unicode()) {
        case u'Ä':
            c = u'A';
            break;
        case u'ä':
            c = u'a';
            break;
        case u'Ü':
            c = u'U';
            break;
        case u'ü':
            c = u'u';
            break;
        case u'Ö':
            c = u'O';
            break;
        case u'ö':
            c = u'o';
            break;
        case u'ß':
            c = u's';
            break;
        default:
            break;
        }
        *out++ = c;
    }
    return key;
}

void Datensaetze::setzeSortierschluessel(int letzteZeile) {
    letzteZeile = zeile(letzteZeile);
    for (int z = 0; z <= letzteZeile; ++z)
        (*this)(z, Sortierschluessel) = sortierschluessel((*this)(z, Staat));
}

int Datensaetze::vergleiche(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // UTF-16 units order like code points except that surrogates (above U+FFFF) must
        // come after everything from U+E000 up.
        const bool sx = QChar::isSurrogate(x);
        const bool sy = QChar::isSurrogate(y);
        if (sx != sy && (x >= 0xE000 || y >= 0xE000))
            return sx ? 1 : -1;
        return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void Datensaetze::sortiere(int letzteZeile) {
    const int m = zeile(letzteZeile);
    auto vor = [this](int a, int b) {
        const int k = vergleiche((*this)(a, Kontinent), (*this)(b, Kontinent));
        return k != 0
                   ? k < 0
                   : vergleiche((*this)(a, Sortierschluessel), (*this)(b, Sortierschluessel)) < 0;
    };
    // When no two records share continent and key, the two exchange passes below can end in
    // one order only, the sorted one, which a quick sort of the row numbers finds as well.
    std::vector<int> reihe(size_t(m) + 1);
    std::iota(reihe.begin(), reihe.end(), 0);
    std::sort(reihe.begin(), reihe.end(), vor);
    bool eindeutig = true;
    for (size_t i = 1; i < reihe.size() && eindeutig; ++i)
        eindeutig = vor(reihe[i - 1], reihe[i]);
    if (eindeutig) {
        std::array<Zeile, Zeilen> sortiert;
        for (size_t i = 0; i < reihe.size(); ++i)
            sortiert[i] = std::move(zellen_[size_t(reihe[i])]);
        for (size_t i = 0; i < reihe.size(); ++i)
            zellen_[i] = std::move(sortiert[i]);
        return;
    }
    // Equal records end up in the order that exactly these loops give.
    auto groesser = [this](int a, int b, int feld) {
        return vergleiche((*this)(a, feld), (*this)(b, feld)) > 0;
    };
    for (int a = 0; a < m; ++a)
        for (int b = a + 1; b <= m; ++b)
            if (groesser(a, b, Kontinent))
                std::swap(zellen_[size_t(a)], zellen_[size_t(b)]);
    for (int a = 0; a < m; ++a)
        for (int b = a + 1; b <= m; ++b)
            if ((*this)(a, Kontinent) == (*this)(b, Kontinent) && groesser(a, b, Sortierschluessel))
                std::swap(zellen_[size_t(a)], zellen_[size_t(b)]);
}

} // namespace data
