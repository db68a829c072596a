// The locale number text of the flight summary and the five-character cut.

#include "analysis/figure_cut.h"
#include "text/locale_number.h"
#include "text/quantity_text.h"
#include "support/locale_guard.h"

#include <QtTest>

#include <clocale>
#include <cstring>
#include <limits>
#include <optional>

using namespace tarnwick;

namespace {

// Selects the first of `names` that the system provides and whose numeric
// category has `grouping` and `separator` (UTF-8); false when none does.
// The guard stays in `guard`, so the locale goes back however the test ends.
bool selectLocaleWith(std::optional<LocaleGuard>& guard, std::initializer_list<const char*> names,
                      const char* grouping, const char* separator)
{
    for (const char* name : names) {
        guard.emplace(name);
        const lconv* lc = std::localeconv();
        if (guard->ok() && std::strcmp(lc->grouping, grouping) == 0
            && std::strcmp(lc->thousands_sep, separator) == 0)
            return true;
        guard.reset();
    }
    return false;
}

}  // namespace

class TestLocaleNumber : public QObject {
    Q_OBJECT

private slots:
    void integerText_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<qlonglong>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("C 13000") << QByteArray("C") << 13000LL << "13000";
        QTest::newRow("en 13000") << QByteArray("en_US.UTF-8") << 13000LL << "13,000";
        QTest::newRow("de 13000") << QByteArray("de_DE.UTF-8") << 13000LL << "13.000";
        QTest::newRow("en 999") << QByteArray("en_US.UTF-8") << 999LL << "999";
        QTest::newRow("en 0") << QByteArray("en_US.UTF-8") << 0LL << "0";
        QTest::newRow("en negative") << QByteArray("en_US.UTF-8") << -1234567LL << "-1,234,567";
        QTest::newRow("de large") << QByteArray("de_DE.UTF-8") << 100000LL << "100.000";
        QTest::newRow("C large") << QByteArray("C") << 9223372036854775807LL << "9223372036854775807";
    }
    void integerText()
    {
        QFETCH(QByteArray, locale);
        QFETCH(qlonglong, n);
        QFETCH(QString, expected);
        LocaleGuard guard(locale.constData());
        QVERIFY(guard.ok());
        QCOMPARE(localeNumberText(static_cast<long long>(n)), expected);
    }

    void doubleText_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<double>("d");
        QTest::addColumn<QString>("expected");
        const QByteArray c("C"), en("en_US.UTF-8"), de("de_DE.UTF-8");
        QTest::newRow("C 123.4567") << c << 123.4567 << "123.457";
        QTest::newRow("en 123.4567") << en << 123.4567 << "123.457";
        QTest::newRow("de 123.4567") << de << 123.4567 << "123,457";
        QTest::newRow("C 0.00012") << c << 0.00012 << "0.00012";
        QTest::newRow("de 0.00012") << de << 0.00012 << "0,00012";
        QTest::newRow("C below 1e-4") << c << 0.000012 << "1.2e-05";
        QTest::newRow("de below 1e-4") << de << 0.000012 << "1,2e-05";
        QTest::newRow("C 1e6") << c << 1e6 << "1e+06";
        QTest::newRow("en 1e6") << en << 1e6 << "1e+06";
        QTest::newRow("en rounds to 1e6") << en << 999999.5 << "1e+06";
        QTest::newRow("C 13000") << c << 13000.0 << "13000";
        QTest::newRow("en 13000") << en << 13000.0 << "13,000";
        QTest::newRow("de 13000") << de << 13000.0 << "13.000";
        QTest::newRow("en 99999") << en << 99999.0 << "99,999";
        QTest::newRow("C 12345.6") << c << 12345.6 << "12345.6";
        QTest::newRow("en 12345.6") << en << 12345.6 << "12,345.6";
        QTest::newRow("de 12345.6") << de << 12345.6 << "12.345,6";
        QTest::newRow("en six digits") << en << 123456.7 << "123,457";
        QTest::newRow("C zero") << c << 0.0 << "0";
        QTest::newRow("C negative") << c << -12.5 << "-12.5";
        QTest::newRow("en negative grouped") << en << -12345.25 << "-12,345.2";
        QTest::newRow("C tie to even, down") << c << 123456.5 << "123456";
        QTest::newRow("C tie to even, up") << c << 123457.5 << "123458";
        QTest::newRow("C trailing zeros") << c << 5551.0 << "5551";
    }
    void doubleText()
    {
        QFETCH(QByteArray, locale);
        QFETCH(double, d);
        QFETCH(QString, expected);
        LocaleGuard guard(locale.constData());
        QVERIFY(guard.ok());
        QCOMPARE(localeNumberText(d), expected);
    }

    // Groups of three, then of two, counted from the right (en_IN and the like).
    void groupingThreeTwo()
    {
        std::optional<LocaleGuard> guard;
        if (!selectLocaleWith(guard, {"en_IN.UTF-8", "hi_IN.UTF-8", "bn_IN.UTF-8", "ta_IN.UTF-8"},
                              "\3\2", ","))
            QSKIP("no locale with grouping 3;2 is installed");
        QCOMPARE(localeNumberText(1234567LL), QStringLiteral("12,34,567"));
        QCOMPARE(localeNumberText(123456.0), QStringLiteral("1,23,456"));
        QCOMPARE(localeNumberText(13000LL), QStringLiteral("13,000"));
    }

    // A separator of several bytes in the locale's character set is one character.
    void multibyteSeparator()
    {
        std::optional<LocaleGuard> guard;
        if (!selectLocaleWith(guard, {"fr_FR.UTF-8", "fr_CA.UTF-8", "fr_CH.UTF-8"}, "\3\3",
                              "\xe2\x80\xaf")
            && !selectLocaleWith(guard, {"fr_FR.UTF-8", "fr_CA.UTF-8"}, "\3", "\xe2\x80\xaf"))
            QSKIP("no locale with U+202F as thousands separator is installed");
        const QString text = localeNumberText(1234.5678);
        QCOMPARE(text, QString(QStringLiteral("1\u202f234,57")));
        QCOMPARE(cutFigure(text), QString(QStringLiteral("1\u202f234")));
    }

    // The table of quantities: each rounded by its rule, the plain forms
    // (fact and track) the same in every locale, the form for people in it.
    void quantityText_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("fact");   // plain, for files
        QTest::addColumn<QString>("track");  // plain, a track point
        QTest::addColumn<QString>("c");      // for people: C
        QTest::addColumn<QString>("de");     // for people: de_DE
        const auto row = [](const char* name, Quantity q, double v, const char* fact, const char* track, const char* c,
                            const char* de) {
            QTest::newRow(name) << int(q) << v << QString::fromUtf8(fact) << QString::fromUtf8(track)
                                << QString::fromUtf8(c) << QString::fromUtf8(de);
        };
        row("height", Quantity::HeightM, 3143.876, "3144", "3143.88", "3144 m", "3.144 m");
        row("height below 0.5", Quantity::HeightM, -0.4, "0", "-0.4", "0 m", "0 m");
        row("rate", Quantity::SpeedMps, -12.06, "-12.1", "-12.06", "-12.1 m/s", "-12,1 m/s");
        row("rate keeps its decimal", Quantity::SpeedMps, 5.0, "5", "5", "5.0 m/s", "5,0 m/s");
        row("temperature", Quantity::TemperatureC, -76.3456, "-76.3", "-76.35", "-76.3 \u00b0C", "-76,3 \u00b0C");
        row("coordinate", Quantity::Degrees, 52.12345678, "52.12346", "52.1234568", "52.12346\u00b0", "52,12346\u00b0");
        row("distance to 10 m", Quantity::DistanceM, 13746.0, "13750", "13746", "13.75 km", "13,75 km");
        row("duration", Quantity::DurationS, 7507.4, "7507", "7507", "2 h 5 min 7 s", "2 h 5 min 7 s");
        row("bearing", Quantity::DirectionDeg, 47.46, "47", "47.5", "47\u00b0", "47\u00b0");
        row("elevation", Quantity::ElevationDeg, 0.4449, "0.44", "0.44", "0.44\u00b0", "0,44\u00b0");
        row("radius", Quantity::RadiusM, 543.4, "543", "543", "543 m", "543 m");
        row("pressure", Quantity::PressureHpa, 1013.249, "1013.2", "1013.25", "1013.2 hPa", "1.013,2 hPa");
        row("count", Quantity::Count, 16000, "16000", "16000", "16000", "16.000");
        row("not finite", Quantity::HeightM, std::numeric_limits<double>::infinity(), "", "", "unknown", "unknown");
        row("beyond 1e15", Quantity::HeightM, 2e15, "", "", "unknown", "unknown");
    }
    void quantityText()
    {
        QFETCH(int, quantity);
        QFETCH(double, value);
        QFETCH(QString, fact);
        QFETCH(QString, track);
        QFETCH(QString, c);
        QFETCH(QString, de);
        const Quantity q = Quantity(quantity);
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QVERIFY2(guard.ok(), locale);
            QCOMPARE(plainQuantityText(value, q), fact);
            QCOMPARE(plainQuantityText(value, q, Precision::Track), track);
            if (std::strcmp(locale, "C") == 0)
                QCOMPARE(factText(value, q), c);
            if (std::strncmp(locale, "de_DE", 5) == 0)
                QCOMPARE(factText(value, q), de);
        }
    }

    // A place for people: locale-free, the hemisphere of the rounded value.
    void positionText_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("expected");
        QTest::newRow("north east") << 52.123456 << 8.1 << QStringLiteral("52.12346\u00b0 N, 8.10000\u00b0 E");
        QTest::newRow("south west") << -37.83374 << -144.835841 << QStringLiteral("37.83374\u00b0 S, 144.83584\u00b0 W");
        QTest::newRow("rounds to the equator") << -0.000001 << -0.000004 << QStringLiteral("0.00000\u00b0 N, 0.00000\u00b0 E");
    }
    void positionText()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, expected);
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QVERIFY2(guard.ok(), locale);
            QCOMPARE(tarnwick::positionText(lat, lon), expected);
        }
    }

    void cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("shorter") << "0.5" << "0.5";
        QTest::newRow("five") << "1.234" << "1.234";
        QTest::newRow("truncates") << "0.98765" << "0.987";
        QTest::newRow("minus takes one") << "-0.98765" << "-0.98";
        QTest::newRow("one") << "1.0" << "1.0";
        QTest::newRow("minus one") << "-1.0" << "-1.0";
        QTest::newRow("distance") << "123.456" << "123.4";
        QTest::newRow("four digits bare point") << "5551.76" << "5551.";
        QTest::newRow("four digits grouped") << "5,551.76" << "5,551";
        QTest::newRow("exponent whole") << "1.23457e-05" << "1.23457e-05";
        QTest::newRow("negative exponent whole") << "-5.5e-05" << "-5.5e-05";
        QTest::newRow("characters, not units")
            << QStringLiteral("\U0001D7D9\U0001D7DA\U0001D7DB\U0001D7DC\U0001D7DD\U0001D7DE")
            << QStringLiteral("\U0001D7D9\U0001D7DA\U0001D7DB\U0001D7DC\U0001D7DD");
        QTest::newRow("empty") << "" << "";
    }
    void cut()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(cutFigure(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestLocaleNumber)
#include "tst_locale_number.moc"
