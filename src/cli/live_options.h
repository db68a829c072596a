#pragma once
// The command line of a live run: --follow FILE or --listen [ADDRESS:]PORT
// with what goes with them.  Apart from the converter's own options
// (cli/command_line.h): a live run converts no files.

#include "live/live_settings.h"

#include <QString>
#include <QStringList>

namespace tarnwick::cli {

// True when `arguments` ask for a live run (--follow or --listen).
bool isLiveCommandLine(const QStringList& arguments);

// The help text of the live options, for --help.
QString liveHelpText();

// Parses `arguments` (argv[0] first).  False with a message in `error` for a
// usage error.
bool parseLiveCommandLine(const QStringList& arguments, live::LiveSettings& settings, QString& error);

// Runs the live session in the event loop until it ends; the exit status.
int runLive(const live::LiveSettings& settings);

}  // namespace tarnwick::cli
