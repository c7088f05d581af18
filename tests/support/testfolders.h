#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program folder and a documents folder in a fresh temporary folder, so that no test
// touches the real home.
class TestFolders {
public:
    TestFolders();
    bool isValid() const { return root_.isValid(); }
    QString program() const { return root_.path() + QStringLiteral("/program"); }
    QString documents() const { return root_.path() + QStringLiteral("/home/Dokumente"); }
    QString path(const QString& relative) const { return root_.path() + u'/' + relative; }

    QString shippedList() const { return program() + QStringLiteral("/Liste.llf"); }
    QString userList() const { return documents() + QStringLiteral("/MyListe.llf"); }

    void writeShipped(const QByteArray& bytes) const { write(shippedList(), bytes); }
    void writeUser(const QByteArray& bytes) const { write(userList(), bytes); }
    static void write(const QString& path, const QByteArray& bytes);
    static QByteArray read(const QString& path);

private:
    QTemporaryDir root_;
};

// A record line of the list file: the fields given, the others empty, in the list's 8-bit
// text. With sortKey, the 14th field is the sort key, the country with its umlauts folded.
QByteArray record(QStringList fields, bool sortKey = false);
// The same from Latin-1 text (umlauts as single bytes), for continent, country and capital.
inline QByteArray recordLine(const char* continent, const QByteArray& country,
                             const char* capital) {
    return record({QString::fromLatin1(continent), QString::fromLatin1(country),
                   QString::fromLatin1(capital)});
}
// Lines joined by CR and ended by CR LF, as the program writes them.
QByteArray listFile(const QList<QByteArray>& lines);
