#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace data::windows1252 {

// Every byte reads as exactly one character; the five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same number, so that
// any file reads and writes back byte for byte.
QString decode(QByteArrayView bytes);

// The bytes of the text, or, when a character has no byte, an empty result and the position
// of the first such character in *badPosition (-1 when everything fitted).
QByteArray encode(QStringView text, qsizetype* badPosition);

bool canEncode(QChar c);

// The character at pos for a message, as a screen reader can read it out: itself, as 'Ł'; a
// character that shows nothing (a blank, a control or formatting character) by its code
// point, as U+200B.
QString characterName(QStringView text, qsizetype pos);

} // namespace data::windows1252
