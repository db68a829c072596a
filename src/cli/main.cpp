// tarnwick-convert: converts flight logs to GPX tracks, or summarises JSON
// records, from the command line, with the window's own rules and messages.
#include "cli/command_line.h"
#include "cli/live_options.h"
#include "cli/run.h"
#include "io/file_name.h"

#include <QCoreApplication>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <execinfo.h>

int main(int argc, char* argv[])
{
    // --version alone is answered before the locale is read and before the
    // application object exists, as the window does: a script that asks pays
    // for little more than loading the program.  (With other arguments the
    // object comes first, since it takes Qt's own arguments, such as
    // -qmljsdebugger, out of argv.)
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("tarnwick-convert " TARNWICK_VERSION);
        return 0;
    }
    // The user's locale decides only how the flight summary writes its figures.
    // When it cannot be selected, the C locale stays in force.
    std::setlocale(LC_ALL, "");
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG and
    // is reported like any failed write, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The C library unwinds an exception through its own frames (a once-only
    // initialisation on a worker thread, say) with the unwinder it loads the
    // first time it needs one; when that first time is memory running out,
    // the load fails and the process aborts instead of reporting "out of
    // memory".  backtrace() loads it now, while memory is plentiful.
    void* frame[1];
    backtrace(frame, 1);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick-convert"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));

    QString error;
    if (tarnwick::cli::isLiveCommandLine(app.arguments())) {
        tarnwick::live::LiveSettings settings;
        if (!tarnwick::cli::parseLiveCommandLine(app.arguments(), settings, error)) {
            std::fprintf(stderr, "tarnwick-convert: %s\nTry 'tarnwick-convert --help' for more information.\n",
                         error.toLocal8Bit().constData());
            return 2;  // usage error
        }
        return tarnwick::cli::runLive(settings);
    }
    tarnwick::cli::Options options;
    // File names are taken as the bytes given, not as Qt decodes them.
    if (!tarnwick::cli::parseCommandLine(tarnwick::argumentsAsFileNames(argc, argv), options, error)) {
        std::fprintf(stderr, "tarnwick-convert: %s\nTry 'tarnwick-convert --help' for more information.\n",
                     error.toLocal8Bit().constData());
        return 2;  // usage error
    }
    return tarnwick::cli::run(options);
}
