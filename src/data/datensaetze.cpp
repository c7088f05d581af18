#include "data/datensaetze.h"

#include <algorithm>
#include <utility>

namespace data {

namespace {
int begrenzt(int letzteZeile) {
    return std::clamp(letzteZeile, 0, Datensaetze::LetzteZeile);
}
} // namespace

void Datensaetze::leeren() {
    for (auto& zeile : zellen_)
        for (auto& zelle : zeile)
            zelle.resize(0);
}

int Datensaetze::einlesen(QStringView text) {
    int zeilen = 0;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype ende = pos;
        while (ende < n && text[ende] != u'\r')
            ++ende;
        if (zeilen < Zeilen) {
            auto& zeile = zellen_[size_t(zeilen)];
            int feld = 0;
            qsizetype anfang = pos;
            for (qsizetype i = pos; i <= ende && feld < Felder; ++i) {
                if (i == ende || text[i] == u'\t') {
                    zeile[size_t(feld)].append(text.sliced(anfang, i - anfang));
                    ++feld;
                    anfang = i + 1;
                }
            }
        }
        ++zeilen;
        pos = ende + 1;
        if (ende < n && pos < n && text[pos] == u'\n')
            ++pos;
    }
    return zeilen;
}

QString Datensaetze::listenText(int letzteZeile) const {
    letzteZeile = begrenzt(letzteZeile);
    qsizetype laenge = 0;
    for (int z = 0; z <= letzteZeile; ++z)
        for (const auto& zelle : zellen_[size_t(z)])
            laenge += zelle.size() + 1;
    QString text;
    text.reserve(laenge);
    for (int z = 0; z <= letzteZeile; ++z) {
        if (z > 0)
            text += u'\r';
        const auto& zeile = zellen_[size_t(z)];
        for (int f = 0; f < Felder; ++f) {
            if (f > 0)
                text += u'\t';
            text += zeile[size_t(f)];
        }
    }
    return text;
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
    letzteZeile = begrenzt(letzteZeile);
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
    const int m = begrenzt(letzteZeile);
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
