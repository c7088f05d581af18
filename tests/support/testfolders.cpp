#include "testfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestFolders::TestFolders() {
    QDir().mkpath(program());
    QDir().mkpath(documents());
}

void TestFolders::write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

QByteArray TestFolders::read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray record(QStringList fields, bool sortKey) {
    while (fields.size() < 13)
        fields << QString();
    if (sortKey && fields.size() == 13)
        fields << QString(fields[1])
                      .replace(u'Ä', u'A')
                      .replace(u'Ö', u'O')
                      .replace(u'Ü', u'U')
                      .replace(u'ä', u'a')
                      .replace(u'ö', u'o')
                      .replace(u'ü', u'u')
                      .replace(u'ß', u's');
    while (fields.size() < 14)
        fields << QString();
    return fields.join(u'\t').toLatin1();
}

QByteArray listFile(const QList<QByteArray>& lines) {
    QByteArray out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += '\r';
        out += lines[i];
    }
    return out + "\r\n";
}
