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

}  // namespace tarnwick
