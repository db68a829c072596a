#include "gpx/convert.h"

#include "gpx/track_document.h"

#include <exception>

namespace tarnwick {

ConvertStatus convertLoaded(ProgramState& state)
{
    state.xml.clear();
    try {
        preConvert(state);
        const bool json = state.logType == LogTypeJson;
        const qsizetype points = json ? qsizetype(state.data.size()) : state.rxLog.size();
        state.xml.reserve(int(16 + 3 * points));
        genHdr(state.xml, state.trkName, state.logType);
        if (json)
            genJsonTrkseg(state.xml, state.data);
        else
            genTrkseg(state.xml, state.rxLog, 2, state.logType);
        genTrailer(state.xml);
    } catch (const std::exception&) {  // a builder's failure, or memory running out
        return ConvertStatus::failed;
    }
    return ConvertStatus::converted;
}

bool isCompleteDocument(const QStringList& xml)
{
    // Only genTrailer, the last builder, which cannot fail, appends "</gpx>".
    return !xml.isEmpty() && xml.constLast() == QLatin1String("</gpx>");
}

}  // namespace tarnwick
