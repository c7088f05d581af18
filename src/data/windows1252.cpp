#include "data/windows1252.h"

#include <array>

namespace data::windows1252 {

namespace {
// 0x80 to 0x9F; the rest of the byte range is the same number as the character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

int byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return int(0x80 + i);
    return -1;
}
} // namespace

QString decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *dst++ = (u >= 0x80 && u < 0xA0) ? kHigh[u - 0x80] : char16_t(u);
    }
    return out;
}

QByteArray encode(QStringView text, qsizetype* badPosition) {
    const qsizetype n = text.size();
    const char16_t* src = text.utf16();
    QByteArray out(n, Qt::Uninitialized);
    char* dst = out.data();
    // Most text is made of characters that are their own byte: one pass, no look-up.
    bool plain = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        plain &= (c < 0x80) | ((c >= 0xA0) & (c <= 0xFF));
        dst[i] = char(c);
    }
    if (!plain) {
        for (qsizetype i = 0; i < n; ++i) {
            const int b = byteOf(src[i]);
            if (b < 0) {
                if (badPosition)
                    *badPosition = i;
                return {};
            }
            dst[i] = char(b);
        }
    }
    if (badPosition)
        *badPosition = -1;
    return out;
}

bool canEncode(QChar c) {
    return byteOf(c.unicode()) >= 0;
}

QString characterName(QStringView text, qsizetype pos) {
    const char32_t cp = QChar::isHighSurrogate(text[pos].unicode()) && pos + 1 < text.size()
                            ? QChar::surrogateToUcs4(text[pos], text[pos + 1])
                            : text[pos].unicode();
    if (QChar::isPrint(cp) && !QChar::isSpace(cp))
        return QStringLiteral("'%1'").arg(QString::fromUcs4(&cp, 1));
    return QStringLiteral("U+%1").arg(
        QString::number(uint(cp), 16).toUpper().rightJustified(4, u'0'));
}

} // namespace data::windows1252
