// Choosing and loading the input file.
#include "main_window/busy_cursor.h"
#include "main_window/text_area.h"
#include "main_window/ui_main_window.h"
#include "state/load.h"
#include "state/program_state.h"
#include "state/status_messages.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTextEdit>

using namespace tarnwick;

void Ui_MainWindow::logFileNameChanged()
{
    programState().logFileName = logFileNameEdit->text();
    refreshInputTextArea();
    refreshOutputTextArea();
    statusbar->clearMessage();
}

void Ui_MainWindow::browseBtnClicked()
{
    statusbar->clearMessage();
    const QString path = QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Select file to load"), QString(),
        QStringLiteral("All Files (*);;Log Files (*.log);;Text Files (*.txt);;Data Files (*.json)"));
    if (path.isEmpty()) {
        statusbar->showMessage(statusMessage(WindowStatus::noFileSelected));
        return;
    }
    logFileNameEdit->setText(path);
}

void Ui_MainWindow::menuActionOpen()
{
    browseBtnClicked();
}

void Ui_MainWindow::loadBtnClicked()
{
    const BusyCursor busy;
    statusbar->clearMessage();
    // The text is shown inside the load, into the emptied area: a text the
    // area cannot hold is a read failure.
    const auto show = [this](const QString& text) {
        refreshInputTextArea();
        return showWholeText(logTextEdit, text);
    };
    const LoadOutcome out = loadInput(programState(), {jsonCheckBox->isChecked(), rdzCheckBox->isChecked()}, show);
    if (out.status == LoadStatus::noFileName) {  // nothing done: the areas stay
        statusbar->showMessage(statusMessage(out.status));
        return;
    }
    if (out.inputText.isEmpty())  // nothing was shown: the area is emptied all the same
        refreshInputTextArea();
    if (out.refreshOutput)
        refreshOutputTextArea();
    if (out.succeeded())
        scrollToTop(logTextEdit);
    else
        scrollToEnd(logTextEdit);  // not scrolled: where the lines shown left the view
    if (out.status != LoadStatus::readUntyped)  // a log of one line: no message
        statusbar->showMessage(statusMessage(out.status));
}
