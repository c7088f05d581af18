#include "data/listendatei.h"

#include "data/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace data {

namespace {
QString grund(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("Es fehlt die Berechtigung dazu.");
    case QFileDevice::ResourceError:
        return QStringLiteral("Auf dem Datenträger ist nicht genug Platz.");
    case QFileDevice::OpenError:
        return QStringLiteral("Die Datei ließ sich nicht öffnen.");
    case QFileDevice::ReadError:
        return QStringLiteral("Beim Lesen ist ein Fehler aufgetreten.");
    case QFileDevice::WriteError:
        return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
    case QFileDevice::RenameError:
        return QStringLiteral("Die neue Fassung konnte nicht an die Stelle der alten treten.");
    default:
        return QStringLiteral("Ein Fehler des Dateisystems ist aufgetreten.");
    }
}

QString zeichenName(QStringView text, qsizetype pos) {
    const char32_t cp = QChar::isHighSurrogate(text[pos].unicode()) && pos + 1 < text.size()
                            ? QChar::surrogateToUcs4(text[pos], text[pos + 1])
                            : text[pos].unicode();
    const QString zeichen = QString::fromUcs4(&cp, 1);
    return QStringLiteral("'%1' (U+%2)")
        .arg(zeichen, QString::number(uint(cp), 16).toUpper().rightJustified(4, u'0'));
}
} // namespace

ListenDatei::Lesen ListenDatei::lesen(QString& text) {
    fehler_.clear();
    QFile file(pfad_);
    if (!file.exists())
        return Lesen::Fehlt;
    if (QFileInfo(pfad_).isDir()) {
        fehler_ = QStringLiteral("An ihrer Stelle steht ein Ordner.");
        return Lesen::Unlesbar;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fehler_ = QFileInfo(pfad_).isReadable() ? grund(file.error())
                                                : QStringLiteral("Es fehlt die Berechtigung dazu.");
        return Lesen::Unlesbar;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fehler_ = grund(QFileDevice::ReadError);
        return Lesen::Unlesbar;
    }
    text = windows1252::decode(bytes);
    return Lesen::Gelesen;
}

bool ListenDatei::schreiben(const QString& text) {
    fehler_.clear();
    qsizetype falsch = -1;
    const QByteArray bytes = windows1252::encode(text, &falsch);
    if (falsch >= 0) {
        fehler_ = QStringLiteral("Das Zeichen %1 lässt sich in der Liste nicht speichern.")
                      .arg(zeichenName(text, falsch));
        return false;
    }
    const QFileInfo info(pfad_);
    const QString ordner = info.absolutePath();
    if (!QFileInfo(ordner).isDir() && !QDir().mkpath(ordner)) {
        fehler_ = QStringLiteral("Der Ordner '%1' fehlt und ließ sich nicht anlegen.")
                      .arg(QDir::toNativeSeparators(ordner));
        return false;
    }
    if (info.isDir()) {
        fehler_ = QStringLiteral("An ihrer Stelle steht ein Ordner.");
        return false;
    }
    // A file the user marked read-only stays untouched, even where the folder would allow
    // replacing it.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFile::WriteOwner))) {
        fehler_ = QStringLiteral("Die Datei ist schreibgeschützt.");
        return false;
    }
    if (!QFileInfo(ordner).isWritable()) {
        fehler_ = QStringLiteral("Im Ordner '%1' darf nicht geschrieben werden.")
                      .arg(QDir::toNativeSeparators(ordner));
        return false;
    }
    QSaveFile file(pfad_);
    if (!file.open(QIODevice::WriteOnly)) {
        fehler_ = grund(file.error());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        fehler_ = grund(file.error());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        fehler_ = grund(file.error());
        return false;
    }
    return true;
}

} // namespace data
