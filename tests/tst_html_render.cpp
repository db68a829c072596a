// The flight page as a browser shows it: rendered by headless Chromium to a
// PNG, which must not be blank and must have each chart's lines and markers
// where the page puts the charts, one below the other.  Skipped when no
// Chromium is installed (scripts/install-deps installs it).
#include "flight/landing/flight_ends.h"
#include "flight/page/html_report.h"
#include "flight/page/season_page.h"
#include "support/closed_form_flight.h"
#include "support/html_flights.h"
#include "support/locale_guard.h"
#include "support/test_files.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace tarnwick::flight;

namespace {

constexpr int pageWidth = 800;
constexpr int pageHeight = 2600;

QString chromium()
{
    for (const char* name : {"chromium-headless-shell", "chromium"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// A screenshot of `page` at pageWidth × height, rendered offline with a
// fresh profile; a null image when Chromium failed.
QImage render(const QString& browser, const QByteArray& page, const QTemporaryDir& dir, int height = pageHeight)
{
    const QString html = writeFile(dir.filePath(QStringLiteral("page.html")), page);
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(browser, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                            QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                            QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                            QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                            QStringLiteral("--hide-scrollbars"),
                            QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                            QStringLiteral("--screenshot=") + png,
                            QStringLiteral("--window-size=%1,%2").arg(pageWidth).arg(height),
                            QStringLiteral("file://") + html});
    // The machine may be busy: Chromium gets ten minutes.
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        return QImage();
    }
    return QImage(png);
}

// True for a pixel near `colour`: anti-aliased lines blend with white, and
// the pale grey of a note is told from white only when matched exactly.
bool near(QRgb pixel, QColor colour)
{
    const int tolerance = colour.lightness() > 200 ? 3 : 60;
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
               std::abs(qBlue(pixel) - colour.blue()) < tolerance;
}

// How many pixels of row `y` are near `colour`.
int inkInRow(const QImage& image, int y, QColor colour)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += near(image.pixel(x, y), colour);
    return n;
}

struct Band {
    int top = 0, bottom = 0;  // rows, bottom included
};

// The bands of rows holding at least `perRow` pixels of `colour`, gaps of
// fewer than `gap` rows closed, at least `tall` rows high.
std::vector<Band> bands(const QImage& image, QColor colour, int gap, int tall, int perRow = 1)
{
    std::vector<Band> found;
    for (int y = 0; y < image.height(); ++y) {
        if (inkInRow(image, y, colour) < perRow)
            continue;
        if (!found.empty() && y - found.back().bottom <= gap)
            found.back().bottom = y;
        else
            found.push_back({y, y});
    }
    found.erase(std::remove_if(found.begin(), found.end(), [tall](const Band& b) { return b.bottom - b.top + 1 < tall; }),
                found.end());
    return found;
}

bool inkWithin(const QImage& image, const Band& band, QColor colour)
{
    for (int y = band.top; y <= band.bottom; ++y)
        if (inkInRow(image, y, colour) > 0)
            return true;
    return false;
}

const QColor ascentBlue(0x00, 0x72, 0xB2);
const QColor descentVermillion(0xD5, 0x5E, 0x00);
const QColor burstOrange(0xE6, 0x9F, 0x00);
const QColor launchGreen(0x00, 0x9E, 0x73);
const QColor noteGrey(0xF4, 0xF4, 0xF4);
const QColor temperatureVermillion = descentVermillion;
const QColor dewPointGreen = launchGreen;
const QColor tropopausePurple(0xCC, 0x79, 0xA7);
const QColor freezingSkyBlue(0x56, 0xB4, 0xE9);
const QColor barBlue = freezingSkyBlue;
const QColor lastFixOrange(0xE6, 0x9F, 0x00);

// The leftmost and rightmost pixel near `colour` in row y; (-1, -1) when none.
std::pair<int, int> inkSpan(const QImage& image, int y, QColor colour)
{
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x)
        if (near(image.pixel(x, y), colour)) {
            if (left < 0)
                left = x;
            right = x;
        }
    return {left, right};
}

// The row of `band` with the most pixels of `colour`, and their count.
std::pair<int, int> fullestRow(const QImage& image, const Band& band, QColor colour)
{
    std::pair<int, int> best{-1, 0};
    for (int y = band.top; y <= band.bottom; ++y) {
        const int n = inkInRow(image, y, colour);
        if (n > best.second)
            best = {y, n};
    }
    return best;
}

}  // namespace

class TestHtmlRender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (chromium().isEmpty())
            QSKIP("no chromium-headless-shell or chromium installed");
    }

    // Heading and table on top, then the three charts below one another:
    // three bands of ascent line, each with the descent in it, the burst
    // marked in the first and the third (the profile has no markers).
    void chartsWhereThePagePutsThem()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Flight flight = syntheticFlight(5000);
        LocaleGuard guard("C");
        const QImage image = render(chromium(), htmlReport(flight, analysisOf(flight, syntheticEvents(flight))), dir);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(pageWidth, pageHeight));

        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 200;
        QVERIFY2(ink > image.width() * image.height() / 100, qPrintable(QString::number(ink)));

        // Legend lines are thin; the lines of the charts are not.
        const std::vector<Band> charts = bands(image, ascentBlue, 60, 40);
        QCOMPARE(charts.size(), std::size_t(3));
        QVERIFY(charts[0].top > 250);  // below the heading and the facts table
        for (const Band& b : charts) {
            QVERIFY2(b.bottom - b.top > 60, qPrintable(QStringLiteral("%1-%2").arg(b.top).arg(b.bottom)));
            QVERIFY(inkWithin(image, b, descentVermillion));
            QVERIFY(inkWithin(image, b, launchGreen) || &b == &charts[1]);
        }
        QVERIFY(inkWithin(image, charts[0], burstOrange));
        QVERIFY(!inkWithin(image, charts[1], burstOrange));
        QVERIFY(inkWithin(image, charts[2], burstOrange));
        // The charts are wide: the ascent line spans most of the first one.
        int left = image.width(), right = 0;
        for (int y = charts[0].top; y <= charts[0].bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (near(image.pixel(x, y), ascentBlue)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(right - left > image.width() / 3, qPrintable(QStringLiteral("%1-%2").arg(left).arg(right)));
    }

    // The Skew-T diagram below the ground track: temperature and dew point
    // (never to its right), the tropopause of the standard atmosphere above
    // the freezing level, as lines across the plot, and wind barbs in the
    // column at its right.
    void skewTDiagram()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Flight flight = syntheticFlight(5000);
        LocaleGuard guard("C");
        const int height = 3400;
        const QImage image = render(chromium(), htmlReport(flight, analysisOf(flight, syntheticEvents(flight))), dir, height);
        QVERIFY(!image.isNull());
        const std::vector<Band> charts = bands(image, ascentBlue, 60, 40);
        QCOMPARE(charts.size(), std::size_t(3));
        // The temperature line: one tall band of vermillion below the track.
        std::vector<Band> skewT;
        for (const Band& b : bands(image, temperatureVermillion, 60, 200))
            if (b.top > charts[2].bottom)
                skewT.push_back(b);
        QCOMPARE(skewT.size(), std::size_t(1));
        const Band& plot = skewT[0];
        QVERIFY2(plot.bottom - plot.top > 300, qPrintable(QStringLiteral("%1-%2").arg(plot.top).arg(plot.bottom)));
        int rows = 0, dewLeft = 0;
        for (int y = plot.top; y <= plot.bottom; y += 4) {
            const auto t = inkSpan(image, y, temperatureVermillion);
            const auto d = inkSpan(image, y, dewPointGreen);
            if (t.first < 0 || d.first < 0)
                continue;
            ++rows;
            dewLeft += d.first <= t.first + 2;
        }
        QVERIFY2(rows > 40 && dewLeft >= rows * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(dewLeft).arg(rows)));
        const auto tropopause = fullestRow(image, plot, tropopausePurple);
        const auto freezing = fullestRow(image, plot, freezingSkyBlue);
        QVERIFY2(tropopause.second > 250 && freezing.second > 250,
                 qPrintable(QStringLiteral("%1 %2").arg(tropopause.second).arg(freezing.second)));
        QVERIFY(tropopause.first < freezing.first);
        // Wind barbs: right of the plot's frame, one every 36 units down its
        // height, each a group of rows with black ink apart from the next.
        int barbs = 0, lastInk = -100;
        for (int y = plot.top; y <= plot.bottom; ++y) {
            int black = 0;
            for (int x = pageWidth - 125; x < pageWidth - 40; ++x)  // right of the frame
                black += qGray(image.pixel(x, y)) < 80;
            if (black == 0)
                continue;
            barbs += y - lastInk > 4;
            lastInk = y;
        }
        QVERIFY2(barbs >= (plot.bottom - plot.top) / 36 - 2, qPrintable(QString::number(barbs)));
    }

    // A flight last heard falling at 8 km: its predicted fall dotted to the
    // ground in the descent's vermillion, the landing marker and the search
    // area add ink to both charts (the flight has no temperature: no
    // profile).
    void predictedLanding()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A north-east wind, so that the ground track is a band of rows too.
        const Flight flight = closed_form::closedFormFlight([](double) { return closed_form::WindMps{8.0, 6.0}; });
        const FlightEvents events = findEvents(flight);
        const FlightEnds ends = estimateEnds(flight, events, GroundOptions{0.0, {}});
        QVERIFY(ends.landing.made);
        LocaleGuard guard("C");
        const QImage plain = render(chromium(), htmlReport(flight, analysisOf(flight, events)), dir);
        const QImage predicted = render(chromium(), htmlReport(flight, analysisOf(flight, withEstimatedEnds(events, ends), &ends)), dir);
        QVERIFY(!plain.isNull() && !predicted.isNull());
        const std::vector<Band> before = bands(plain, ascentBlue, 60, 40);
        const std::vector<Band> after = bands(predicted, ascentBlue, 60, 40);
        QCOMPARE(before.size(), std::size_t(2));
        QCOMPARE(after.size(), std::size_t(2));
        const auto vermillion = [](const QImage& image, const Band& b) {
            int n = 0;
            for (int y = b.top; y <= b.bottom; ++y)
                n += inkInRow(image, y, descentVermillion);
            return n;
        };
        // Altitude over time, on the same altitude scale in both: the heard
        // descent ends at 8 km, the predicted fall goes on down to the ground.
        const auto lowestInk = [](const QImage& image, const Band& b) {
            int lowest = -1;
            for (int y = b.top; y <= b.bottom; ++y)
                if (inkInRow(image, y, descentVermillion) > 0)
                    lowest = y - b.top;
            return lowest;
        };
        QVERIFY2(lowestInk(predicted, after[0]) > lowestInk(plain, before[0]) + 40,
                 qPrintable(QStringLiteral("%1 against %2").arg(lowestInk(predicted, after[0])).arg(lowestInk(plain, before[0]))));
        // The ground track, all of the page below the first chart: the fall,
        // the landing marker and the search area.
        const auto below = [&](const QImage& image, const Band& first) {
            return vermillion(image, Band{first.bottom + 40, image.height() - 1});
        };
        QVERIFY2(below(predicted, after[0]) > 2 * below(plain, before[0]),
                 qPrintable(QStringLiteral("%1 against %2").arg(below(predicted, after[0])).arg(below(plain, before[0]))));
    }

    // The landing box at the top of the page: a black frame (rows of black
    // unbroken over 300 px) above the first chart, round the coordinates on
    // their pale grey, which a page without a landing does not have; the
    // charts move down below it.
    void landingBox()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Flight flight = closed_form::closedFormFlight([](double) { return closed_form::WindMps{8.0, 6.0}; });
        const FlightEvents events = findEvents(flight);
        const FlightEnds ends = estimateEnds(flight, events, GroundOptions{0.0, {}});
        QVERIFY(ends.landing.made);
        LocaleGuard guard("C");
        const QImage plain = render(chromium(), htmlReport(flight, analysisOf(flight, events)), dir);
        const QImage boxed = render(chromium(), htmlReport(flight, analysisOf(flight, withEstimatedEnds(events, ends), &ends)), dir);
        QVERIFY(!plain.isNull() && !boxed.isNull());
        const std::vector<Band> before = bands(plain, ascentBlue, 60, 40);
        const std::vector<Band> after = bands(boxed, ascentBlue, 60, 40);
        QVERIFY(!before.empty() && !after.empty());
        const QColor black(0, 0, 0);
        // Rows with an unbroken run of black over 300 px: a frame's edge,
        // never a line of text.
        const auto frameRows = [&](const QImage& image, int belowY) {
            std::vector<int> rows;
            for (int y = 0; y < belowY; ++y) {
                int run = 0, longest = 0;
                for (int x = 0; x < image.width(); ++x) {
                    run = near(image.pixel(x, y), black) ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
                if (longest >= 300)
                    rows.push_back(y);
            }
            return rows;
        };
        QVERIFY(frameRows(plain, before[0].top).empty());
        const std::vector<int> frame = frameRows(boxed, after[0].top);
        QVERIFY2(frame.size() >= 2 && frame.back() - frame.front() > 60,
                 qPrintable(QStringLiteral("%1 rows").arg(frame.size())));
        // The coordinates on their grey, inside the frame.
        bool grey = false;
        for (int y = frame.front(); y < frame.back(); ++y)
            grey = grey || inkInRow(boxed, y, noteGrey) > 40;
        QVERIFY(grey);
        QVERIFY(after[0].top > before[0].top + 60);
    }

    // A flight without altitude: notes instead of the two altitude charts
    // and the Skew-T diagram, the ground track still drawn.
    void missingAltitude()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Flight flight = syntheticFlight(500);
        for (Fix& f : flight.fixes)
            f.altitudeM = unknown;
        FlightEvents events;
        events.first = 0;
        events.last = static_cast<int>(flight.fixes.size()) - 1;
        LocaleGuard guard("C");
        const QImage image = render(chromium(), htmlReport(flight, analysisOf(flight, events)), dir);
        QVERIFY(!image.isNull());
        const std::vector<Band> notes = bands(image, noteGrey, 4, 20, pageWidth / 2);
        QCOMPARE(notes.size(), std::size_t(3));  // the Skew-T diagram's too, below the track
        const std::vector<Band> charts = bands(image, ascentBlue, 60, 40);
        QCOMPARE(charts.size(), std::size_t(1));
        QVERIFY(charts[0].top > notes[1].bottom);
        QVERIFY(charts[0].bottom < notes[2].top);
    }

    // The season page: below the table the landing chart with a marker for
    // each flight's last fix, then the two histograms, each with its bars
    // and its mean drawn across them.
    void seasonPageCharts()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::vector<SeasonFlight> flights;
        for (int i = 0; i < 8; ++i) {
            FlightRow row;
            row.first = {true, 1686566820000 + i * 86'400'000LL, 52.2 + 0.01 * i, 8.0, 80};
            row.burst = {true, row.first.timeMs + 6'000'000, 52.3, 8.4 + 0.05 * i, 30000.0 + 700 * i};
            row.last = {true, row.burst.timeMs + 2'400'000, 52.1 + 0.03 * (i % 4), 8.6 + 0.1 * i, 300};
            row.seaLevelDescentRateMps = -4.5 - 0.2 * i;
            flights.push_back({QStringLiteral("f%1.log").arg(i), QString(), row});
        }
        LocaleGuard guard("C");
        const QImage image = render(chromium(), seasonPage(flights, false), dir);
        QVERIFY(!image.isNull());
        // The legend's marker, then those in the chart.
        const std::vector<Band> landings = bands(image, lastFixOrange, 20, 8);
        QVERIFY2(landings.size() >= 2, qPrintable(QString::number(landings.size())));
        QVERIFY(landings[0].top > 250);  // below the heading and the table
        const std::vector<Band> histograms = bands(image, barBlue, 30, 40, 20);
        QCOMPARE(histograms.size(), std::size_t(2));
        QVERIFY(histograms[0].top > landings.back().bottom);
        for (const Band& b : histograms)
            QVERIFY(inkWithin(image, b, descentVermillion));
    }

    // A season from two launch sites 800 km apart: two maps one below the
    // other (each a square frame, the histograms' frames below them are
    // lower), each with the purple of its predicted landings and their
    // search circles inside its frame.
    void seasonSiteMaps()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::vector<SeasonFlight> flights;
        for (int i = 0; i < 6; ++i) {
            const bool north = i % 2 == 0;
            const double lat = north ? 52.2 : 45.0, lon = north ? 8.0 : 10.0;
            FlightRow row;
            row.serial = QStringLiteral("S100000%1").arg(i);
            row.first = {true, 1686566820000 + i * 86'400'000LL, lat + 0.01 * i, lon, 80};
            row.burst = {true, row.first.timeMs + 6'000'000, lat + 0.1, lon + 0.3 + 0.05 * i, 30000.0 + 700 * i};
            row.last = {true, row.burst.timeMs + 1'800'000, lat + 0.05 * (i % 3), lon + 0.5 + 0.1 * i, 2000};
            row.landing = {true, row.last.timeMs + 300'000, row.last.lat - 0.02, row.last.lon + 0.05, 100};
            row.landingKind = QStringLiteral("predicted");
            row.landingRadiusM = 4000;
            row.seaLevelDescentRateMps = -4.5 - 0.2 * i;
            flights.push_back({QStringLiteral("f%1.log").arg(i), QString(), row});
        }
        LocaleGuard guard("C");
        const QImage image = render(chromium(), seasonPage(flights, false), dir, 3200);
        QVERIFY(!image.isNull());
        // The frames: rows of over 400 dark pixels (a line of black, maybe
        // spread over two rows; the bars' blue is lighter), a top and a
        // bottom edge each.
        std::vector<int> edges;
        for (int y = 0; y < image.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 140;
            if (dark > 400 && (edges.empty() || y - edges.back() > 3))
                edges.push_back(y);
        }
        QCOMPARE(edges.size(), std::size_t(8));  // two maps, two histograms
        const Band maps[] = {{edges[0], edges[1]}, {edges[2], edges[3]}};
        for (const Band& map : maps) {
            QVERIFY2(map.bottom - map.top > 500, qPrintable(QStringLiteral("%1-%2").arg(map.top).arg(map.bottom)));
            int purple = 0;
            for (int y = map.top + 2; y < map.bottom - 1; ++y)
                purple += inkInRow(image, y, tropopausePurple);
            QVERIFY2(purple > 200, qPrintable(QString::number(purple)));
        }
        QVERIFY(edges[5] - edges[4] < 300);  // a histogram's frame
        QVERIFY(inkWithin(image, Band{edges[4], edges[5]}, barBlue));
    }
};

QTEST_GUILESS_MAIN(TestHtmlRender)
#include "tst_html_render.moc"
