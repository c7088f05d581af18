#pragma once

#include <QString>
#include <optional>

namespace details::zahlen {

// A figure from the list, read with the user's locale, thousands separators accepted; none
// when the text is not a number.
std::optional<double> lesen(const QString& text);

// "##,##0": a whole number with the locale's thousands separator; a half goes up.
QString ganz(double wert);
// "##,##0.00": grouped, with exactly two decimals.
QString zweiStellen(double wert);
// A plain number as the locale writes it: no grouping, at most two decimals, no trailing zeros.
QString schlicht(double wert);

// The area as a share of Germany's 357021 km²: "11,56 % der Größe der BRD".
QString vergleichBRD(double flaeche);

} // namespace details::zahlen
