#pragma once
// Reading the flight page back in tests: it is well-formed XML.

#include <QByteArray>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "text/number_text.h"

#include <vector>

// An element of the page's SVG: its name and attributes.
struct SvgElement {
    QString name;
    QMap<QString, QString> attributes;
    int chart = -1;  // which <svg> of the page (0, 1, 2, ...)
    QString text;    // the characters after its start tag up to the next tag (a <text>'s label)
};

struct ParsedPage {
    QString error;  // empty when the page is well-formed XML
    int charts = 0;
    std::vector<SvgElement> elements;  // every element inside an <svg>
    QStringList missingNotes;          // texts of <p class="missing">
};

inline ParsedPage parsePage(const QByteArray& page)
{
    ParsedPage parsed;
    QXmlStreamReader xml(page);
    int depthInSvg = 0;
    bool inMissing = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("svg") && depthInSvg == 0)
                ++parsed.charts;
            if (xml.name() == QLatin1String("svg") || depthInSvg > 0) {
                ++depthInSvg;
                SvgElement e;
                e.name = xml.name().toString();
                e.chart = parsed.charts - 1;
                for (const QXmlStreamAttribute& a : xml.attributes())
                    e.attributes.insert(a.name().toString(), a.value().toString());
                parsed.elements.push_back(e);
            }
            if (xml.name() == QLatin1String("p") && xml.attributes().value(QLatin1String("class")) == QLatin1String("missing")) {
                inMissing = true;
                parsed.missingNotes << QString();
            }
        } else if (xml.isEndElement()) {
            if (depthInSvg > 0)
                --depthInSvg;
            if (xml.name() == QLatin1String("p"))
                inMissing = false;
        } else if (xml.isCharacters()) {
            if (inMissing)
                parsed.missingNotes.last() += xml.text();
            if (depthInSvg > 0 && !parsed.elements.empty() && parsed.elements.back().name != QLatin1String("svg"))
                parsed.elements.back().text += xml.text();
        }
    }
    if (xml.hasError())
        parsed.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return parsed;
}

// The points of a polyline's "points" attribute.
inline std::vector<QPointF> polylinePoints(const SvgElement& e)
{
    std::vector<QPointF> points;
    for (const QString& pair : e.attributes.value(QStringLiteral("points")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        points.emplace_back(tarnwick::parseDecimal(xy.value(0)), tarnwick::parseDecimal(xy.value(1)));
    }
    return points;
}
