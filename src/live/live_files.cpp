#include "live/live_files.h"

#include "flight/page/html_report.h"
#include "flight/write/kml_writer.h"
#include "io/output_file.h"
#include "text/quantity_text.h"
#include "flight/write/flight_naming.h"

#include <QUrl>

namespace tarnwick::live {

namespace {

QByteArray hunterPlacemark(const HunterPlace& h)
{
    QByteArray out("<Placemark>\n<name>Hunter</name>\n<Style><IconStyle><Icon><href>"
                   "http://maps.google.com/mapfiles/kml/shapes/cabs.png</href></Icon></IconStyle></Style>\n"
                   "<Point>\n<altitudeMode>clampToGround</altitudeMode>\n<coordinates>");
    appendQuantity(out, h.lon, Quantity::Degrees, Precision::Track);
    out.append(',');
    appendQuantity(out, h.lat, Quantity::Degrees, Precision::Track);
    out.append("</coordinates>\n</Point>\n</Placemark>\n");
    return out;
}

// What lies between <Document> (and its <name>) and </Document>.
QByteArray documentBody(const QByteArray& kml)
{
    const int start = kml.indexOf("<Document>\n");
    const int end = kml.lastIndexOf("</Document>");
    if (start < 0 || end < start)
        return QByteArray();
    return kml.mid(start + 11, end - start - 11);
}

// What the KML track of `f` shows of its analysis: its estimate, no sounding.
flight::FlightAnalysis trackAnalysis(const FlightNow& f)
{
    return flight::analysisOf(*f.flight, f.estimate->events, &f.estimate->ends, std::nullopt, false);
}

}  // namespace

QByteArray liveKml(const std::vector<FlightNow>& flights, const std::optional<HunterPlace>& hunter)
{
    const QByteArray hunterMark = hunter ? hunterPlacemark(*hunter) : QByteArray();
    if (flights.size() == 1) {
        const FlightNow& f = flights.front();
        QByteArray kml = flight::writeKml(*f.flight, trackAnalysis(f));
        kml.insert(kml.lastIndexOf("</Document>"), hunterMark);
        return kml;
    }
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                   "<Document>\n<name>Sondes heard</name>\n");
    for (const FlightNow& f : flights) {
        out.append("<Folder>\n");
        out.append(documentBody(flight::writeKml(*f.flight, trackAnalysis(f))));
        out.append("</Folder>\n");
    }
    out.append(hunterMark);
    out.append("</Document>\n</kml>\n");
    return out;
}

QByteArray networkLinkKml(const QString& target, int seconds)
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                   "<NetworkLink>\n<name>Tarnwick live</name>\n<Link>\n<href>");
    flight::appendXmlText(out, target);
    out.append("</href>\n<refreshMode>onInterval</refreshMode>\n<refreshInterval>");
    out.append(QByteArray::number(seconds));
    out.append("</refreshInterval>\n</Link>\n</NetworkLink>\n</kml>\n");
    return out;
}

QString networkLinkPath(const QString& kmlPath)
{
    QString base = kmlPath;
    if (base.endsWith(QLatin1String(".kml"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral("-link.kml");
}

QByteArray livePage(const FlightNow& f, int seconds, const std::optional<HunterPlace>& hunter)
{
    std::optional<flight::StationPlace> station;
    if (hunter)
        station = flight::StationPlace{hunter->lat, hunter->lon, flight::isKnown(hunter->heightM) ? hunter->heightM : 0.0};
    QByteArray page = flight::htmlReport(*f.flight, flight::analysisOf(*f.flight, f.estimate->events, &f.estimate->ends, station));
    const int head = page.indexOf("<head>");
    if (head >= 0)
        page.insert(head + 6, "\n<meta http-equiv=\"refresh\" content=\"" + QByteArray::number(seconds) + "\"/>");
    return page;
}

QString replaceFile(const QString& path, const QByteArray& bytes)
{
    OutputFile file(path);
    if (!file.isOpen())
        return file.errorString();
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    return QString();
}

bool ThrottledNotice::due(std::int64_t nowMs)
{
    ++failures_;
    if (told_ && nowMs - lastMs_ < everyMs_)
        return false;
    told_ = true;
    lastMs_ = nowMs;
    return true;
}

}  // namespace tarnwick::live
