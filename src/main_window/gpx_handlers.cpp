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
        statusbar->showMessage(msg::loadToConvert());
        return;
    }
    ProgramState& state = programState();
    if (!convertLoaded(state)) {
        statusbar->showMessage(msg::conversionFailed());
        return;
    }
    refreshOutputTextArea();
    showPlainText(gpxTextEdit, paragraphsText(state.xml));
    scrollToTop(gpxTextEdit);
}

void Ui_MainWindow::exportBtnClicked()
{
    statusbar->clearMessage();
    const QString status = exportDocument(programState());
    if (!status.isEmpty())
        statusbar->showMessage(status);
}
