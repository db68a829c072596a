// Every status-line message, word for word: the one test that spells them out.
#include "cli/converter_status.h"
#include "state/status_messages.h"

#include <QtTest>

using namespace tarnwick;

class TestStatusMessages : public QObject {
    Q_OBJECT

private slots:
    void messages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("window started") << statusMessage(WindowStatus::started)
                                        << "Default log type is auto_rx.   Check rdzTTGOsonde or JSON to change.";
        QTest::newRow("placeholder") << statusMessage(WindowStatus::placeholder)
                                     << "The selected menu item is a placeholder.  Coding in progress.  Please try later!";
        QTest::newRow("no file selected") << statusMessage(WindowStatus::noFileSelected) << "No file selected!";
        QTest::newRow("load no file name") << statusMessage(LoadStatus::noFileName)
                                           << "Please enter the name of a log file to load!";
        QTest::newRow("load failed") << statusMessage(LoadStatus::failed) << "File open/read failed!";
        QTest::newRow("load untyped") << statusMessage(LoadStatus::readUntyped) << "";
        QTest::newRow("load auto_rx") << statusMessage(LoadStatus::autoRx) << "Info: Document type is auto_rx log.";
        QTest::newRow("load rdz") << statusMessage(LoadStatus::rdz) << "Info: Document type is rdzTTGOsonde log.";
        QTest::newRow("load json") << statusMessage(LoadStatus::json) << "Info: Document type is JSON.";
        QTest::newRow("converted") << statusMessage(ConvertStatus::converted) << "";
        QTest::newRow("nothing to convert") << statusMessage(ConvertStatus::nothingLoaded)
                                            << "Please load file to be converted!";
        QTest::newRow("conversion failed") << statusMessage(ConvertStatus::failed)
                                           << "File conversion failed!   Possibly wrong file type...";
        QTest::newRow("written") << statusMessage(ExportStatus::written) << "GPX file written!";
        QTest::newRow("nothing to export") << statusMessage(ExportStatus::nothingToExport)
                                           << "Please convert a log file. Nothing to export!";
        QTest::newRow("export no file name") << statusMessage(ExportStatus::noFileName) << "";
        QTest::newRow("write failed") << statusMessage(ExportStatus::failed) << "File open/write failed!";
        QTest::newRow("written, not confirmed on disk") << statusMessage(ExportStatus::writtenNotDurable)
                                                        << "GPX file written, but the system could not confirm it is safe on disk!";
        QTest::newRow("summary done") << statusMessage(SummaryStatus::done) << "JSON analysis coding in progress.";
        QTest::newRow("not JSON") << statusMessage(SummaryStatus::notJson)
                                  << "Document type is not JSON. Please load a JSON file!";
        QTest::newRow("no JSON data") << statusMessage(SummaryStatus::noJsonData)
                                      << "No JSON data found. Please load a JSON file!";
        QTest::newRow("summary failed") << statusMessage(SummaryStatus::failed)
                                        << "JSON analysis failed!   Possibly wrong file type...";

        // The converter's own, with what each names.
        ConverterFacts read;
        read.type = QStringLiteral("auto_rx log");
        read.untried = QStringList{"--rdz", "--json"};
        QTest::newRow("out of memory") << statusMessage(ConverterStatus::outOfMemory) << "out of memory";
        ConverterFacts json;
        json.type = QStringLiteral("JSON telemetry");
        json.flag = QStringLiteral("--rdz");
        QTest::newRow("type mismatch, JSON") << statusMessage(ConverterStatus::typeMismatch, json)
                                             << "It looks like JSON telemetry, not what --rdz says: leave out --rdz.";
        ConverterFacts log = read;
        log.flag = QStringLiteral("--json");
        QTest::newRow("type mismatch, log") << statusMessage(ConverterStatus::typeMismatch, log)
                                            << "It looks like an auto_rx log, not what --json says: leave out --json.";
        QTest::newRow("SD-card log for GPX 1.0") << statusMessage(ConverterStatus::sdCardForWindowGpx)
                                                 << "The GPX 1.0 track reads the rdzTTGOsonde log of the window's layout only; "
                                                    "for this SD-card log try --format gpx11 or --format kml.";
        QTest::newRow("radiosondy.info export for GPX 1.0") << statusMessage(ConverterStatus::exportForWindowGpx)
                                                            << "The GPX 1.0 track reads receiver logs and JSON telemetry only; "
                                                               "for this radiosondy.info export try --format gpx11 or --format kml.";
        ConverterFacts unreadable = json;
        unreadable.detail = QStringLiteral("not a JSON array of records");
        QTest::newRow("unreadable") << statusMessage(ConverterStatus::unreadable, unreadable)
                                    << "Cannot read it as JSON telemetry: not a JSON array of records.";
        QTest::newRow("no track point") << statusMessage(ConverterStatus::noTrackPoint, read)
                                        << "No track point read as auto_rx log; nothing written. Is it another type? Try --rdz or --json.";
        ConverterFacts skipped = json;
        skipped.untried = QStringList{"--rdz"};
        skipped.skipped = 3;
        skipped.needsAltitude = true;
        QTest::newRow("no track point, skipped") << statusMessage(ConverterStatus::noTrackPoint, skipped)
                                                 << "No track point read as JSON telemetry (3 without a usable time or position), "
                                                    "or none with an altitude; nothing written. Is it another type? Try --rdz.";
        ConverterFacts report = read;
        report.report = true;
        QTest::newRow("no track point, report") << statusMessage(ConverterStatus::noTrackPoint, report)
                                                << "No track point read as auto_rx log; no report. Is it another type? Try --rdz or --json.";
        QTest::newRow("not XML text") << statusMessage(ConverterStatus::notXmlText)
                                      << "Its serial or sonde type holds a character that XML cannot hold; nothing written.";
        ConverterFacts clash;
        clash.output = QStringLiteral("f.gpx");
        clash.earlier = QStringLiteral("f.log");
        QTest::newRow("no sounding level") << statusMessage(ConverterStatus::noSoundingLevel)
                                           << "No level of the ascent with a height and a temperature; nothing written.";
        QTest::newRow("output of an earlier file") << statusMessage(ConverterStatus::outputOfEarlier, clash)
                                                   << "f.gpx is also the output of f.log";
        QTest::newRow("output is an input") << statusMessage(ConverterStatus::outputIsInput, clash) << "f.gpx is also an input";
        QTest::newRow("not one JSON array") << statusMessage(ConverterStatus::notOneJsonArray)
                                            << "the GPX 1.0 track reads one JSON array of records, not gzip data or one record a line; "
                                               "try --format gpx11";
        QTest::newRow("compressed log") << statusMessage(ConverterStatus::gzipForWindowGpx)
                                        << "the GPX 1.0 track reads no gzip data; try --format gpx11";
        QTest::newRow("no subtype") << statusMessage(ConverterStatus::noSubtype)
                                    << "the GPX 1.0 track is named by the subtype of the first record, which has none; "
                                       "try --format gpx11";
        ConverterFacts kml;
        kml.type = QStringLiteral("KML");
        QTest::newRow("written, not durable") << statusMessage(ConverterStatus::writtenNotDurable, kml)
                                              << "KML file written, but the system could not confirm it is safe on disk!";
    }
    void messages()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(message, expected);
    }
};

QTEST_GUILESS_MAIN(TestStatusMessages)
#include "tst_status_messages.moc"
