#pragma once
// What each operation of the program ends in.  The core returns these; the
// words the user reads for each are in state/status_messages.h.

namespace tarnwick {

// Load: reading the named file into the program state.
enum class LoadStatus {
    noFileName,   // the file-name field is empty: nothing was done
    failed,       // the file could not be read whole, or did not parse
    readUntyped,  // a text log of one line or none: read, its type not set
    autoRx,       // an auto_rx log was read
    rdz,          // an rdzTTGOsonde log was read
    json,         // JSON records were read
};

// Convert: building the GPX document from what the last load left.
enum class ConvertStatus {
    converted,      // the document is whole
    nothingLoaded,  // the input area is empty: nothing to convert
    failed,         // a builder failed; the lines built until then stay
};

// Export: writing the GPX document.
enum class ExportStatus {
    written,          // the document was written whole
    nothingToExport,  // no whole document to write
    noFileName,       // the file-name field is empty: nothing was done
    failed,           // the file could not be written
    writtenNotDurable,  // written whole and in place, but the folder's sync failed
};

// JSON Analysis: the flight summary.
enum class SummaryStatus {
    done,        // the summary was built
    notJson,     // the last load was not of JSON records
    noJsonData,  // the JSON value holds no record
    failed,      // records broke the data model; the lines built until then stay
};

// Messages of the window itself, outside the commands above.
enum class WindowStatus {
    started,         // the window has just opened
    placeholder,     // a menu item that does nothing yet
    noFileSelected,  // the file dialog was cancelled
};

}  // namespace tarnwick
