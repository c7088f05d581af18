#pragma once

#include <QString>

namespace quiz {

// Whether a typed answer is the expected one: both lower-cased by the rules of the user's
// locale (umlauts included) and then compared exactly; blanks, hyphens, accents and "ß" must
// match. The quiz and the learning round judge by this alone.
bool richtig(const QString& antwort, const QString& erwartet);

} // namespace quiz
