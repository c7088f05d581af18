#include "quiz/vergleich.h"

#include <QLocale>

namespace quiz {

bool gleicheAntwort(const QString& eingabe, const QString& erwartet) {
    const QLocale locale;
    return locale.toLower(eingabe.normalized(QString::NormalizationForm_C)) ==
           locale.toLower(erwartet.normalized(QString::NormalizationForm_C));
}

} // namespace quiz
