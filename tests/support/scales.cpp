#include "scales.h"

#include <QCoreApplication>
#include <QProcess>

void scales() {
    QTest::addColumn<double>("scale");
    for (double scale : {1.0, 1.25, 1.5, 2.0})
        QTest::addRow("%d %%", int(scale * 100)) << scale;
}

double ownScale() {
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
               : 1.0;
}

std::optional<QString> failedAtScale(double scale) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("-maxwarnings"), QStringLiteral("0"),
               QString::fromLatin1(QTest::currentTestFunction()) + u':' +
                   QString::fromLatin1(QTest::currentDataTag())});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0) {
        QStringList lines = QString::fromLocal8Bit(run.readAll()).split(u'\n');
        lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("QWARN")); });
        return lines.join(u'\n');
    }
    return std::nullopt;
}
