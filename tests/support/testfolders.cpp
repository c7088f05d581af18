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

QByteArray recordLine(const char* continent, const char* country, const char* capital) {
    QByteArray line = QByteArray(continent) + '\t' + country + '\t' + capital;
    for (int field = 3; field < 14; ++field)
        line += '\t';
    return line;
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
