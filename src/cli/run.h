#pragma once
// The run of tarnwick-convert over its files.

#include "cli/command_line.h"

namespace tarnwick::cli {

// Converts (or summarises) every file in turn, reporting each on standard
// error and ending with a count.  A failure of one file goes on with the
// next.  Returns the exit status: 0 when every file succeeded, 1 otherwise.
int run(const Options& options);

}  // namespace tarnwick::cli
