#include "cli/option_table.h"

namespace tarnwick::cli {

namespace {

OptionRow flag(const char* shortName, const char* longName, bool Arguments::*isSet, const char* help)
{
    return {QLatin1String(shortName), QLatin1String(longName), QLatin1String(), help, isSet, nullptr};
}

OptionRow valued(const char* shortName, const char* longName, const char* value, QStringList Arguments::*values,
                 const char* help)
{
    return {QLatin1String(shortName), QLatin1String(longName), QLatin1String(value), help, nullptr, values};
}

}  // namespace

const std::vector<OptionRow>& optionTable()
{
    static const std::vector<OptionRow> rows{
        flag("", "rdz", &Arguments::rdz, "the files are rdzTTGOsonde logs"),
        flag("", "json", &Arguments::json, "the files hold JSON telemetry records"),
        valued("", "format", "FORMAT", &Arguments::formats, "what to write of each FILE:"),
        valued("", "levels", "N", &Arguments::levels,
               "with --format sounding: one row every N metres of height\n"
               "(interpolated) instead of one a fix"),
        flag("", "report", &Arguments::report,
             "print the flight report of each file (first fix, burst,\n"
             "last fix, launch and landing heard, rates, distances,\n"
             "the sounding's tropopause, freezing level, LCL, CAPE,\n"
             "CIN and precipitable water; your number format) instead"),
        flag("", "report-json", &Arguments::reportJson, "the same as one JSON object a line, for scripts"),
        flag("", "table", &Arguments::table,
             "print one CSV line a file to standard output (serial,\n"
             "first fix, launch, burst, landing, rates, lowest\n"
             "temperature, stations), after a header line"),
        flag("", "no-header", &Arguments::noHeader, "leave the table's header line out (to join tables)"),
        valued("", "season-page", "PAGE", &Arguments::seasonPages,
               "also write every flight of the run on one HTML page:\n"
               "the table by launch time, where they came down, burst\n"
               "heights and descent rates; without --format, beside\n"
               "the flight pages it links and nothing else"),
        valued("", "station", "LAT,LON[,HEIGHT]", &Arguments::stations,
               "where the receiver stood (degrees, metres):\n"
               "the reports, the table and the pages add its range and\n"
               "elevation angle to the sonde"),
        flag("r", "recursive", &Arguments::recursive, "a folder FILE is searched with its subfolders"),
        valued("", "ground-alt", "METRES", &Arguments::groundAlts,
               "the ground's height where the sonde comes down, in\n"
               "metres above sea level as read from a map; for the\n"
               "predicted landing (default: sea level)"),
        valued("", "dem", "PATH", &Arguments::dems,
               "a terrain model for the landing estimate: a raster GDAL\n"
               "reads (SRTM .hgt, GeoTIFF, VRT) or a folder of such tiles"),
        valued("", "heights", "ellipsoid|sea-level", &Arguments::heights,
               "what the input's heights are measured from,\n"
               "in place of what its format is known to give; every\n"
               "output gives heights above sea level (EGM96)"),
        flag("", "landing-replay", &Arguments::landingReplay,
             "cut each descent at 1, 2, 3, 5, 10 and 15 km above its end,\n"
             "estimate the landing from each cut and print the errors\n"
             "beside the drift and dead reckoning's"),
        flag("", "summary", &Arguments::summary,
             "print the flight summary of each file to standard output\n"
             "instead of converting (with --json); its numbers follow\n"
             "the locale (LC_NUMERIC, LANG)"),
        valued("o", "output", "OUT", &Arguments::outputs,
               "write the output of the one FILE to OUT; - for standard\n"
               "output"),
        valued("j", "jobs", "N", &Arguments::jobs,
               "convert N files at a time (default: the number of cores,\n"
               "%1 here); the report keeps the order of the files"),
        flag("q", "quiet", &Arguments::quiet, "report failures only: no line for each file done, no count"),
        flag("v", "verbose", &Arguments::verbose,
             "also name each file of a folder that is skipped, and why,\n"
             "and what GDAL said while reading the terrain model"),
        flag("h", "help", &Arguments::help, "print this help and exit"),
        flag("", "version", &Arguments::version, "print the version and exit"),
    };
    return rows;
}

QString optionSynopsis(const OptionRow& row)
{
    QString text = QStringLiteral("  ");
    if (!row.shortName.isEmpty())
        text += QLatin1Char('-') + QString(row.shortName) + QStringLiteral(", ");
    text += QStringLiteral("--") + QString(row.longName);
    if (!row.value.isEmpty())
        text += QLatin1Char(' ') + QString(row.value);
    return text;
}

}  // namespace tarnwick::cli
