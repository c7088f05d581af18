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
    app::Main& start();
    QByteArray userFile() const { return TestFolders::read(folders.userList()); }
};

// The names of the controls of the main window that the user sees now, sorted.
QStringList visibleControls(const app::Main& main);
