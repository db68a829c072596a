#include "flight/autorx_reader.h"

#include "flight/csv_fixes.h"

namespace tarnwick::flight {

bool isAutoRxHeader(std::string_view line)
{
    return line.substr(0, 10) == "timestamp,";
}

Flight readAutoRxLog(std::string_view text)
{
    Flight flight;
    flight.source = Source::AutoRx;
    CsvColumns c;
    if (isAutoRxHeader(firstNonBlankLine(text))) {
        std::vector<std::string_view> header;
        splitFields(takeFirstNonBlankLine(text), header);
        c.time = columnNamed(header, "timestamp");
        c.serial = columnNamed(header, "serial");
        c.type = columnNamed(header, "type");
        c.lat = columnNamed(header, "lat");
        c.lon = columnNamed(header, "lon");
        c.altitude = columnNamed(header, "alt");
        c.verticalSpeed = columnNamed(header, "vel_v");
        c.temperature = columnNamed(header, "temp");
        c.humidity = columnNamed(header, "humidity");
    } else {
        c.time = 0;
        c.serial = 1;
        c.lat = 3;
        c.lon = 4;
        c.altitude = 5;
        c.temperature = 6;
    }
    readCsvFixes(text, c, flight);
    return flight;
}

}  // namespace tarnwick::flight
