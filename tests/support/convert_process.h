#pragma once
// tarnwick-convert and other programs run as processes, for the tests that
// need the whole program.  The including test target defines
// TARNWICK_CONVERT, the path of the built converter.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool killed = false;  // ended by a signal
};

// Runs `command` (a program and its arguments) in `dir`, under the locale
// `locale`; with `outputFile`, its standard output is appended to that file.
// One that has not finished after `timeoutMs` is killed, and gives the exit
// code -1 and "<timed out>" on standard error.
inline Run execute(const QStringList& command, const QString& dir, const QString& locale = QStringLiteral("C"),
            const QString& outputFile = QString(), int timeoutMs = 120000)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile, QIODevice::Append);
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, QByteArray(), QByteArray("<timed out>"), false};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError(),
            process.exitStatus() != QProcess::NormalExit};
}

// Runs tarnwick-convert with `arguments` in `dir`, under the locale `locale`,
// for at most `timeoutMs`.
inline Run convert(const QStringList& arguments, const QString& dir, const QString& locale = QStringLiteral("C"),
            int timeoutMs = 120000)
{
    const Run run = execute(QStringList{QStringLiteral(TARNWICK_CONVERT)} + arguments, dir, locale, QString(), timeoutMs);
    if (run.killed)
        qFatal("tarnwick-convert crashed");
    return run;
}
