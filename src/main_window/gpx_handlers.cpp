// Convert and Export.
#include "gpx/convert.h"
#include "main_window/busy_cursor.h"
#include "main_window/text_area.h"
#include "main_window/ui_main_window.h"
#include "state/program_state.h"
#include "state/status_messages.h"

#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>

using namespace tarnwick;

void Ui_MainWindow::convertBtnClicked()
{
    const BusyCursor busy;
    statusbar->clearMessage();
    if (logTextEdit->document()->isEmpty()) {
        statusbar->showMessage(statusMessage(ConvertStatus::nothingLoaded));
        return;
    }
    ProgramState& state = programState();
    const ConvertStatus status = convertLoaded(state);
    if (status != ConvertStatus::converted) {
        statusbar->showMessage(statusMessage(status));
        return;
    }
    try {
        refreshOutputTextArea();
        showLines(gpxTextEdit, state.xml);  // as much as the memory holds
        scrollToTop(gpxTextEdit);
    } catch (const std::exception&) {  // memory ran out all the same; the document stays
        statusbar->showMessage(statusMessage(ConvertStatus::failed));
    }
}

void Ui_MainWindow::exportBtnClicked()
{
    const BusyCursor busy;
    statusbar->clearMessage();
    const ExportStatus status = exportDocument(programState());
    if (status != ExportStatus::noFileName)  // an empty name: nothing shown
        statusbar->showMessage(statusMessage(status));
}
