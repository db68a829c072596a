#pragma once
// Standard input read whole, for a FILE of "-".

#include "state/input_file.h"

namespace tarnwick::cli {

// Reads standard input to its end.  A read error gives no bytes and its
// reason; memory running out throws std::bad_alloc.
InputFile readStandardInput();

}  // namespace tarnwick::cli
