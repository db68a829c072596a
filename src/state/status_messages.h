#pragma once
// The status-line messages of the program, exactly as the user sees them: the
// one place that turns an outcome into words, for the window and the converter.

#include "state/outcomes.h"

#include <QString>
#include <QStringList>

namespace tarnwick {

// The message of each outcome; empty where the status line shows none.
QString statusMessage(LoadStatus status);
QString statusMessage(ConvertStatus status);
QString statusMessage(ExportStatus status);
QString statusMessage(SummaryStatus status);
QString statusMessage(WindowStatus status);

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
