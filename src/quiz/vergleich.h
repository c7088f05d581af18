#pragma once

#include <QString>

namespace quiz {

// Whether a typed answer says what the list holds: letter case aside, as the user's locale
// folds it, and a letter typed decomposed ("O" and a combining diaeresis, as some input methods
// send it) the same as its composed form.
bool gleicheAntwort(const QString& eingabe, const QString& erwartet);

} // namespace quiz
