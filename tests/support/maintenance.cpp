#include "maintenance.h"

#include <QLocale>

const QList<QByteArray> kMaintenanceRecords = {
    record({"AF", "Ägypten", "Kairo", "Arabisch", "Präsidialrepublik", "1001450", "116538258",
            "2024", "395926075163", "2023", "Ägyptisches Pfund", "+2", "+2"},
           true),
    record({"AS", "Japan", "Tokio", "Japanisch", "Monarchie", "377975", "123975371", "2024"}, true),
    record({"EU", "Deutschland", "Berlin", "Deutsch", "Republik", "357021", "83516593", "2024"},
           true),
    record({"EU", "Frankreich", "Paris", "Französisch", "Republik", "643801"}, true),
    record({"EU", "Monaco", "Monaco", "Französisch", "Monarchie", "2,02", "38367", "2024"}, true),
    record({"SA", "Peru", "Lima", "Spanisch", "Republik", "1285216"}, true),
};

Maintenance::Maintenance(const QList<QByteArray>& records, const QByteArray& userList)
    : StartedProgram(listFile(records)) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!userList.isNull())
        folders.writeUser(userList);
    start();
}

QStringList Maintenance::fileLines() {
    const QString text = QString::fromLatin1(userFile());
    QStringList lines = text.split(u'\r');
    if (!lines.isEmpty() && lines.last() == u"\n")
        lines.removeLast();
    else if (!lines.isEmpty())
        lines.last().chop(1); // the LF of the final CR LF
    return lines;
}

QStringList Maintenance::countries() {
    QStringList names;
    for (const QString& l : fileLines())
        names << l.section(u'\t', 1, 1);
    return names;
}
