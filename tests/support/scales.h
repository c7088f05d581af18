#pragma once

#include <QString>
#include <QTest>
#include <optional>

// The scales of today's screens, as rows of a test: 100, 125, 150 and 200 %.
void scales();

// Qt scales a whole program from its start on: a row at another scale than this program's
// runs in a program of its own, this one started again at that scale for the row alone. The
// scale this program runs at.
double ownScale();

// Runs the current row at its scale elsewhere; the output of that run when it failed.
std::optional<QString> failedAtScale(double scale);

// A row whose scale is not this program's runs at its scale in a program of its own.
#define AT_SCALE                                                                                   \
    do {                                                                                           \
        QFETCH(double, scale);                                                                     \
        if (!qFuzzyCompare(scale, ownScale())) {                                                   \
            const auto failed = failedAtScale(scale);                                              \
            QVERIFY2(!failed, qPrintable(failed.value_or(QString())));                             \
            return;                                                                                \
        }                                                                                          \
    } while (false)
