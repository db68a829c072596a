#include "state/status_messages.h"

namespace tarnwick {

QString statusMessage(LoadStatus status)
{
    switch (status) {
    case LoadStatus::noFileName: return QStringLiteral("Please enter the name of a log file to load!");
    case LoadStatus::failed: return QStringLiteral("File open/read failed!");
    case LoadStatus::readUntyped: return QString();
    case LoadStatus::autoRx: return QStringLiteral("Info: Document type is auto_rx log.");
    case LoadStatus::rdz: return QStringLiteral("Info: Document type is rdzTTGOsonde log.");
    case LoadStatus::json: return QStringLiteral("Info: Document type is JSON.");
    }
    return QString();
}

QString statusMessage(ConvertStatus status)
{
    switch (status) {
    case ConvertStatus::converted: return QString();
    case ConvertStatus::nothingLoaded: return QStringLiteral("Please load file to be converted!");
    case ConvertStatus::failed: return QStringLiteral("File conversion failed!   Possibly wrong file type...");
    }
    return QString();
}

QString statusMessage(ExportStatus status)
{
    switch (status) {
    case ExportStatus::written: return QStringLiteral("GPX file written!");
    case ExportStatus::nothingToExport: return QStringLiteral("Please convert a log file. Nothing to export!");
    case ExportStatus::noFileName: return QString();
    case ExportStatus::failed: return QStringLiteral("File open/write failed!");
    case ExportStatus::writtenNotDurable:
        return QStringLiteral("GPX file written, but the system could not confirm it is safe on disk!");
    }
    return QString();
}

QString statusMessage(SummaryStatus status)
{
    switch (status) {
    case SummaryStatus::done: return QStringLiteral("JSON analysis coding in progress.");
    case SummaryStatus::notJson: return QStringLiteral("Document type is not JSON. Please load a JSON file!");
    case SummaryStatus::noJsonData: return QStringLiteral("No JSON data found. Please load a JSON file!");
    case SummaryStatus::failed: return QStringLiteral("JSON analysis failed!   Possibly wrong file type...");
    }
    return QString();
}

QString statusMessage(WindowStatus status)
{
    switch (status) {
    case WindowStatus::started:
        return QStringLiteral("Default log type is auto_rx.   Check rdzTTGOsonde or JSON to change.");
    case WindowStatus::placeholder:
        return QStringLiteral("The selected menu item is a placeholder.  Coding in progress.  Please try later!");
    case WindowStatus::noFileSelected: return QStringLiteral("No file selected!");
    }
    return QString();
}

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
