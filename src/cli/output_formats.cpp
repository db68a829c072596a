#include "cli/output_formats.h"

#include "flight/flight_analysis.h"
#include "flight/page/html_report.h"
#include "flight/write/gpx11_writer.h"
#include "flight/write/kml_writer.h"
#include "flight/write/sounding_csv.h"
#include "cli/converter_status.h"

#include <QStringList>

namespace tarnwick::cli {

namespace {

// The writers of the flight and its analysis, which need no other option.
template <QByteArray (*write)(const flight::Flight&, const flight::FlightAnalysis&)>
QByteArray plainly(const flight::Flight& f, const flight::FlightAnalysis& a, const WriteOptions&)
{
    return write(f, a);
}

// The sounding of the ascent, every level or every levelsM metres; nothing
// (not a header alone) when there is no row to write.
QByteArray sounding(const flight::Flight&, const flight::FlightAnalysis& a, const WriteOptions& options)
{
    const flight::Sounding& s = a.sounding;
    const std::vector<flight::SoundingLevel> rows = options.levelsM > 0 ? flight::levelsEvery(s, options.levelsM) : s.levels;
    return rows.empty() ? QByteArray() : flight::writeSoundingCsv(rows);
}

}  // namespace

const std::vector<OutputFormat>& outputFormats()
{
    static const std::vector<OutputFormat> formats{
        {QLatin1String("gpx"), QLatin1String(".gpx"), QLatin1String("GPX"), FlightNeed::windowTrack, nullptr,
         usesNothing, false,
         "the window's GPX 1.0 track, byte for byte (default)"},
        {QLatin1String("gpx11"), QLatin1String(".gpx"), QLatin1String("GPX"), FlightNeed::altitudes, &plainly<flight::writeGpx11>,
         usesHeights | usesLanding, false,
         "GPX 1.1 with elevation, temperature, first fix,\nburst and last fix"},
        {QLatin1String("kml"), QLatin1String(".kml"), QLatin1String("KML"), FlightNeed::altitudes, &plainly<flight::writeKml>,
         usesHeights | usesLanding, false,
         "KML for Google Earth, in 3D; written as FILE.kml"},
        {QLatin1String("html"), QLatin1String(".html"), QLatin1String("HTML"), FlightNeed::anyFix, &plainly<flight::htmlReport>,
         usesHeights | usesLanding | usesStation, true,
         "a self-contained page of the flight with its\nprofiles, ground track and Skew-T diagram;\nwritten as FILE.html", true},
        {QLatin1String("sounding"), QLatin1String(".sounding.csv"), QLatin1String("CSV"), FlightNeed::levels, &sounding,
         usesHeights | usesLevels, false,
         "the ascent as a CSV table of pressure, height,\ntemperature, dew point, humidity and wind;\nwritten as FILE.sounding.csv", true},
    };
    return formats;
}

const OutputFormat& defaultFormat() { return outputFormats().front(); }

const OutputFormat* formatNamed(const QString& name)
{
    for (const OutputFormat& format : outputFormats())
        if (name == format.name)
            return &format;
    return nullptr;
}

namespace {

// "a, b or c" of the formats that `wanted` picks, `last` before the last.
QString joinedNames(bool (*wanted)(const OutputFormat&, unsigned), unsigned use, QLatin1String last)
{
    QStringList names;
    for (const OutputFormat& format : outputFormats())
        if (wanted(format, use))
            names << QString(format.name);
    if (names.size() < 2)
        return names.join(QString());
    const QString final = names.takeLast();
    return names.join(QLatin1String(", ")) + last + final;
}

}  // namespace

QString formatNames()
{
    return joinedNames([](const OutputFormat&, unsigned) { return true; }, 0, QLatin1String(" or "));
}

QString formatNamesUsing(unsigned use, QLatin1String last)
{
    return joinedNames([](const OutputFormat& format, unsigned u) { return (format.uses & u) != 0; }, use, last);
}

const OutputFormat& flightPageFormat()
{
    for (const OutputFormat& format : outputFormats())
        if (format.flightPage)
            return format;
    return defaultFormat();  // not reached: the table has one
}

QString notConfirmedOnDisk(const OutputFormat& format)
{
    ConverterFacts facts;
    facts.type = format.kind;
    return statusMessage(ConverterStatus::writtenNotDurable, facts);
}

}  // namespace tarnwick::cli
