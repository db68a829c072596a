// Options > JSON Analysis: the flight summary in the output area.
#include "analysis/flight_summary.h"
#include "main_window/text_area.h"
#include "main_window/ui_main_window.h"
#include "state/program_state.h"
#include "state/status_messages.h"
#include "text/paragraphs.h"

#include <QStatusBar>
#include <QTextEdit>

using namespace tarnwick;

void Ui_MainWindow::menuActionJSON_Analysis()
{
    // The status line is not cleared first: a refusal replaces the message.
    const SummaryOutcome out = runFlightSummary(programState());
    if (!out.refused()) {
        gpxTextEdit->clear();
        setStyleSheetOnce(gpxTextEdit, summaryBackground());
        showPlainText(gpxTextEdit, paragraphsText(out.lines));
        scrollToTop(gpxTextEdit);
    }
    statusbar->showMessage(statusMessage(out.status));
}
