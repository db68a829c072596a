#include "cli/converter_status.h"

namespace tarnwick {

namespace {

// "an auto_rx log", "JSON telemetry": a type name in a sentence.
QString withArticle(const QString& type)
{
    return type.startsWith(QLatin1String("JSON")) ? type : QStringLiteral("an ") + type;
}

// "Try --rdz or --json.", "Try --rdz.", or nothing.
QString tryOptions(const QStringList& options)
{
    return options.isEmpty() ? QString() : QStringLiteral(" Try %1.").arg(options.join(QLatin1String(" or ")));
}

}  // namespace

QString statusMessage(ConverterStatus status, const ConverterFacts& facts)
{
    switch (status) {
    case ConverterStatus::outOfMemory: return QStringLiteral("out of memory");
    case ConverterStatus::typeMismatch:
        return QStringLiteral("It looks like %1, not what %2 says: leave out %2.").arg(withArticle(facts.type), facts.flag);
    case ConverterStatus::sdCardForWindowGpx:
        return QStringLiteral("The GPX 1.0 track reads the rdzTTGOsonde log of the window's layout only; "
                              "for this SD-card log try --format gpx11 or --format kml.");
    case ConverterStatus::exportForWindowGpx:
        return QStringLiteral("The GPX 1.0 track reads receiver logs and JSON telemetry only; "
                              "for this radiosondy.info export try --format gpx11 or --format kml.");
    case ConverterStatus::unreadable:
        return QStringLiteral("Cannot read it as %1: %2.").arg(facts.type, facts.detail);
    case ConverterStatus::noTrackPoint: {
        QString why = QStringLiteral("No track point read as %1").arg(facts.type);
        if (facts.skipped > 0)
            why += QStringLiteral(" (%1 without a usable time or position)").arg(facts.skipped);
        if (facts.needsAltitude)
            why += QStringLiteral(", or none with an altitude");
        why += facts.report ? QStringLiteral("; no report.") : QStringLiteral("; nothing written.");
        if (!facts.untried.isEmpty())
            why += QStringLiteral(" Is it another type?") + tryOptions(facts.untried);
        return why;
    }
    case ConverterStatus::notXmlText:
        return QStringLiteral("Its serial or sonde type holds a character that XML cannot hold; nothing written.");
    case ConverterStatus::noSoundingLevel:
        return QStringLiteral("No level of the ascent with a height and a temperature; nothing written.");
    case ConverterStatus::noSoundingLevelAt:
        return QStringLiteral("No level of the ascent at %1; nothing written.").arg(facts.detail);
    case ConverterStatus::outputOfEarlier:
        return QStringLiteral("%1 is also the output of %2").arg(facts.output, facts.earlier);
    case ConverterStatus::outputIsInput: return QStringLiteral("%1 is also an input").arg(facts.output);
    case ConverterStatus::gzipForWindowGpx:
        return QStringLiteral("the GPX 1.0 track reads no gzip data; try --format gpx11");
    case ConverterStatus::notOneJsonArray:
        return QStringLiteral("the GPX 1.0 track reads one JSON array of records, not gzip data or one record a line;"
                              " try --format gpx11");
    case ConverterStatus::writtenNotDurable:
        return QStringLiteral("%1 file written, but the system could not confirm it is safe on disk!").arg(facts.type);
    case ConverterStatus::noSubtype:
        return QStringLiteral("the GPX 1.0 track is named by the subtype of the first record, which has none;"
                              " try --format gpx11");
    }
    return QString();
}

}  // namespace tarnwick
