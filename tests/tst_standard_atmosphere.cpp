// The U.S. Standard Atmosphere 1976 (NOAA-S/T 76-1562, NOAA/NASA/USAF), the
// one standard air of the landing, the season's sea-level rate and the
// sounding: against its published table of geometric heights, in the
// sounding's units too, and at the ends of its range.
#include "flight/landing/air_density.h"
#include "flight/sounding/pressure_profile.h"
#include "flight/standard_atmosphere.h"

#include <QTest>

#include <cmath>

using namespace tarnwick::flight;

namespace {

bool within(double value, double expected, double relative)
{
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

}  // namespace

class TestStandardAtmosphere : public QObject {
    Q_OBJECT

private slots:
    // The table's five figures: temperature within 0.002 K, pressure within
    // 0.01 %, density within 0.05 %; the sounding's hectopascals alike.
    void table_data()
    {
        QTest::addColumn<double>("heightM");
        QTest::addColumn<double>("temperatureK");
        QTest::addColumn<double>("pressurePa");
        QTest::addColumn<double>("densityKgM3");
        QTest::newRow("sea level") << 0.0 << 288.150 << 101325.0 << 1.2250;
        QTest::newRow("1 km") << 1000.0 << 281.651 << 89876.0 << 1.1117;
        QTest::newRow("5 km") << 5000.0 << 255.676 << 54048.0 << 0.73643;
        QTest::newRow("10 km") << 10000.0 << 223.252 << 26500.0 << 0.41351;
        QTest::newRow("15 km, tropopause layer") << 15000.0 << 216.650 << 12111.0 << 0.19476;
        QTest::newRow("20 km, top of the isothermal layer") << 20000.0 << 216.650 << 5529.3 << 0.088910;
        QTest::newRow("30 km") << 30000.0 << 226.509 << 1197.0 << 0.018410;
        QTest::newRow("40 km") << 40000.0 << 250.350 << 287.14 << 0.0039957;
        QTest::newRow("50 km") << 50000.0 << 270.650 << 79.779 << 0.0010269;
    }
    void table()
    {
        QFETCH(double, heightM);
        QFETCH(double, temperatureK);
        QFETCH(double, pressurePa);
        QFETCH(double, densityKgM3);
        const Air air = standardAir(heightM);
        QVERIFY2(std::fabs(air.temperatureK - temperatureK) <= 0.002, qPrintable(QString::number(air.temperatureK, 'g', 8)));
        QVERIFY2(within(air.pressurePa, pressurePa, 1e-4), qPrintable(QString::number(air.pressurePa, 'g', 8)));
        QVERIFY2(within(air.densityKgM3, densityKgM3, 5e-4), qPrintable(QString::number(air.densityKgM3, 'g', 8)));
        QVERIFY(within(standardAtmospherePressureHpa(heightM), pressurePa / 100, 1e-4));
        QVERIFY(std::fabs(standardAtmosphereTemperatureK(heightM) - temperatureK) <= 0.002);
        // The landing's standard air: the density relative to the table's sea level.
        QVERIFY(within(AirDensity().ratio(heightM), densityKgM3 / 1.2250, 5e-4));
    }

    // Beyond the standard's range there is no figure rather than a wrong one;
    // the landing takes the density at the nearer end of the range.
    void range()
    {
        QVERIFY(std::isnan(standardAir(90000).densityKgM3));
        QVERIFY(std::isnan(standardAir(-6000).pressurePa));
        QVERIFY(std::isnan(standardAir(std::nan("")).temperatureK));
        QVERIFY(standardAir(-400).densityKgM3 > seaLevelDensityKgM3);  // the Dead Sea shore: denser than sea level
        const AirDensity standard;
        QCOMPARE(standard.ratio(90000), standardAir(standardHighestM).densityKgM3 / seaLevelDensityKgM3);
        QCOMPARE(standard.ratio(-6000), standardAir(standardLowestM).densityKgM3 / seaLevelDensityKgM3);
        QVERIFY(std::isnan(standard.ratio(std::nan(""))));
    }
};

QTEST_APPLESS_MAIN(TestStandardAtmosphere)
#include "tst_standard_atmosphere.moc"
