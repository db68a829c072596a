#pragma once
// The options of tarnwick-convert's conversions, one row each: the parser
// reads its names, --help its text (cli/command_line.h), and a test checks
// the man page's OPTIONS against it.  The live options have their own
// (cli/live_options.h).

#include <QLatin1String>
#include <QStringList>

#include <vector>

namespace tarnwick::cli {

// The command line as typed, option by option, before anything is checked
// or read as a number: each option's values in the order given.
struct Arguments {
    QStringList files;  // the FILE arguments
    bool help = false, version = false;
    bool rdz = false, json = false;
    bool summary = false, report = false, reportJson = false, table = false, landingReplay = false;
    bool noHeader = false, recursive = false, quiet = false, verbose = false;
    QStringList formats, levels, seasonPages, stations, groundAlts, dems, heights, outputs, jobs;
};

struct OptionRow {
    QLatin1String shortName;  // "o", or empty
    QLatin1String longName;   // "output"
    QLatin1String value;      // what the value is called in --help ("OUT"), empty for a switch
    const char* help;         // its lines in --help, beside the names; "%1" stands for the number of cores
    bool Arguments::*isSet;           // a switch: where it is noted
    QStringList Arguments::*values;   // an option with a value: where its values go
};

// Every option, in the order of --help.
const std::vector<OptionRow>& optionTable();

// "  -o, --output OUT": the names of `row` as --help gives them.
QString optionSynopsis(const OptionRow& row);

}  // namespace tarnwick::cli
