#pragma once
// The header lines a GPX document starts with, as the tests expect them.

#include <QString>
#include <QStringList>

// The twelve header lines, `name` as it stands in the document and `desc` the
// text of its <desc> line.
inline QStringList expectedGpxHeader(const QString& name, const QString& desc)
{
    return {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<!-- GPX 1.0 Developer's Manual - https://www.topografix.com/gpx_manual.asp -->",
        "<gpx xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"http://www.topografix.com/GPX/1/0\" "
        "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/0 http://www.topografix.com/GPX/1/0/gpx.xsd\">",
        "<trk>",
        "<type>GPS Tracklog</type>; ",
        "<name>Track: " + name + "</name>",
        "<desc>" + desc + "</desc>",
        "<extensions>",
        "<!-- Suppress displaying track name over plotted track -->",
        "<label xmlns=\"http://www.topografix.com/GPX/gpx_overlay/0/3\">",
        "</label>",
        "</extensions>",
    };
}
