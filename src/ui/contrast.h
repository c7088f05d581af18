#pragma once

#include <QColor>
#include <QList>
#include <QRgb>

namespace ui {

// Small text reads where it stands at least 4.5 : 1 against its ground (WCAG's level AA).
constexpr double kReadable = 4.5;
// What the binding aims at for a text's colour: a little more, as the thin strokes of a small
// face cover few pixels wholly, and the pixels they cover in part come out paler.
constexpr double kAimed = 5.0;
// A drawn sign that is no text, as the verdict's face, reads at 3 : 1 (WCAG's non-text
// contrast); its broad strokes need little more.
constexpr double kGraphic = 3.0;
constexpr double kGraphicAimed = 3.3;

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two colours.
double luminance(QRgb colour);
double contrast(QRgb a, QRgb b);
// The lowest ratio of the ink against any of the grounds.
double leastContrast(QRgb ink, const QList<QRgb>& grounds);

// The colour as drawn on these grounds: the wanted one where it reads on all of them,
// otherwise the one of its hue and saturation, lighter or darker, that reads and is nearest
// to it; where none reads on every ground, the one that comes closest. A red hint stays red:
// darker on a light window, lighter on a dark one.
QColor readableOn(QColor wanted, const QList<QRgb>& grounds, double ratio = kAimed);

} // namespace ui
