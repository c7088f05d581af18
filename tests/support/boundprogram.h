#pragma once

#include "startedprogram.h"
#include "ui/binding.h"

#include <QWidget>

// The program with real widgets behind its windows, as the program itself builds them.
struct BoundProgram : StartedProgram {
    ui::Binding binding;

    explicit BoundProgram(const QByteArray& shipped);
    // The program's windows go before the binding that shows them.
    ~BoundProgram() override { main.reset(); }
    // Starts the program and lets the windows take their places, which they do once a handler
    // is done.
    app::Main& start();
    template <class W> W* widget(const screen::Control& c) {
        return qobject_cast<W*>(binding.widget(c));
    }
    // The main window in front with the keyboard focus, as the user has it.
    bool activate();

protected:
    void created(app::Main& main) override;
};

// The program started on the given records with its main window shown, as the user first
// sees it.
struct ShownProgram : BoundProgram {
    explicit ShownProgram(const QList<QByteArray>& records = {
                              recordLine("EU", "Polen", "Warschau")});
};

// What a widget's tool tip shows: Qt takes a tip that looks like markup for markup.
QString shownToolTip(const QWidget* widget);
