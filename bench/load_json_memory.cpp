// The idle window, and with a file named the Load of it as JSON through the
// window's handler: load_json_memory [FILE].  Run under /usr/bin/time -v, once
// with and once without FILE, for the peak resident size of the load.
// load_json_memory --rapidjson FILE reads and parses FILE with RapidJSON
// instead, beside the same idle window: the floor of the load.
#include "main_window/ui_main_window.h"
#include "state/program_state.h"

#include <rapidjson/document.h>

#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow window;
    Ui_MainWindow ui;
    ui.setupUi(&window);
    window.show();
    QCoreApplication::processEvents();
    if (argc > 2 && std::strcmp(argv[1], "--rapidjson") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        rapidjson::Document d;
        d.Parse(bytes.constData(), std::size_t(bytes.size()));
        std::printf("RapidJSON: %s; %u records\n", d.HasParseError() ? "error" : "parsed",
                    d.IsArray() ? d.Size() : 0u);
    } else if (argc > 1) {
        ui.logFileNameEdit->setText(QString::fromLocal8Bit(argv[1]));
        ui.jsonCheckBox->setChecked(true);
        ui.loadBtnClicked();
        QCoreApplication::processEvents();
        std::printf("%s; %zu records\n", qPrintable(ui.statusbar->currentMessage()),
                    tarnwick::programState().data.size());
    }
    return 0;
}
