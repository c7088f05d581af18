#pragma once

#include <QImage>
#include <QString>

namespace app {

// A picture from disk, or a null image when the file is missing or no picture.
QImage bildLaden(const QString& pfad);

} // namespace app
