#pragma once

#include "startedprogram.h"

// Six records of four continents, sorted and with their sort keys, the first with every field.
extern const QList<QByteArray> kMaintenanceRecords;

// The program started for keeping its list, in a German locale.
struct Maintenance : StartedProgram {
    // With a user list, that list is read instead of the records.
    explicit Maintenance(const QList<QByteArray>& records = kMaintenanceRecords,
                         const QByteArray& userList = {});
    app::Main& m() { return *main; }
    details::Infos& infos() { return main->infos().get(); }
    // The lines of the list the program wrote, without their line ends.
    QStringList fileLines();
    // The countries of those lines, in their order.
    QStringList countries();
    // A record box by name, in the main window or in the details, and the hint that names
    // a character refused there.
    static bool inMain(const QString& name) { return name == u"staat" || name == u"city"; }
    screen::Control& box(const QString& name) {
        return inMain(name) ? *m().control(name) : *infos().control(name);
    }
    screen::Control& hintFor(const QString& name) {
        return inMain(name) ? m().Zeichenhinweis : infos().Zeichenhinweis;
    }
    void retype(screen::Control& box, const QString& text) {
        box.userEditText(QString());
        box.userType(text);
    }
};
