#include "startedprogram.h"

StartedProgram::StartedProgram(const QByteArray& shipped) {
    if (!shipped.isNull())
        folders.writeShipped(shipped);
    platform.program = folders.program();
    platform.documents = folders.documents();
}

app::Main& StartedProgram::start() {
    main = std::make_unique<app::Main>(platform);
    created(*main);
    main->load();
    if (!main->beendet())
        main->show();
    return *main;
}

QStringList visibleControls(const app::Main& main) {
    QStringList names;
    for (const auto& c : main.controls())
        if (c->shown())
            names << c->name();
    names.sort();
    return names;
}
