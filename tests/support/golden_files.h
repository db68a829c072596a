#pragma once
// Golden files: the bytes a test expects of an output, kept under tests/data.
// One switch regenerates every kind of them: run the tests with
// TARNWICK_REGENERATE_GOLDEN=1 and each golden file is written from what the
// code gives instead of compared (review the difference before committing).

#include "support/test_files.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTest>
#include <QXmlStreamReader>

// Golden files are being written, not compared.
inline bool regeneratingGolden() { return qEnvironmentVariableIsSet("TARNWICK_REGENERATE_GOLDEN"); }

// Compares `actual` with the golden file `path`, or writes it there when
// regenerating.  On a difference the test fails naming a copy of `actual`
// in the temporary folder, to compare with a diff tool.
inline void compareGolden(const QByteArray& actual, const QString& path)
{
    if (regeneratingGolden()) {
        writeFile(path, actual);
        return;
    }
    const QByteArray expected = fileBytes(path);
    if (actual == expected)
        return;
    const QString copy = writeFile(QDir::temp().filePath(QFileInfo(path).fileName()), actual);
    QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(expected));  // shows the first difference
    QFAIL(qPrintable(QStringLiteral("%1 differs; the output is in %2").arg(path, copy)));
}

// The flight page's stylesheet is the same in every page: its golden pages
// hold this line in its place, and the stylesheet is one golden file of its
// own, beside them.
inline const QByteArray& pageStylesheetMark()
{
    static const QByteArray mark = "/* the stylesheet: page.css beside this file */";
    return mark;
}

// The outline of one chart (an <svg> element, well-formed): a line for each
// element, indented by its depth, with its attributes but those of geometry
// (positions, sizes, points, transforms, the viewBox), the number of points
// of a polyline or polygon, and the text of a <text> or <title>; a run of
// like lines is one line with its count.  The charts' coordinates are
// guarded by the tests of their geometry, bounds and rendering, not here.
inline QByteArray chartOutline(const QByteArray& svg)
{
    static const QStringList geometry{"x",  "y",  "x1", "y1",    "x2", "y2",     "cx",       "cy",     "r",
                                      "rx", "ry", "width", "height", "points", "d", "transform", "viewBox"};
    QStringList lines;
    QXmlStreamReader xml(svg);
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            QString line = QString(depth * 2, QLatin1Char(' ')) + xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                if (a.name() == QLatin1String("points"))
                    line += QStringLiteral(" (%1 points)").arg(a.value().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
                else if (!geometry.contains(a.name().toString()) && a.name() != QLatin1String("xmlns"))
                    line += QStringLiteral(" %1=\"%2\"").arg(a.name().toString(), a.value().toString());
            }
            lines << line;
            ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            lines.last() += QStringLiteral(" \"%1\"").arg(xml.text().toString());
        }
    }
    if (xml.hasError())
        return "<not well-formed: " + xml.errorString().toUtf8() + ">\n";
    QByteArray out;
    for (int i = 0; i < lines.size();) {
        int same = 1;
        while (i + same < lines.size() && lines[i + same] == lines[i])
            ++same;
        out += lines[i].toUtf8() + (same > 1 ? " \u00d7" + QByteArray::number(same) : QByteArray()) + '\n';
        i += same;
    }
    return out;
}

// `page` with each of its charts (<svg> ... </svg>) in outline.
inline QByteArray pageInOutline(const QByteArray& page)
{
    QByteArray out;
    int from = 0;
    for (int start; (start = page.indexOf("<svg", from)) >= 0;) {
        const int end = page.indexOf("</svg>", start);
        if (end < 0)
            break;
        const int after = end + int(qstrlen("</svg>"));
        out += page.mid(from, start - from) + "<svg> in outline\n" + chartOutline(page.mid(start, after - start))
            + "</svg>";
        from = after;
    }
    return out + page.mid(from);
}

// Compares the page `actual` with the golden page `path`, its stylesheet
// (between <style> and </style>) with the golden file page.css in the same
// folder, or writes both when regenerating.  The page's text (its facts,
// where to look, headings and notes) is compared byte for byte, its charts
// in outline (chartOutline).  On a difference the page itself is written to
// the temporary folder too, to open in a browser.
inline void compareGoldenPage(const QByteArray& actual, const QString& path)
{
    const int start = actual.indexOf("<style>");
    const int end = actual.indexOf("</style>");
    QVERIFY2(start >= 0 && end > start, "the page has no stylesheet");
    const int from = start + int(qstrlen("<style>"));
    compareGolden(actual.mid(from, end - from), QFileInfo(path).dir().filePath(QStringLiteral("page.css")));
    const QByteArray outlined = pageInOutline(actual.left(from) + pageStylesheetMark() + actual.mid(end));
    if (!regeneratingGolden() && outlined != fileBytes(path))
        qWarning("the page itself: %s",
                 qPrintable(writeFile(QDir::temp().filePath(QFileInfo(path).completeBaseName() + ".page.html"), actual)));
    compareGolden(outlined, path);
}
