#pragma once
// The status-line messages of the program, exactly as the user sees them.

#include <QString>

namespace tarnwick::msg {

inline QString initial() { return QStringLiteral("Default log type is auto_rx.   Check rdzTTGOsonde or JSON to change."); }
inline QString placeholder() { return QStringLiteral("The selected menu item is a placeholder.  Coding in progress.  Please try later!"); }
inline QString noFileSelected() { return QStringLiteral("No file selected!"); }
inline QString enterFileName() { return QStringLiteral("Please enter the name of a log file to load!"); }
inline QString readFailed() { return QStringLiteral("File open/read failed!"); }
inline QString typeAutoRx() { return QStringLiteral("Info: Document type is auto_rx log."); }
inline QString typeRdz() { return QStringLiteral("Info: Document type is rdzTTGOsonde log."); }
inline QString typeJson() { return QStringLiteral("Info: Document type is JSON."); }
inline QString loadToConvert() { return QStringLiteral("Please load file to be converted!"); }
inline QString conversionFailed() { return QStringLiteral("File conversion failed!   Possibly wrong file type..."); }
inline QString nothingToExport() { return QStringLiteral("Please convert a log file. Nothing to export!"); }
inline QString writeFailed() { return QStringLiteral("File open/write failed!"); }
inline QString gpxWritten() { return QStringLiteral("GPX file written!"); }
inline QString notJson() { return QStringLiteral("Document type is not JSON. Please load a JSON file!"); }
inline QString noJsonData() { return QStringLiteral("No JSON data found. Please load a JSON file!"); }
inline QString analysisDone() { return QStringLiteral("JSON analysis coding in progress."); }
inline QString analysisFailed() { return QStringLiteral("JSON analysis failed!   Possibly wrong file type..."); }

}  // namespace tarnwick::msg
