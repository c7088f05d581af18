#include "app/bild.h"

#include <QImageReader>

namespace app {

QImage bildLaden(const QString& pfad) {
    QImageReader reader(pfad);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace app
