// Tick choice, polyline reduction and SVG numbers of the flight page's charts.
#include "flight/page/chart_ticks.h"
#include "flight/page/html_text.h"
#include "flight/page/map_labels.h"
#include "flight/page/polyline_reduce.h"
#include "support/locale_guard.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tarnwick::flight;

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<std::int64_t>)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<QPointF>)

namespace {

constexpr std::int64_t minute = 60'000;
constexpr std::int64_t hour = 60 * minute;
constexpr std::int64_t day0 = 1686528000000;  // 2023-06-12T00:00:00Z

}  // namespace

class TestHtmlChartMath : public QObject {
    Q_OBJECT

private slots:
    void roundTicks_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<std::vector<double>>("ticks");
        QTest::newRow("altitude km") << 0.08 << 30.08 << 8 << std::vector<double>{0, 5, 10, 15, 20, 25, 30, 35};
        QTest::newRow("step 2") << 0.0 << 9.5 << 6 << std::vector<double>{0, 2, 4, 6, 8, 10};
        QTest::newRow("step 1") << 0.0 << 5.0 << 6 << std::vector<double>{0, 1, 2, 3, 4, 5};
        QTest::newRow("negative") << -56.9 << 15.3 << 9 << std::vector<double>{-60, -50, -40, -30, -20, -10, 0, 10, 20};
        QTest::newRow("fractions exact") << 0.12 << 0.68 << 7 << std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
        QTest::newRow("hundreds") << 120.0 << 980.0 << 6 << std::vector<double>{0, 200, 400, 600, 800, 1000};
        QTest::newRow("humidity") << 0.0 << 100.0 << 6 << std::vector<double>{0, 20, 40, 60, 80, 100};
        QTest::newRow("one value widened") << 3.0 << 3.0 << 5 << std::vector<double>{2, 2.5, 3, 3.5, 4};
        QTest::newRow("two ticks at most") << 0.0 << 7.0 << 2 << std::vector<double>{0, 10};
        // Degenerate ranges: round ticks a label of six digits tells apart, or none.
        QTest::newRow("zero and a subnormal")
            << 0.0 << 4.9e-310 << 8 << std::vector<double>{-0.0006, -0.0004, -0.0002, 0, 0.0002, 0.0004, 0.0006};
        QTest::newRow("one large value")
            << 1e12 << 1e12 << 8
            << std::vector<double>{999.4e9, 999.6e9, 999.8e9, 1e12, 1.0002e12, 1.0004e12, 1.0006e12};
        QTest::newRow("beyond any scale") << 1e20 << 1e20 << 8 << std::vector<double>{};
        QTest::newRow("from beyond any scale") << -1e20 << 0.0 << 8 << std::vector<double>{};
        QTest::newRow("infinite") << 0.0 << std::numeric_limits<double>::infinity() << 8 << std::vector<double>{};
        QTest::newRow("not a number") << std::nan("") << 1.0 << 8 << std::vector<double>{};
    }
    void roundTicks()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, maxCount);
        QFETCH(std::vector<double>, ticks);
        QCOMPARE(tarnwick::flight::roundTicks(lo, hi, maxCount), ticks);
    }

    void timeTicks_data()
    {
        QTest::addColumn<std::int64_t>("lo");
        QTest::addColumn<std::int64_t>("hi");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<std::vector<std::int64_t>>("ticks");
        const std::int64_t t0 = day0 + 10 * hour + 47 * minute + 13'500;  // 10:47:13.5
        QTest::newRow("2 h 20 min in 30 min steps")
            << t0 << t0 + 2 * hour + 20 * minute << 8
            << std::vector<std::int64_t>{day0 + 11 * hour, day0 + 11 * hour + 30 * minute, day0 + 12 * hour,
                                         day0 + 12 * hour + 30 * minute, day0 + 13 * hour};
        QTest::newRow("2 h 20 min in hours")
            << t0 << t0 + 2 * hour + 20 * minute << 3
            << std::vector<std::int64_t>{day0 + 11 * hour, day0 + 12 * hour, day0 + 13 * hour};
        QTest::newRow("20 min in 5 min steps")
            << t0 << t0 + 20 * minute << 5
            << std::vector<std::int64_t>{day0 + 10 * hour + 50 * minute, day0 + 10 * hour + 55 * minute,
                                         day0 + 11 * hour, day0 + 11 * hour + 5 * minute};
        QTest::newRow("3 min in minutes")
            << t0 << t0 + 3 * minute << 9
            << std::vector<std::int64_t>{day0 + 10 * hour + 48 * minute, day0 + 10 * hour + 49 * minute,
                                         day0 + 10 * hour + 50 * minute};
        QTest::newRow("a tick on the start")
            << day0 << day0 + 45 * minute << 4
            << std::vector<std::int64_t>{day0, day0 + 15 * minute, day0 + 30 * minute, day0 + 45 * minute};
        QTest::newRow("across midnight in 6 h steps")
            << day0 - 5 * hour << day0 + 13 * hour << 4
            << std::vector<std::int64_t>{day0, day0 + 6 * hour, day0 + 12 * hour};
        QTest::newRow("no whole minute within") << t0 << t0 + 30'000 << 9 << std::vector<std::int64_t>{};
        // 900 days: 0, 100, …, 900 would be ten ticks; 101 days is the smallest step giving nine.
        std::vector<std::int64_t> days;
        for (int k = 0; k < 9; ++k)
            days.push_back(k * 101 * 24 * hour);
        QTest::newRow("900 days in 101-day steps") << std::int64_t{0} << 900 * 24 * hour << 9 << days;
    }
    void timeTicks()
    {
        QFETCH(std::int64_t, lo);
        QFETCH(std::int64_t, hi);
        QFETCH(int, maxCount);
        QFETCH(std::vector<std::int64_t>, ticks);
        QCOMPARE(tarnwick::flight::timeTicks(lo, hi, maxCount), ticks);
    }

    void columnExtremes_data()
    {
        QTest::addColumn<std::vector<QPointF>>("points");
        QTest::addColumn<std::vector<int>>("keep");
        QTest::addColumn<std::vector<int>>("kept");
        QTest::newRow("empty") << std::vector<QPointF>{} << std::vector<int>{} << std::vector<int>{};
        QTest::newRow("one point") << std::vector<QPointF>{{1, 1}} << std::vector<int>{} << std::vector<int>{0};
        // Column 0: first 0, lowest 2, highest 1, last 3; column 1: 4 alone; column 2: 5..7, lowest 6.
        QTest::newRow("first, lowest, highest, last a column")
            << std::vector<QPointF>{{0.0, 5}, {0.2, 9}, {0.4, 1}, {0.9, 4}, {1.5, 3}, {2.0, 3}, {2.3, 2}, {2.6, 3}}
            << std::vector<int>{} << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("flat stretch keeps its ends")
            << std::vector<QPointF>{{0.0, 1}, {0.1, 1}, {0.2, 1}, {0.3, 1}, {0.4, 1}, {0.5, 1}}
            << std::vector<int>{} << std::vector<int>{0, 5};
        QTest::newRow("a kept index stays")
            << std::vector<QPointF>{{0.0, 1}, {0.1, 1}, {0.2, 1}, {0.3, 1}, {0.4, 1}, {0.5, 1}}
            << std::vector<int>{3} << std::vector<int>{0, 3, 5};
        QTest::newRow("keep out of range ignored")
            << std::vector<QPointF>{{0.0, 1}, {0.5, 1}} << std::vector<int>{-1, 7} << std::vector<int>{0, 1};
    }
    void columnExtremes()
    {
        QFETCH(std::vector<QPointF>, points);
        QFETCH(std::vector<int>, keep);
        QFETCH(std::vector<int>, kept);
        QCOMPARE(tarnwick::flight::columnExtremes(points, keep), kept);
    }

    void rowExtremes()
    {
        // Rows 0 (y in [0, 1)) and 1: first, leftmost, rightmost, last of each.
        const std::vector<QPointF> points{{5, 0.0}, {9, 0.2}, {1, 0.4}, {4, 0.9}, {3, 1.5}, {3, 1.6}, {3, 1.7}};
        QCOMPARE(tarnwick::flight::rowExtremes(points, {}), (std::vector<int>{0, 1, 2, 3, 4, 6}));
        QCOMPARE(tarnwick::flight::rowExtremes(points, {5}), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    }

    void douglasPeucker_data()
    {
        QTest::addColumn<std::vector<QPointF>>("points");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<std::vector<int>>("keep");
        QTest::addColumn<std::vector<int>>("kept");
        QTest::newRow("straight line to its ends")
            << std::vector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}} << 0.5 << std::vector<int>{} << std::vector<int>{0, 3};
        QTest::newRow("deviation below tolerance dropped")
            << std::vector<QPointF>{{0, 0}, {1, 0.4}, {2, 0}} << 0.5 << std::vector<int>{} << std::vector<int>{0, 2};
        QTest::newRow("deviation above tolerance kept")
            << std::vector<QPointF>{{0, 0}, {1, 0.6}, {2, 0}} << 0.5 << std::vector<int>{} << std::vector<int>{0, 1, 2};
        QTest::newRow("corner kept, the points of its legs dropped")
            << std::vector<QPointF>{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}} << 0.5 << std::vector<int>{}
            << std::vector<int>{0, 2, 4};
        // A loop back to its start: measured against the segment, not the
        // line through it, the far point is 10 away, not 0.
        QTest::newRow("out and back")
            << std::vector<QPointF>{{0, 0}, {5, 0}, {10, 0}, {5, 0.1}, {0, 0.2}} << 0.5 << std::vector<int>{}
            << std::vector<int>{0, 2, 4};
        QTest::newRow("kept index on a straight line stays")
            << std::vector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}} << 0.5 << std::vector<int>{2}
            << std::vector<int>{0, 2, 3};
        QTest::newRow("one point") << std::vector<QPointF>{{4, 4}} << 0.5 << std::vector<int>{} << std::vector<int>{0};
    }
    void douglasPeucker()
    {
        QFETCH(std::vector<QPointF>, points);
        QFETCH(double, tolerance);
        QFETCH(std::vector<int>, keep);
        QFETCH(std::vector<int>, kept);
        QCOMPARE(tarnwick::flight::douglasPeucker(points, tolerance, keep), kept);
    }

    // Every dropped point of a long line lies within the tolerance of the
    // drawn segment that replaces it: a wiggly line, and zigzags whose
    // corners are all equally far from the line through their ends (the
    // case that splits deepest), with amplitudes above and below the tolerance.
    void douglasPeuckerStaysWithinTolerance_data()
    {
        QTest::addColumn<std::vector<QPointF>>("points");
        QTest::addColumn<int>("fewest");  // kept at least
        QTest::addColumn<int>("most");    // kept at most
        std::vector<QPointF> wiggly;
        for (int i = 0; i < 20000; ++i)
            wiggly.emplace_back(i * 0.03 + 5 * std::sin(i * 0.001), 100 * std::sin(i * 0.0007) + 0.3 * std::sin(i * 1.3));
        QTest::newRow("wiggly") << wiggly << 3 << 2000;
        std::vector<QPointF> zigzag, flatZigzag;
        for (int i = 0; i < 20000; ++i) {
            zigzag.emplace_back(i * 0.01, (i % 2) * 3.0);       // corners 3 units out
            flatZigzag.emplace_back(i * 0.01, (i % 2) * 0.4);   // within the tolerance of its ends' line
        }
        QTest::newRow("zigzag") << zigzag << 3 << 20000;
        QTest::newRow("flat zigzag") << flatZigzag << 2 << 2;
    }
    void douglasPeuckerStaysWithinTolerance()
    {
        QFETCH(std::vector<QPointF>, points);
        QFETCH(int, fewest);
        QFETCH(int, most);
        const std::vector<int> kept = tarnwick::flight::douglasPeucker(points, 0.5, {});
        QVERIFY2(int(kept.size()) >= fewest && int(kept.size()) <= most, qPrintable(QString::number(kept.size())));
        for (std::size_t k = 1; k < kept.size(); ++k) {
            const QPointF a = points[static_cast<std::size_t>(kept[k - 1])];
            const QPointF b = points[static_cast<std::size_t>(kept[k])];
            for (int i = kept[k - 1] + 1; i < kept[k]; ++i) {
                const QPointF p = points[static_cast<std::size_t>(i)];
                const QPointF d = b - a;
                const double t = std::clamp(QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
                const QPointF q = a + t * d;
                QVERIFY2(std::hypot(p.x() - q.x(), p.y() - q.y()) <= 0.5, qPrintable(QString::number(i)));
            }
        }
    }

    // A scribble of noise is cut down to the most points allowed, its ends
    // and kept points with it; a smooth line is what douglasPeucker makes.
    void reduceLine()
    {
        std::vector<QPointF> scribble;
        for (int i = 0; i < 10000; ++i)
            scribble.emplace_back(300 + 200 * std::sin(i * 1.7), 300 + 200 * std::cos(i * 2.3));
        const std::vector<int> cut = tarnwick::flight::reduceLine(scribble, {5000}, 100);
        QVERIFY(cut.size() <= 100 && cut.size() >= 3);
        QCOMPARE(cut.front(), 0);
        QCOMPARE(cut.back(), 9999);
        QVERIFY(std::binary_search(cut.begin(), cut.end(), 5000));
        std::vector<QPointF> smooth;
        for (int i = 0; i < 10000; ++i)
            smooth.emplace_back(i * 0.06, 200 * std::sin(i * 0.001));
        const std::vector<int> kept = tarnwick::flight::reduceLine(smooth, {}, 1500);
        QCOMPARE(kept, tarnwick::flight::douglasPeucker(smooth, 0.5, {}));
        QVERIFY(kept.size() > 10);
    }

    void svgNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 640.0 << "640";
        QTest::newRow("tenth") << 12.46 << "12.5";
        QTest::newRow("negative") << -3.04 << "-3";
        QTest::newRow("negative below one") << -0.44 << "-0.4";
        QTest::newRow("negative zero") << -0.01 << "0";
        QTest::newRow("large") << 123456.78 << "123456.8";
        QTest::newRow("beyond any chart") << 1e20 << "1000000000";
        QTest::newRow("below any chart") << -1e300 << "-1000000000";
        QTest::newRow("not a number") << std::nan("") << "0";
    }
    void svgNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QVERIFY2(guard.ok(), locale);
            QCOMPARE(tarnwick::flight::svgNumber(value), text);
        }
    }

    void localeFixed_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("C") << "C" << 31234.56 << 1 << "31234.6";
        QTest::newRow("en_US") << "en_US.UTF-8" << 31234.56 << 1 << "31,234.6";
        QTest::newRow("de_DE") << "de_DE.UTF-8" << 31234.56 << 1 << "31.234,6";
        QTest::newRow("no minus zero") << "C" << -0.04 << 1 << "0";
        QTest::newRow("tick fraction") << "C" << 0.30000000000000004 << 6 << "0.3";
    }
    void localeFixed()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        LocaleGuard guard(qPrintable(locale));
        QVERIFY(guard.ok());
        QCOMPARE(tarnwick::flight::localeFixed(value, decimals), text);
    }

    void htmlEscaped()
    {
        QCOMPARE(tarnwick::flight::htmlEscaped(u"DL<1>&\"AB\"\x01"), QStringLiteral("DL&lt;1&gt;&amp;&quot;AB&quot;\uFFFD"));
    }

    // Labels keep the letters, digits and punctuation of the scripts the
    // page's fonts draw and leave the rest out.
    void labelText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("plain") << "DL1ABC-12" << "DL1ABC-12";
        QTest::newRow("emoji after") << QStringLiteral("DL2XYZ \U0001F388\U0001F4E1") << "DL2XYZ";
        QTest::newRow("emoji between") << QStringLiteral("OK1\U0001F680ABC") << "OK1ABC";
        QTest::newRow("flag and joiner") << QStringLiteral("\U0001F1E9\U0001F1EA F4XYZ \U0001F468\u200D\U0001F4BB") << "F4XYZ";
        QTest::newRow("Cyrillic") << QStringLiteral("\u0420\u04233\u0410\u0411\u0412") << QStringLiteral("\u0420\u04233\u0410\u0411\u0412");
        QTest::newRow("Greek") << QStringLiteral("SV1\u03a9") << QStringLiteral("SV1\u03a9");
        QTest::newRow("Vietnamese") << QStringLiteral("H\u00e0 N\u1ed9i") << QStringLiteral("H\u00e0 N\u1ed9i");
        QTest::newRow("CJK") << QStringLiteral("BG7\u5317\u4eac") << "BG7";
        QTest::newRow("combining mark alone") << QStringLiteral("A\u0301B") << "AB";
        QTest::newRow("symbols") << QStringLiteral("\u2605 DB0XY \u2708") << "DB0XY";
        QTest::newRow("white space") << QStringLiteral("  DL1\t\n ABC  ") << "DL1 ABC";
        QTest::newRow("only emoji") << QStringLiteral("\U0001F388") << "";
        QTest::newRow("control") << QStringLiteral("DL\u00011") << "DL1";
    }
    void labelText()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QCOMPARE(tarnwick::flight::labelText(text), label);
    }

    // The width taken for a label is never less than DejaVu Sans draws it
    // (advance widths of its hmtx table in em: D 0.770, L 0.557, 1 0.636,
    // A 0.684, B 0.686, C 0.698, W 0.989, m 0.974, i 0.278, space 0.318,
    // k 0.579, 0 0.636), and for a call sign not much more.
    void labelWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("em");
        QTest::newRow("call sign") << "DL1ABC" << 0.770 + 0.557 + 0.636 + 0.684 + 0.686 + 0.698;
        QTest::newRow("widest") << "WmW" << 0.989 + 0.974 + 0.989;
        QTest::newRow("narrow") << "iii" << 3 * 0.278;
        QTest::newRow("distance") << "DL1ABC 100 km"
                                  << 0.770 + 0.557 + 0.636 + 0.684 + 0.686 + 0.698 + 0.318 + 3 * 0.636 + 0.318 + 0.579 + 0.974;
    }
    void labelWidth()
    {
        QFETCH(QString, text);
        QFETCH(double, em);
        const double width = tarnwick::flight::labelWidth(text, 12);
        QVERIFY2(width >= em * 12, qPrintable(QString::number(width)));
        if (text.startsWith(QLatin1String("DL")))
            QVERIFY2(width <= 1.2 * em * 12, qPrintable(QString::number(width)));
    }

    // Labels of markers close together go each to a free spot, never over
    // another label or an obstacle, inside the bounds; one with no room is
    // dropped, and so is an empty one.
    void placeLabels()
    {
        using tarnwick::flight::LabelRequest;
        const QRectF bounds(0, 0, 300, 200);
        const std::vector<QRectF> obstacles{tarnwick::flight::markerBox({150, 100}), QRectF(160, 80, 100, 40)};
        std::vector<LabelRequest> requests;
        for (int i = 0; i < 6; ++i)
            requests.push_back({{150, 100}, QStringLiteral("DL%1ABC").arg(i)});
        requests.push_back({{100, 150}, QString(40, QLatin1Char('W'))});  // wider than the bounds
        requests.push_back({{50, 50}, QString()});
        const auto placed = tarnwick::flight::placeLabels(requests, bounds, obstacles);
        // The obstacle right of the marker takes the spots right, above,
        // below and to either side of those: three labels go left of it.
        QCOMPARE(placed.size(), std::size_t(3));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            QVERIFY(placed[i].request < 6);
            QVERIFY(bounds.contains(placed[i].box));
            QCOMPARE(placed[i].box, tarnwick::flight::labelBox(placed[i].at, requests[std::size_t(placed[i].request)].text, placed[i].anchor));
            for (const QRectF& o : obstacles)
                QVERIFY(!placed[i].box.intersects(o));
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                QVERIFY(!placed[i].box.intersects(placed[j].box));
        }
        for (int i = 0; i < 3; ++i) {  // in the order asked
            QCOMPARE(placed[std::size_t(i)].request, i);
            QCOMPARE(QLatin1String(placed[std::size_t(i)].anchor), QLatin1String("end"));
        }
    }
};

QTEST_GUILESS_MAIN(TestHtmlChartMath)
#include "tst_html_chart_math.moc"
