#include "flight/read/log_layouts.h"

#include "flight/flight_time.h"
#include "flight/read/radiosondy_export.h"

namespace tarnwick::flight {

namespace {

// The field of CsvColumns that holds each quantity's place.
constexpr int CsvColumns::*columnOf[logQuantityCount] = {
    &CsvColumns::time, &CsvColumns::serial, &CsvColumns::type, &CsvColumns::lat,
    &CsvColumns::lon, &CsvColumns::altitude, &CsvColumns::verticalSpeed, &CsvColumns::temperature,
    &CsvColumns::humidity, &CsvColumns::pressure, &CsvColumns::validPosition, &CsvColumns::validTime};

// Places without a header, in CsvColumns's order: time, serial, type, lat,
// lon, altitude, verticalSpeed, temperature, humidity, pressure, validPosition, validTime.
constexpr CsvColumns places(int time, int serial, int type, int lat, int lon, int altitude, int verticalSpeed,
                            int temperature, int humidity, int pressure, int validPosition, int validTime,
                            TimeFormat form)
{
    return {time, serial, type, lat, lon, altitude, verticalSpeed, temperature, humidity, pressure,
            validPosition, validTime, form};
}

constexpr CsvColumns withValidSerial(CsvColumns columns, int validSerial)
{
    columns.validSerial = validSerial;
    return columns;
}

const LogLayout layouts[] = {
    // radiosonde_auto_rx: a header since 1.3.1 ("timestamp,serial,frame,lat,
    // lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type,...", 20
    // columns, 19 without "pressure" in 1.3.2); the old header-less layout
    // holds time, serial, frame, lat, lon, alt and temp in fields 0 to 6.
    // Heights above the ellipsoid: its decoders turn the sonde's position into
    // latitude, longitude and height on the WGS84 ellipsoid (demod/mod/
    // rs41mod.c, ecef2elli: the RS41's ECEF fix; m10mod.c: the M10's GPS
    // "alt, mm above ellipsoid"), and the log writes that height as it is.
    {Source::AutoRx, "timestamp,",
     {"timestamp", "serial", "type", "lat", "lon", "alt", "vel_v", "temp", "humidity", "pressure", "", ""},
     places(0, 1, -1, 3, 4, 5, -1, 6, -1, -1, -1, -1, TimeFormat::Iso), false, HeightDatum::Ellipsoid},
    // rdzTTGOsonde in the window's layout: "Date/Time,Type,ID,Frame,Lat,Lon,
    // Alt,Climb,...", ISO times.  Heights above the ellipsoid: its RS41
    // decoder (RX_FSK/src/RS41.cpp, posrs41 and wgs84r) turns the sonde's
    // ECEF fix into the height on the WGS84 ellipsoid, which the board logs
    // and uploads as it is ("on the ESP32 it's just the raw GPS ellipsoid
    // height", its author in rdzsonde/rdzwx-go issue 2; only the phone app
    // applies EGM96).
    {Source::Rdz, "Date/Time,", {},
     places(0, 2, 1, 4, 5, 6, 7, -1, -1, -1, -1, -1, TimeFormat::Iso), true, HeightDatum::Ellipsoid},
    // rdzTTGOsonde SD-card log: "validID,ser,typestr,subtype,lat,lon,alt,vs,
    // hs,dir,sats,validPos,time,frame,vframe,validTime", Unix seconds; older
    // firmware writes no header.  Heights above the ellipsoid: the same
    // decoders' SondeData::alt as above, written as it is by its SD-card
    // connector (RX_FSK/src/conn-sdcard.cpp, ConnSDCard::updateSonde).
    {Source::RdzSdCard, "validID,",
     {"time", "ser", "typestr", "lat", "lon", "alt", "vs", "", "", "", "validPos", "validTime"},
     withValidSerial(places(12, 1, 2, 4, 5, 6, 7, -1, -1, -1, 11, 15, TimeFormat::UnixSeconds), 0), false,
     HeightDatum::Ellipsoid, {}, {}, "validID"},
    // The radiosondy.info export: "STATION;SONDE;DateTime;Latitude;Longitude;
    // Course;Speed;Altitude;Description", always with its header; the type,
    // climb rate, temperature, humidity and pressure stand in the description.
    {Source::Radiosondy, "STATION;SONDE;DateTime;",
     {"DateTime", "SONDE", "", "Latitude", "Longitude", "Altitude", "", "", "", "", "", ""},
     places(2, 1, -1, 3, 4, 7, -1, -1, -1, -1, -1, -1, TimeFormat::Iso), false,
     // Heights as the stations' decoders gave them: most of its reports come
     // from auto_rx and rdzTTGOsonde (their descriptions name them), whose
     // heights are above the ellipsoid (the rows above).
     HeightDatum::Ellipsoid, "STATION", "Description"},
};

bool namesColumns(const LogLayout& layout)
{
    for (std::string_view name : layout.names)
        if (!name.empty())
            return true;
    return false;
}

}  // namespace

const LogLayout& logLayout(Source source)
{
    for (const LogLayout& layout : layouts)
        if (layout.source == source)
            return layout;
    return layouts[0];
}

const LogLayout* layoutOfHeader(std::string_view line)
{
    for (const LogLayout& layout : layouts)
        if (line.substr(0, layout.headerPrefix.size()) == layout.headerPrefix)
            return &layout;
    return nullptr;
}

Flight readLog(std::string_view text, const LogLayout& layout, const QString& sonde)
{
    if (!layout.stationName.empty())
        return readRadiosondyExport(text, layout, sonde);
    Flight flight;
    flight.serial = sonde;
    flight.source = layout.source;
    flight.heightDatum = layout.heightDatum;
    CsvColumns columns = layout.fallback;
    std::string_view rest = text;
    std::vector<std::string_view> header;
    splitFields(takeFirstNonBlankLine(rest), header);
    const std::string_view first = firstNonBlankLine(text);
    if (layoutOfHeader(first) == &layout) {
        text = rest;
        if (namesColumns(layout)) {
            for (std::size_t q = 0; q < logQuantityCount; ++q)
                columns.*columnOf[q] = layout.names[q].empty() ? -1 : columnNamed(header, layout.names[q]);
            columns.validSerial = layout.validSerialName.empty() ? -1 : columnNamed(header, layout.validSerialName);
        }
    } else if (layout.untimedFirstLineIsHeader && static_cast<std::size_t>(columns.time) < header.size()
               && !parseIsoTimeMs(header[static_cast<std::size_t>(columns.time)])) {
        text = rest;
    }
    readCsvFixes(text, columns, flight);
    return flight;
}

}  // namespace tarnwick::flight
