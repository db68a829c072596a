// Any input file through the readers, the events and the flight page.  The
// first byte chooses the reader (auto_rx, rdzTTGOsonde, SD card, JSON); the
// rest is the file.  Checks: the page is made, its charts are well-formed
// and every chart coordinate lies inside its chart.

#include "flight_checks.h"

#include "flight/page/html_report.h"

#include "../tests/support/svg_bounds.h"

using namespace tarnwick::flight;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Flight flight;
    if (!fuzz::readChosenFlight(data, size, flight))
        return 0;
    const QString page = QString::fromUtf8(htmlReport(flight, analysisOf(flight, findEvents(flight))));
    const QString wrong = svgcheck::outsideViewBox(page);
    if (!wrong.isEmpty()) {
        std::fprintf(stderr, "chart: %s\n", qPrintable(wrong));
        std::abort();
    }
    return 0;
}
