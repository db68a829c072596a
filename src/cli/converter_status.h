#pragma once
// The converter's own outcomes and their words, exactly as the user sees
// them; the window's outcomes and theirs are in state/status_messages.h.

#include <QString>
#include <QStringList>

namespace tarnwick {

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
    gzipForWindowGpx,    // reason: a compressed log, which it does not read either
    noSubtype,           // reason: the first record lacks the subtype the window's GPX 1.0 names its track by
    writtenNotDurable,   // written whole and in place, but the folder's sync failed (any output format)
};

// What a converter message names beside its outcome; each outcome reads the
// members its comment names.
struct ConverterFacts {
    QString type;         // typeMismatch, unreadable, noTrackPoint: the type read ("auto_rx log");
                          // writtenNotDurable: the kind of file written ("KML")
    QString flag;         // typeMismatch: the type option given ("--json")
    QStringList untried;  // noTrackPoint: the type options worth trying ("--rdz", "--json")
    int skipped = 0;      // noTrackPoint: records without a usable time or position
    bool needsAltitude = false;  // noTrackPoint: fixes were read, but none with the altitude the format needs
    bool report = false;  // noTrackPoint: a report was asked for, not a file
    QString detail;       // unreadable: what the reader said; noSoundingLevelAt: the step and the ascent's span
    QString output;       // outputOfEarlier, outputIsInput: the output file
    QString earlier;      // outputOfEarlier: the earlier input writing it
};
QString statusMessage(ConverterStatus status, const ConverterFacts& facts = {});

}  // namespace tarnwick
