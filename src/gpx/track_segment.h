#pragma once
// The track segment a part at a time, for a document built while its input
// is read (the converter's streaming) as well as whole (genTrkseg,
// genJsonTrkseg).  The rules of track_document.h hold.

#include "state/program_state.h"
#include "text/json_value.h"

#include <QStringList>
#include <QStringView>

namespace tarnwick {

// Appends "<trkseg>".
void openTrkseg(QStringList& trkXml);

// Appends "</trkseg>".
void closeTrkseg(QStringList& trkXml);

// Appends the point of one log line of a log of type `logType`, and returns
// true; returns false, appending nothing, for a line of four fields or fewer,
// which ends the segment.  Throws ConversionError as genTrkseg does.
bool appendLogPoint(QStringList& trkXml, QStringView line, LogType logType);

// Appends the point of one JSON record.  Throws ConversionError as
// genJsonTrkseg does.
void appendJsonPoint(QStringList& trkXml, const JsonValue& record);

}  // namespace tarnwick
