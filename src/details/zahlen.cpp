#include "details/zahlen.h"

#include <QLocale>
#include <cmath>

namespace details::zahlen {

namespace {
constexpr double kFlaecheBRD = 357021;
} // namespace

std::optional<double> lesen(const QString& text) {
    bool ok = false;
    const double wert = QLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

QString ganz(double wert) {
    return QLocale().toString(std::round(wert), 'f', 0);
}

QString zweiStellen(double wert) {
    return QLocale().toString(std::round(wert * 100) / 100, 'f', 2);
}

QString schlicht(double wert) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(wert, 'f', 2);
    const QString komma = locale.decimalPoint();
    if (text.contains(komma)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(komma))
            text.chop(komma.size());
    }
    return text;
}

QString vergleichBRD(double flaeche) {
    const double wert = std::floor(flaeche / kFlaecheBRD * 10000 + 0.5) / 100;
    return schlicht(wert) + QStringLiteral(" % der Größe der BRD");
}

} // namespace details::zahlen
