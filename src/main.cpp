// Tarnwick: turns a radiosonde receiver's flight log into a GPX track.
#include "main_window/ui_main_window.h"
#include "state/program_state.h"

#include <QApplication>
#include <QMainWindow>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before the application exists, so that it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("tarnwick " TARNWICK_VERSION);
        return 0;
    }
    tarnwick::programState();
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG and
    // is reported like any failed write, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The user's locale decides only how the flight summary writes its figures.
    // When it cannot be selected, the C locale stays in force.
    std::setlocale(LC_ALL, "");
    QApplication app(argc, argv);
    QMainWindow MainWindow;
    Ui_MainWindow ui;
    ui.setupUi(&MainWindow);
    MainWindow.show();
    return app.exec();
}
