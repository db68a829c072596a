#include "flight/read/own_outputs.h"

#include "flight/read/byte_order_mark.h"

namespace tarnwick::flight {

namespace {

// The first element's name of an XML document: "gpx" of
// "<?xml ...?>\n<!-- -->\n<gpx version=...>"; empty when none is found.
QByteArray rootElement(const QByteArray& text)
{
    int at = 0;
    while (at < text.size()) {
        at = text.indexOf('<', at);
        if (at < 0 || at + 1 >= text.size())
            return {};
        const char next = text.at(at + 1);
        if (next == '?' || next == '!') {  // the declaration, a comment or a doctype
            const int end = text.indexOf('>', at);
            if (end < 0)
                return {};
            at = end + 1;
            continue;
        }
        int end = at + 1;
        while (end < text.size() && text.at(end) != '>' && text.at(end) != ' ' && text.at(end) != '\n'
               && text.at(end) != '\t' && text.at(end) != '\r' && text.at(end) != '/')
            ++end;
        QByteArray name = text.mid(at + 1, end - at - 1);
        const int colon = name.indexOf(':');  // a prefixed root: <kml:kml>
        return colon < 0 ? name : name.mid(colon + 1);
    }
    return {};
}

}  // namespace

const char* ownOutputKind(const QByteArray& input)
{
    const QByteArray head = withoutByteOrderMark(input);
    if (head.startsWith("time,pressure_hpa,height_m,"))
        return "a sounding file (--format sounding)";
    if (head.startsWith("file,serial,type,input,fixes,"))
        return "a table (--table)";
    const QByteArray start = head.left(512).trimmed().toLower();
    if (start.startsWith("<!doctype html") && head.contains("<meta name=\"generator\" content=\"Tarnwick\""))
        return "a flight or season page (--format html, --season-page)";
    if (start.startsWith("<?xml") || start.startsWith("<gpx") || start.startsWith("<kml")) {
        const QByteArray root = rootElement(head);
        if (root == "gpx")
            return "a GPX track";
        if (root == "kml")
            return "a KML file";
    }
    return nullptr;
}

}  // namespace tarnwick::flight
