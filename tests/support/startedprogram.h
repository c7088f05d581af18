#pragma once

#include "app/main.h"
#include "fakeplatform.h"
#include "testfolders.h"

#include <memory>

// The program started in folders of its own with a fake platform, up to its main window.
struct StartedProgram {
    TestFolders folders;
    FakePlatform platform;
    std::unique_ptr<app::Main> main;

    // The shipped list; a null array ships none.
    explicit StartedProgram(const QByteArray& shipped);
    virtual ~StartedProgram() = default;
    app::Main& start();
    QByteArray userFile() const { return TestFolders::read(folders.userList()); }

    // The random value that draws row k of n rows in a single pass.
    static double drawRow(int k, int n) { return (k + 0.5) / n; }
    // The next question falls on this row.
    void plan(int row) { platform.randoms.push_back(drawRow(row, main->Datensatzanzahl)); }
    // "Beginnen" asks a question on this row.
    void ask(int row) {
        plan(row);
        main->Beginnen.userClick();
    }

protected:
    // The main window is made, before its load handler runs.
    virtual void created(app::Main&) {}
};

// The names of the controls of the main window that the user sees now, sorted.
QStringList visibleControls(const app::Main& main);
