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

// The converter's own outcomes, beyond the window's commands: the flight
// commands (GPX 1.1, KML, the page, the reports), the checks made before any
// command, and the reasons it adds to a failure of the window's GPX 1.0.
enum class ConverterStatus {
    outOfMemory,         // memory ran out, whatever the step
    typeMismatch,        // the content shows another type than --json or --rdz says
    sdCardForWindowGpx,  // the window's GPX 1.0 reads the window's rdzTTGOsonde layout only
    exportForWindowGpx,  // nor a radiosondy.info export
    unreadable,          // the reader cannot make a flight of the file at all
    noTrackPoint,        // no fix (with an altitude, where the format needs one)
    notXmlText,          // the serial or sonde type holds a character XML cannot hold
    noSoundingLevel,     // the sounding: no fix of the ascent with a height and a temperature
    noSoundingLevelAt,   // the sounding with --levels: no multiple of the step within the ascent
    outputOfEarlier,     // the output file is also that of an earlier file of the run
    outputIsInput,       // the output file is also an input of the run
    notOneJsonArray,     // reason: gzip or one record a line, which the window's GPX 1.0 does not read
    noSubtype,           // reason: the first record lacks the subtype the window's GPX 1.0 names its track by
    writtenNotDurable,   // written whole and in place, but the folder's sync failed (any output format)
};

// Messages of the window itself, outside the commands above.
enum class WindowStatus {
    started,         // the window has just opened
    placeholder,     // a menu item that does nothing yet
    noFileSelected,  // the file dialog was cancelled
};

}  // namespace tarnwick
