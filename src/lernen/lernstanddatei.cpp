#include "lernen/lernstanddatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lernen {

Lernstanddatei::Lernstanddatei(QString ordner) : ordner_(std::move(ordner)) {}

QString Lernstanddatei::pfad() const {
    return ordner_.isEmpty() ? QString() : ordner_ + QStringLiteral("/lernstand.txt");
}

Lernstanddatei::Ergebnis Lernstanddatei::lesen(Lernstand& stand) {
    stand = Lernstand();
    beiseite_.clear();
    fehler_.clear();
    const QString datei = pfad();
    if (datei.isEmpty())
        return Ergebnis::Neu;
    const QFileInfo info(datei);
    if (!info.exists() && !info.isSymLink())
        return Ergebnis::Neu;

    QFile f(datei);
    QByteArray bytes;
    bool gelesen = false;
    if (info.isFile() && info.size() <= GroessteDatei && f.open(QIODevice::ReadOnly)) {
        bytes = f.read(GroessteDatei + 1);
        gelesen = f.error() == QFile::NoError && bytes.size() <= GroessteDatei;
        f.close();
    }
    if (gelesen) {
        Lernstand neu;
        switch (neu.ausText(bytes)) {
        case Lernstand::Gelesen::Gut:
            stand = std::move(neu);
            return Ergebnis::Gelesen;
        case Lernstand::Gelesen::Neuer:
            return Ergebnis::Neuer;
        case Lernstand::Gelesen::Beschaedigt:
            break;
        }
    }
    // Kept beside under a free name; the state starts afresh in the file's place.
    QFile damaged(datei);
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? QStringLiteral("lernstand (beschädigt).txt")
                                    : QStringLiteral("lernstand (beschädigt %1).txt").arg(n);
        const QString ziel = ordner_ + u'/' + name;
        if (QFileInfo::exists(ziel) || QFileInfo(ziel).isSymLink())
            continue;
        if (damaged.rename(ziel)) {
            beiseite_ = ziel;
            return Ergebnis::Beiseite;
        }
        break;
    }
    fehler_ = damaged.errorString();
    return Ergebnis::NichtLesbar;
}

bool Lernstanddatei::schreiben(const Lernstand& stand) {
    fehler_.clear();
    const QString datei = pfad();
    if (datei.isEmpty()) {
        fehler_ = QStringLiteral("Es gibt keinen Ordner für Programmdaten.");
        return false;
    }
    if (!QDir().mkpath(ordner_)) {
        fehler_ = QStringLiteral("Der Ordner '%1' kann nicht angelegt werden.")
                      .arg(QDir::toNativeSeparators(ordner_));
        return false;
    }
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly)) {
        fehler_ = f.errorString();
        return false;
    }
    const QByteArray text = stand.alsText();
    if (f.write(text) != text.size() || !f.commit()) {
        fehler_ = f.errorString();
        return false;
    }
    return true;
}

} // namespace lernen
