// The window's own handlers: Enter in the file-name field, the text areas'
// refresh, the placeholder menu items and Quit.
#include "main_window/text_area.h"
#include "main_window/ui_main_window.h"
#include "state/status_messages.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QTextEdit>

void Ui_MainWindow::textLineReturn()
{
    statusbar->clearMessage();
}

void Ui_MainWindow::refreshInputTextArea()
{
    logTextEdit->clear();
    tarnwick::setStyleSheetOnce(logTextEdit, tarnwick::whiteBackground());
}

void Ui_MainWindow::refreshOutputTextArea()
{
    gpxTextEdit->clear();
    tarnwick::setStyleSheetOnce(gpxTextEdit, tarnwick::whiteBackground());
}

void Ui_MainWindow::menuActionUndefined()
{
    statusbar->showMessage(tarnwick::statusMessage(tarnwick::WindowStatus::placeholder));
}

void Ui_MainWindow::menuActionHelp()
{
    menuActionUndefined();
}

void Ui_MainWindow::menuActionAbout()
{
    menuActionUndefined();
}

void Ui_MainWindow::menuActionQuit()
{
    QCoreApplication::quit();
}
