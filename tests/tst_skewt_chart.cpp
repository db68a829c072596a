// The Skew-T log-p diagram as SVG: round pressure labels within the ascent,
// isotherms at 45°, the temperature from the bottom of the plot to its top,
// the CAPE shaded only where there is some, the tropopause where its pressure
// is, wind barbs down the right edge, coordinates locale-free.
#include "flight/flight_events.h"
#include "flight/page/chart_skewt.h"
#include "flight/sounding/sounding.h"
#include "support/html_page.h"
#include "support/locale_guard.h"
#include "support/near.h"
#include "support/sounding_flights.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace tarnwick::flight;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

constexpr double plotTop = 36, plotBottom = 36 + 552;

// The standard atmosphere to 20 km, 60 % humidity, drifting east at 10 m/s.
Sounding standardSounding()
{
    Flight flight = ascent(4001, [](int i, Fix& f) {
        f.altitudeM = 5.0 * i;
        f.temperatureC = standardTemperatureK(f.altitudeM) - 273.15;
        f.humidityPct = 60;
    });
    for (std::size_t i = 0; i < flight.fixes.size(); ++i)
        flight.fixes[i].lon = 8 + 10.0 * static_cast<double>(i) / 68677;
    return buildSounding(flight, findEvents(flight));
}

// Moist and warm below, cold aloft: a parcel with CAPE.
Sounding unstableSounding()
{
    const Flight flight = ascent(2001, [](int i, Fix& f) {
        f.altitudeM = 5.0 * i;
        f.temperatureC = 30 - 8.5 * f.altitudeM / 1000;
        f.humidityPct = f.altitudeM < 1500 ? 80 : 30;
    });
    return buildSounding(flight, findEvents(flight));
}

// Freezing at the ground under a warm layer: −3 °C at sea level, +3 °C at
// 1 km, then cooling by 6 K/km to 6 km; 0 °C at 500 m and 1 500 m.
Sounding warmLayerSounding()
{
    const Flight flight = ascent(1201, [](int i, Fix& f) {
        f.altitudeM = 5.0 * i;
        f.temperatureC = f.altitudeM <= 1000 ? -3 + 6 * f.altitudeM / 1000 : 3 - 6 * (f.altitudeM - 1000) / 1000;
        f.humidityPct = 70;
    });
    return buildSounding(flight, findEvents(flight));
}

// The <text> elements of `svg` of `cssClass`: baseline position and text.
struct Label {
    double x, y;
    QString text;
};
std::vector<Label> labels(const QString& svg, const QString& cssClass)
{
    std::vector<Label> found;
    const QRegularExpression re(QStringLiteral("<text class=\"%1\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*>([^<]*)</text>")
                                    .arg(cssClass));
    for (auto it = re.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return found;
}

std::vector<SvgElement> elements(const ParsedPage& page, const QString& name, const QString& cssClass = QString())
{
    std::vector<SvgElement> found;
    for (const SvgElement& e : page.elements)
        if (e.name == name && (cssClass.isEmpty() || e.attributes.value(QStringLiteral("class")) == cssClass))
            found.push_back(e);
    return found;
}

double number(const SvgElement& e, const char* attribute)
{
    return tarnwick::parseDecimal(e.attributes.value(QLatin1String(attribute)));
}

}  // namespace

class TestSkewTChart : public QObject {
    Q_OBJECT

private slots:
    void pressureLabels_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<std::vector<double>>("labels");
        QTest::newRow("sea level to 8 hPa") << 1013.0 << 8.0
                                            << std::vector<double>{1000, 850, 700, 500, 300, 200, 100, 50, 20, 10};
        QTest::newRow("from a mountain, lost at 12 km") << 997.0 << 190.0 << std::vector<double>{850, 700, 500, 300, 200};
        QTest::newRow("ends on a label") << 700.0 << 500.0 << std::vector<double>{700, 500};
    }
    void pressureLabels()
    {
        QFETCH(double, bottom);
        QFETCH(double, top);
        QFETCH(std::vector<double>, labels);
        QCOMPARE(tarnwick::flight::pressureLabels(bottom, top), labels);
    }

    void geometry()
    {
        const Sounding s = standardSounding();
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            const ParsedPage page = parsePage(skewTChart(s).toUtf8());
            QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
            QCOMPARE(page.charts, 1);

            // Isotherms at 45°: as far right as up.
            int isotherms = 0;
            for (const SvgElement& e : elements(page, QStringLiteral("line"))) {
                if (e.attributes.contains(QStringLiteral("class")))
                    continue;
                const double dx = number(e, "x2") - number(e, "x1"), dy = number(e, "y1") - number(e, "y2");
                if (std::fabs(dy) < 1)
                    continue;  // an isobar of the grid
                // An isotherm, cut to the plot: as far right as up.
                QVERIFY_NEAR(dx, dy, 0.2);
                for (const char* x : {"x1", "x2"})
                    QVERIFY(number(e, x) >= 64 - 0.05 && number(e, x) <= 64 + 566 + 0.05);
                for (const char* y : {"y1", "y2"})
                    QVERIFY(number(e, y) >= plotTop - 0.05 && number(e, y) <= plotBottom + 0.05);
                ++isotherms;
            }
            QVERIFY(isotherms >= 5);

            // The temperature from the bottom of the plot to its top, every coordinate a number.
            const std::vector<SvgElement> temperature = elements(page, QStringLiteral("polyline"), QStringLiteral("temperature"));
            QCOMPARE(temperature.size(), std::size_t(1));
            const std::vector<QPointF> points = polylinePoints(temperature[0]);
            QVERIFY(points.size() >= 2);
            for (const QPointF& p : points)
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
            QCOMPARE(points.front().y(), plotBottom);
            QCOMPARE(points.back().y(), plotTop);
            // Dew point left of the temperature at the bottom (60 %: about 7 K lower).
            const std::vector<SvgElement> dew = elements(page, QStringLiteral("polyline"), QStringLiteral("dewpoint"));
            QCOMPARE(dew.size(), std::size_t(1));
            QVERIFY(polylinePoints(dew[0]).front().x() < points.front().x() - 10);

            // The tropopause (11 km, about 227 hPa) between the 300 and 200 hPa labels.
            QCOMPARE(s.tropopauses.size(), std::size_t(1));
            const std::vector<SvgElement> tropopause = elements(page, QStringLiteral("line"), QStringLiteral("tropopause"));
            QCOMPARE(tropopause.size(), std::size_t(1));
            const auto labelY = [&](double p) {
                const double bottom = s.levels.front().pressureHpa, top = s.levels.back().pressureHpa;
                return plotTop + (plotBottom - plotTop) * std::log(p / top) / std::log(bottom / top);
            };
            const double y300 = labelY(300), y200 = labelY(200);
            const double y = number(tropopause[0], "y1");
            QVERIFY2(y < y300 && y > y200, qPrintable(QStringLiteral("%1 not in %2 … %3").arg(y).arg(y200).arg(y300)));
            QVERIFY_NEAR(y, labelY(s.tropopauses[0].pressureHpa), 0.1);

            // Wind barbs down the right edge, one every 36 units.
            const std::vector<SvgElement> barbs = elements(page, QStringLiteral("g"), QStringLiteral("barb"));
            QVERIFY2(barbs.size() >= 12 && barbs.size() <= 16, qPrintable(QString::number(barbs.size())));
            // A stable atmosphere: no CAPE to shade.
            QVERIFY(elements(page, QStringLiteral("polygon"), QStringLiteral("cape")).empty());
        }
    }

    void capeShaded()
    {
        const Sounding s = unstableSounding();
        QVERIFY(s.capeJPerKg > 100);
        const ParsedPage page = parsePage(skewTChart(s).toUtf8());
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        const std::vector<SvgElement> cape = elements(page, QStringLiteral("polygon"), QStringLiteral("cape"));
        QVERIFY(!cape.empty());
        // Between the LFC and the EL: no vertex below the LFC's height on the plot.
        const double bottom = s.levels.front().pressureHpa, top = s.levels.back().pressureHpa;
        const double lfcY = plotTop + (plotBottom - plotTop) * std::log(s.lfcPressureHpa / top) / std::log(bottom / top);
        for (const SvgElement& e : cape)
            for (const QPointF& p : polylinePoints(e))
                QVERIFY(p.y() <= lfcY + 0.1);
        QVERIFY(!elements(page, QStringLiteral("polyline"), QStringLiteral("parcel")).empty());
    }

    // Every 0 °C crossing drawn; the mixing-ratio labels carry their unit
    // and keep clear of the level lines and of each other.
    void levelsAndLabels_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("warm layer over freezing ground") << 0;
        QTest::newRow("standard atmosphere") << 1;
        QTest::newRow("unstable") << 2;
    }
    void levelsAndLabels()
    {
        QFETCH(int, which);
        const Sounding s = which == 0 ? warmLayerSounding() : which == 1 ? standardSounding() : unstableSounding();
        LocaleGuard guard("C");
        const QString svg = skewTChart(s);
        const ParsedPage page = parsePage(svg.toUtf8());
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        const std::vector<SvgElement> freezing = elements(page, QStringLiteral("line"), QStringLiteral("freezing"));
        QCOMPARE(freezing.size(), s.freezingLevelsM.size());
        if (which == 0) {
            QCOMPARE(s.freezingLevelsM.size(), std::size_t(2));
            QVERIFY_NEAR(s.freezingLevelsM[0], 500.0, 1);
            QVERIFY_NEAR(s.freezingLevelsM[1], 1500.0, 1);
        }
        std::vector<double> lineYs;
        for (const SvgElement& e : elements(page, QStringLiteral("line")))
            if (e.attributes.value(QStringLiteral("class")) == QLatin1String("freezing")
                || e.attributes.value(QStringLiteral("class")) == QLatin1String("tropopause"))
                lineYs.push_back(number(e, "y1"));
        const std::vector<Label> ratios = labels(svg, QStringLiteral("ratio-label"));
        QVERIFY(ratios.size() >= 3);
        for (std::size_t i = 0; i < ratios.size(); ++i) {
            const Label& l = ratios[i];
            QVERIFY2(l.text.endsWith(QLatin1String(" g/kg")), qPrintable(l.text));
            // 9 px glyphs: from 9 px above the baseline to 2 px below; no level line through them.
            for (double y : lineYs)
                QVERIFY2(y < l.y - 9 || y > l.y + 2, qPrintable(QStringLiteral("%1 at %2 on a line at %3").arg(l.text).arg(l.y).arg(y)));
            // Inside the plot, and no two labels within a label's width on the same row.
            QVERIFY(l.y > plotTop && l.y < plotBottom);
            for (std::size_t j = 0; j < i; ++j)
                if (std::fabs(ratios[j].y - l.y) < 11)
                    QVERIFY2(std::fabs(ratios[j].x - l.x) > 5.0 * (l.text.size() + ratios[j].text.size()) / 2,
                             qPrintable(l.text + QLatin1Char('/') + ratios[j].text));
        }
    }

    void tooFewLevels()
    {
        Sounding s;
        QVERIFY(skewTChart(s).startsWith(QLatin1String("<p class=\"missing\">")));
    }
};

QTEST_GUILESS_MAIN(TestSkewTChart)
#include "tst_skewt_chart.moc"
