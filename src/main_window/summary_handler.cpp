// Options > JSON Analysis: the flight summary in the output area.
#include "analysis/flight_summary.h"
#include "main_window/busy_cursor.h"
#include "main_window/text_area.h"
#include "main_window/ui_main_window.h"
#include "state/program_state.h"
#include "state/status_messages.h"

#include <QStatusBar>
#include <QTextEdit>

using namespace tarnwick;

void Ui_MainWindow::menuActionJSON_Analysis()
{
    const BusyCursor busy;
    // The status line is not cleared first: a refusal replaces the message.
    const SummaryOutcome out = runFlightSummary(programState());
    if (!out.refused()) {
        try {
            gpxTextEdit->clear();
            setStyleSheetOnce(gpxTextEdit, summaryBackground());
            showLines(gpxTextEdit, out.lines);  // as much as the memory holds
            scrollToTop(gpxTextEdit);
        } catch (const std::exception&) {  // memory ran out all the same
            statusbar->showMessage(statusMessage(SummaryStatus::failed));
            return;
        }
    }
    statusbar->showMessage(statusMessage(out.status));
}
