#include "ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

double luminance(QRgb colour) {
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double leastContrast(QRgb ink, const QList<QRgb>& grounds) {
    double least = 21;
    for (QRgb g : grounds)
        least = std::min(least, contrast(ink, g));
    return least;
}

QColor readableOn(QColor wanted, const QList<QRgb>& grounds, double ratio) {
    if (grounds.isEmpty() || leastContrast(wanted.rgb(), grounds) >= ratio)
        return wanted;
    const QColor hsl = wanted.toHsl();
    const int hue = hsl.hslHue();
    const int saturation = hsl.hslSaturation();
    const int lightness = hsl.lightness();
    // A grey has no hue to keep: black or white, whichever stands out more.
    if (saturation == 0) {
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        return leastContrast(black.rgb(), grounds) >= leastContrast(white.rgb(), grounds) ? black
                                                                                          : white;
    }
    // Out from the wanted lightness in both directions, one step at a time: the first shade
    // that reads is the nearest. Black and white lie at the ends, so the best is always seen.
    QColor best = wanted;
    double bestRatio = leastContrast(wanted.rgb(), grounds);
    for (int step = 1; step <= 255; ++step) {
        for (int l : {lightness - step, lightness + step}) {
            if (l < 0 || l > 255)
                continue;
            const QColor shade = QColor::fromHsl(hue, saturation, l).toRgb();
            const double r = leastContrast(shade.rgb(), grounds);
            if (r >= ratio)
                return shade;
            if (r > bestRatio) {
                best = shade;
                bestRatio = r;
            }
        }
    }
    return best;
}

} // namespace ui
