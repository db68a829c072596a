// Convert and Export.
#include "gpx/convert.h"
#include "main_window/text_area.h"
#include "main_window/ui_main_window.h"
#include "state/program_state.h"
#include "state/status_messages.h"
#include "text/paragraphs.h"

#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>

using namespace tarnwick;

void Ui_MainWindow::convertBtnClicked()
{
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
    refreshOutputTextArea();
    showPlainText(gpxTextEdit, paragraphsText(state.xml));
    scrollToTop(gpxTextEdit);
}

void Ui_MainWindow::exportBtnClicked()
{
    statusbar->clearMessage();
    const ExportStatus status = exportDocument(programState());
    if (status != ExportStatus::noFileName)  // an empty name: nothing shown
        statusbar->showMessage(statusMessage(status));
}
